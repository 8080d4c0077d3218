#pragma once
// Where the Linux back end's tests send their sound. For the whole test
// program ALSA's default device is one that the test picks, never a real
// one: by default ALSA's null device, which takes every sample and keeps
// none.
#include <cstdint>
#include <string>
#include <vector>

namespace sound_sink {

// From the next run on, the run's samples go into this file as ALSA writes
// them, raw 16-bit mono, each run replacing what the last one left.
void playIntoFile(const std::string& path);
// From the next run on, the default device cannot be opened.
void playIntoMissingDevice();
// Back to the null device.
void playIntoNothing();

std::vector<std::int16_t> samplesIn(const std::string& path);

}  // namespace sound_sink
