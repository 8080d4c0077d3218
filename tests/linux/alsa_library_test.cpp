/*
 * Drives the sound library that is loaded at run time: one test asks for a name that cannot be
 * found, the other takes a single playback stream through its whole life. The calls depend on each
 * other, since the stream must be open and its format set before samples are written.
 */
#include "windows/console/linux/alsa_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

using backend::AlsaLibrary;
using backend::AlsaPcm;
using backend::AlsaSoftwareParameters;

TEST(AlsaLibrary, AMissingLibraryIsNoLibrary) {
    AlsaLibrary library{};
    EXPECT_FALSE(backend::loadAlsaLibrary("libasound-that-is-not-there.so.2", library));
}

// Every entry point called once, as the sound output calls it, on ALSA's
// null device: a wrong name or signature shows here.
TEST(AlsaLibrary, TheSystemsLibraryPlaysIntoItsNullDevice) {
    // This probe comes first so that a machine without ALSA skips the test; once it succeeds, a
    // failed load below is a real failure.
    void* present = ::dlopen(backend::alsaLibraryName, RTLD_LAZY);
    if (present == nullptr) GTEST_SKIP() << backend::alsaLibraryName << " is not installed on this machine";
    ::dlclose(present);
    AlsaLibrary alsa{};
    ASSERT_TRUE(backend::loadAlsaLibrary(backend::alsaLibraryName, alsa));
    AlsaPcm* pcm = nullptr;
    ASSERT_EQ(alsa.open(&pcm, "null", backend::alsa::playback, backend::alsa::openNonblocking), 0);
    // One channel at 48'000 frames a second, resampling allowed, and a latency of 100'000
    // microseconds.
    EXPECT_EQ(alsa.setParameters(pcm, backend::alsa::signed16Little, backend::alsa::interleavedWrites, 1, 48'000, 1,
                                 100'000),
              0);
    AlsaSoftwareParameters* parameters = nullptr;
    ASSERT_EQ(alsa.newSoftwareParameters(&parameters), 0);
    // The current settings are read first, so that applying them changes the start threshold
    // alone.
    EXPECT_EQ(alsa.currentSoftwareParameters(pcm, parameters), 0);
    EXPECT_EQ(alsa.setStartThreshold(pcm, parameters, 1), 0);
    EXPECT_EQ(alsa.applySoftwareParameters(pcm, parameters), 0);
    alsa.freeSoftwareParameters(parameters);
    const std::int16_t samples[480]{};
    // The result counts frames, not bytes: with one channel, 480 samples are 480 frames.
    EXPECT_EQ(alsa.write(pcm, samples, std::size(samples)), 480);
    EXPECT_EQ(alsa.recover(pcm, 0, 1), 0);
    long frames = -1;
    EXPECT_EQ(alsa.delay(pcm, &frames), 0);
    EXPECT_EQ(frames, 0) << "the null device plays at once";
    EXPECT_EQ(alsa.prepare(pcm), 0);
    EXPECT_EQ(alsa.drop(pcm), 0);
    EXPECT_EQ(alsa.close(pcm), 0);
}

}  // namespace
