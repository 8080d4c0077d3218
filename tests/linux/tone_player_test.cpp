// The player is told to stop in the middle of a tone: its thread must hear it
// and end, or the run's end leaves it behind and no tone sounds again.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
