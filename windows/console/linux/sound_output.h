#pragma once
// The player's one way to the speaker.
#include "windows/console/linux/tone_plan.h"

namespace backend {

// Sounds the tone until its end on the monotonic clock, or until the player
// is told to stop.
void soundTone(const PlannedTone& tone);

}  // namespace backend
