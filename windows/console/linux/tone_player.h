#pragma once
// The tone player: a thread beside the program that sounds the planned tones
// one after another.
#include <cstdint>

#include "windows/console/linux/tone_plan.h"

namespace backend {

// Before a run's first tone: opens the sound output and starts the thread;
// then they stay until the player is stopped.
void startTonePlayer();
// Hands a tone to the running player.
void playTone(const PlannedTone& tone);
// Returns once every tone handed over has sounded, the last samples
// included that the device still held when the clock said the tone was over.
void waitUntilSounded();
// Stops the player at once, with whatever it still holds, waits for its
// thread to end and closes the sound output.
void stopTonePlayer();
// For the sound output: sleeps until the deadline unless the player is told
// to stop first; true when it was.
bool waitForStopUntil(std::int64_t deadlineNs);

}  // namespace backend
