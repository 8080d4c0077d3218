#pragma once
// The tone player: a thread beside the program that opens the sound output
// and sounds the planned tones one after another. Every wait of the
// program's thread on it has a deadline or a signal to end it.
#include <cstdint>

#include "windows/console/linux/tone_plan.h"

namespace backend {

// Before a run's first tone: starts the thread, which opens the sound
// output, and returns once the output is open or known to be missing; a
// device that takes longer than the stall limit to open counts as missing.
// When no thread can be started (no memory or threads left) the tones are
// silence; the clock keeps their time all the same.
void startTonePlayer();
// Hands a tone to the running player.
void playTone(const PlannedTone& tone);
// Returns once every tone handed over has sounded, the last samples
// included that the device still held when the clock said the tone was
// over, or at the deadline, whichever comes first.
void waitUntilSounded(std::int64_t deadlineNs);
// Stops the player at once, with whatever it still holds, waits for its
// thread to end (no longer than the stall limit) and closes the sound output.
void stopTonePlayer();

}  // namespace backend
