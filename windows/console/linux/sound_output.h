#pragma once
// The player's one way to the speaker: each burst of tones as one stream of
// samples on ALSA's default device, or exact silence where there is none.
#include "windows/console/linux/tone_plan.h"

#include <cstdint>

namespace backend {

// How long a device may go on holding samples past their time (its buffer,
// 100 ms, and a margin for a busy machine) or refuse new ones before it is
// taken as stalled: the stream is then dropped, and the end of a run waits
// for its last tone no longer than this past the tone's end.
inline constexpr std::int64_t stallLimitNs = 400'000'000;

// The player's stop check, handed to every call that may wait: sleeps until
// the deadline unless the player is told to stop first; true when it was.
using StopWait = bool (*)(std::int64_t deadlineNs);

// On the player's thread, before a run's first tone: finds the library and
// the device. A busy device is not waited for.
void openSoundOutput();
// The tones reach a device; when they do not, the terminal bell stands in.
bool soundOutputPlays();

// On the player's thread. Sounds the tone: returns once its last sample is
// with the device, a little before the tone's end, or at its end when no
// device plays; early when the player is told to stop.
void soundTone(const PlannedTone& tone, StopWait waitForStop);
// No tone follows: returns once the device has played every sample it has,
// or has stalled on them, or the player is told to stop.
void endSoundBurst(StopWait waitForStop);

// The run is over: whatever has not sounded is dropped, the device closed.
void closeSoundOutput();

}  // namespace backend
