// ALSA reads its configuration once per process, so the choice of device is
// made there once and for all: the default device refers to whichever one
// the environment names when a stream opens, so each test can pick its own.
#include "tests/linux/sound_sink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/support/temp_dir.h"

namespace sound_sink {
namespace {

constexpr char deviceVariable[] = "SOUND_TEST_DEVICE";
constexpr char fileVariable[] = "SOUND_TEST_FILE";

constexpr char configuration[] = R"(
pcm.soundTestFile {
    type file
    slave.pcm null
    file { @func getenv vars [ SOUND_TEST_FILE ] default "/dev/null" }
    format raw
}
pcm.soundTestMissing { type hw card NoSuchCard }
pcm.!default {
    @func refer
    name { @func concat strings [ "pcm." { @func getenv vars [ SOUND_TEST_DEVICE ] default "null" } ] }
}
)";

// ALSA finds the user's configuration through HOME and XDG_CONFIG_HOME.
struct SoundSinkEnvironment : ::testing::Environment {
    std::unique_ptr<testing_support::TempDir> home;

    void SetUp() override {
        home = std::make_unique<testing_support::TempDir>();
        home->write(".asoundrc", configuration);
        ::setenv("HOME", home->path.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home->path.c_str(), 1);
        playIntoNothing();
    }
    void TearDown() override { home.reset(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SoundSinkEnvironment);

}  // namespace

void playIntoFile(const std::string& path) {
    ::setenv(deviceVariable, "soundTestFile", 1);
    ::setenv(fileVariable, path.c_str(), 1);
}

void playIntoMissingDevice() { ::setenv(deviceVariable, "soundTestMissing", 1); }

void playIntoNothing() {
    ::unsetenv(deviceVariable);
    ::unsetenv(fileVariable);
}

std::vector<std::int16_t> samplesIn(const std::string& path) {
    const std::string bytes = testing_support::readFile(path);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    return samples;
}

}  // namespace sound_sink
