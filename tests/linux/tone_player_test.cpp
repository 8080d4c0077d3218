// The player is told to stop in the middle of a tone: its thread must hear it
// and end, or the run's end leaves it behind and no tone sounds again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "tests/linux/sound_sink.h"
#include "tests/linux/wave_analysis.h"
#include "tests/support/temp_dir.h"
#include "windows/console/platform.h"
#include "windows/console/tick.h"

namespace {

TEST(TonePlayer, ARunEndedInTheMiddleOfALongToneStopsThePlayerAndTheNextRunSounds) {
    ::setenv("TERM", "dumb", 1);
    const testing_support::TempDir directory;
    const std::string caught = directory.file("caught.raw");
    sound_sink::playIntoFile(caught);
    console::ScreenCell cells[console::screenCellCount]{};
    platform::start();
    // A minute: far past the stall limit that the end waits for a player.
    platform::queueTone(440, console::tick::unitsPerTick * 1100);
    // The stop must find the player inside the tone: its first samples are out.
    while (sound_sink::samplesIn(caught).empty()) platform::waitTicks(1);
    platform::finish(cells, 1, 1);
    platform::start();
    platform::queueTone(880, 3);  // the beep's 0.1 tick
    platform::drainTones();
    platform::finish(cells, 1, 1);
    sound_sink::playIntoNothing();
    // The file holds what the last run that opened the device wrote.
    const std::vector<std::int16_t> samples = sound_sink::samplesIn(caught);
    const std::size_t start = std::min(wave_analysis::firstSound(samples), samples.size());
    const auto length = static_cast<std::size_t>(wave_analysis::samplesForUnits(3));
    ASSERT_GE(samples.size() - start, length);
    EXPECT_TRUE(wave_analysis::holdsFrequency(std::span(samples).subspan(start, length), 880));
}

std::ptrdiff_t threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

// The run's end comes after a pause: a player whose burst has sounded has
// ended its thread by then, and the next burst gets a thread of its own.
TEST(TonePlayer, AnIdlePlayerEndsItsThreadAndTheNextBurstStillSounds) {
    ::setenv("TERM", "dumb", 1);
    const testing_support::TempDir directory;
    const std::string caught = directory.file("caught.raw");
    sound_sink::playIntoFile(caught);
    console::ScreenCell cells[console::screenCellCount]{};
    const std::ptrdiff_t before = threadsOfThisProcess();
    platform::start();
    platform::queueTone(440, 3);
    EXPECT_EQ(threadsOfThisProcess(), before + 1) << "the player's thread";
    platform::drainTones();
    // The thread ends right after it says the burst has sounded; six
    // seconds are far more than that takes on a loaded machine.
    for (int tick = 0; tick < 110 && threadsOfThisProcess() > before; ++tick) platform::waitTicks(1);
    EXPECT_EQ(threadsOfThisProcess(), before) << "the idle player's thread";
    const std::size_t firstBurst = sound_sink::samplesIn(caught).size();
    platform::queueTone(880, 3);
    platform::drainTones();
    platform::finish(cells, 1, 1);
    sound_sink::playIntoNothing();
    const std::vector<std::int16_t> samples = sound_sink::samplesIn(caught);
    ASSERT_GT(samples.size(), firstBurst);
    const std::span<const std::int16_t> second = std::span(samples).subspan(firstBurst);
    const std::size_t start = std::min(wave_analysis::firstSound(second), second.size());
    const auto length = static_cast<std::size_t>(wave_analysis::samplesForUnits(3));
    ASSERT_GE(second.size() - start, length);
    EXPECT_TRUE(wave_analysis::holdsFrequency(second.subspan(start, length), 880));
}

}  // namespace
