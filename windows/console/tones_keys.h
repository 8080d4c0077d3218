#pragma once
// The speaker and the keyboard: tones queued to the background player, keys
// from the key buffer, and the window module's rising chirp.
#include <string>

namespace console {

// Queues a tone of duration ticks (0 to 2^26); returns without waiting for it
// to sound, but waits first while the queue is full.
void tone(int frequency, double duration);
bool keyAvailable();
// One key as its key string, "" at once when none is waiting.
std::string readKey();
// Returns once a key is waiting, showing the screen first.
void waitForKey();
// 11 to 14 short tones rising from 37 Hz.
void beep();
// The step between the beep's tones for a seed: 76 to 100.
int beepStep(double seed);

}  // namespace console
