#include "windows/console/linux/sound_output.h"

#include "windows/console/linux/tone_player.h"

namespace backend {

// There is no sound device yet: each tone is its exact length of silence.
void soundTone(const PlannedTone& tone) { waitForStopUntil(tone.endNs); }

}  // namespace backend
