#pragma once
// The tone player: a thread beside the program that sounds the planned tones
// one after another.
#include <cstdint>

#include "windows/console/linux/tone_plan.h"

namespace backend {

// Hands a tone to the player, starting its thread at the first tone.
void playTone(const PlannedTone& tone);
// Stops the player at once, with whatever it still holds, and waits for its
// thread to end.
void stopTonePlayer();
// For the sound output: sleeps until the deadline unless the player is told
// to stop first.
void waitForStopUntil(std::int64_t deadlineNs);

}  // namespace backend
