#include "windows/console/tones_keys.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>

#include "windows/console/failure.h"
#include "windows/console/platform.h"
#include "windows/console/rounding.h"
#include "windows/console/text_screen.h"
#include "windows/console/tick.h"

namespace console {
namespace {

constexpr double longestTone = 67108864.0;  // 2^26 ticks
constexpr int lowestFrequency = 37;
constexpr int highestFrequency = 32767;
constexpr double beepToneTicks = 0.1;
constexpr int beepTopStep = 1000;

}  // namespace

void tone(int frequency, double duration) {
    if (frequency < lowestFrequency || frequency > highestFrequency || !(duration >= 0 && duration <= longestTone))
        throw Failure{errorNumber::illegalFunctionCall};
    // A tone of no length sounds nothing; left out, it neither opens the
    // sound device nor rings the terminal's bell in its place.
    if (textScreen().fast) return;
    // A tone asked for always sounds, if only for one unit.
    const auto units = std::max<std::int64_t>(1, roundHalfEven(tick::unitsIn(duration)));
    // The user should see the screen while the program waits for the player.
    if (platform::toneQueueFull()) present();
    platform::queueTone(frequency, units);
}

bool keyAvailable() { return platform::keyWaiting(); }

std::string readKey() {
    if (!platform::keyWaiting()) return "";
    platform::endRunIfInterrupted();
    return platform::takeKey();
}

void waitForKey() {
    present();
    platform::waitForKey();
}

int beepStep(double seed) {
    std::mt19937_64 generator(std::bit_cast<std::uint64_t>(seed));
    const double r = static_cast<double>(generator() >> 11) * 0x1.0p-53;  // [0, 1)
    return static_cast<int>(25 * r) + 76;  // 25 r is never below 0: the cast takes its floor
}

void beep() {
    // Seeded anew each call from the month and the time of day.
    const int step = beepStep(platform::currentMonth() + platform::secondsSinceMidnight());
    for (int k = 0; k * step <= beepTopStep; ++k) tone(lowestFrequency + k * step, beepToneTicks);
}

}  // namespace console
