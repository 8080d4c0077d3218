/*
 * Checks the tone queue, reading keys and the beep built on tones, all against the fake back end.
 * It records each tone with frequency, length and start in 32nds of a tick, so the tests can
 * compare a schedule without playing it or waiting. Keys and Ctrl+Break are put in by the test
 * before the call that should see them. The beep tests also set the clock, because its date and
 * time seed the step between tones.
 */
#include <set>

#include "tests/console/console_test.h"
#include "windows/console/failure.h"
#include "windows/console/tones_keys.h"

namespace console_test {
namespace {

TEST_F(ConsoleTest, ToneLengthsAreRoundedToThirtySecondsOfATickAndAtLeastOne) {
    // The duration times 32 is rounded with halves to even, and 0 becomes 1: 0.1 gives 3.2 and so
    // 3, 3/64 gives 1.5 and so 2, 5/64 gives 2.5 and also 2. The longest, 67108864 ticks, is 2^31
    // units and needs the 64-bit field.
    struct Case {
        double duration;
        std::int64_t units;
    } cases[] = {
        {0.1, 3}, {7, 224}, {0, 1}, {0.01, 1}, {3.0 / 64, 2}, {5.0 / 64, 2}, {67108864, 2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " ticks");
        freshWorld();
        console::tone(440, c.duration);
        ASSERT_EQ(fake::tones().size(), 1u);
        EXPECT_EQ(fake::tones()[0].units, c.units);
        EXPECT_EQ(fake::tones()[0].frequency, 440);
        EXPECT_EQ(fake::now(), 0) << "tone does not wait for the sound";
    }
}

TEST_F(ConsoleTest, ToneOutOfRangeIsFailureFiveAndQueuesNothing) {
    struct Case {
        int frequency;
        double duration;
    } cases[] = {{36, 1}, {0, 1}, {-37, 1}, {32768, 1}, {37, -0.01}, {37, 67108864.5}};
    // Accepted are 37 to 32767 Hz and 0 to 67108864 ticks. A negative frequency is refused, not
    // taken without its sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz for " << c.duration << " ticks");
        freshWorld();
        try {
            console::tone(c.frequency, c.duration);
            ADD_FAILURE() << "accepted";
        } catch (const console::Failure& failure) {
            EXPECT_EQ(failure.number, 5);
        }
        EXPECT_TRUE(fake::tones().empty());
    }
}

TEST_F(ConsoleTest, TheThirtyThirdToneWaitsForTheFirstToFinish) {
    // The queue holds 32 tones without waiting. Each lasts 32 units, so the next call waits 32 for
    // a free place, and its tone starts after all of them, at 1024.
    for (int i = 0; i < 32; ++i) console::tone(37 + i, 1);
    EXPECT_EQ(fake::toneQueueWaitUnits(), 0);
    console::tone(1000, 1);
    EXPECT_EQ(fake::toneQueueWaitUnits(), 32);
    EXPECT_EQ(fake::tones().back().startUnit, 32 * 32) << "played after the others";
}

TEST_F(ConsoleTest, KeysAreReadWithoutWaiting) {
    EXPECT_FALSE(console::keyAvailable());
    EXPECT_EQ(console::readKey(), "");
    fake::pushKey("\x1b");
    // An extended key is a NUL and a second byte; without the length the string would end at the
    // NUL and be empty.
    fake::pushKey(std::string("\0H", 2));
    EXPECT_TRUE(console::keyAvailable());
    EXPECT_TRUE(console::keyAvailable()) << "the key stays until read";
    EXPECT_EQ(console::readKey(), "\x1b");
    EXPECT_EQ(console::readKey(), std::string("\0H", 2));
    EXPECT_EQ(console::readKey(), "");
}

TEST_F(ConsoleTest, CtrlBreakEndsTheRunWhenAKeyIsRead) {
    fake::noteBreak();
    // With no key waiting the break stays noted, and the next read that finds a key ends the run.
    EXPECT_EQ(console::readKey(), "") << "acted on only when a key waits";
    fake::pushKey("a");
    fake::pushKey("b");
    try {
        console::readKey();
        FAIL() << "the run went on";
    } catch (const console::RunEnd& end) {
        EXPECT_EQ(end.status, 130);
    }
    // Both keys are gone, not just the one being read.
    EXPECT_EQ(fake::keysWaiting(), 0);
}

TEST_F(ConsoleTest, BeepStepsLieBetween76And100) {
    std::set<int> seen;
    // 2000 different seeds are enough to meet each of the 25 steps from 76 to 100.
    for (int i = 0; i < 2000; ++i) {
        const double seed = 1 + i * 43.25;
        const int step = console::beepStep(seed);
        ASSERT_GE(step, 76) << seed;
        ASSERT_LE(step, 100) << seed;
        seen.insert(step);
    }
    EXPECT_EQ(seen.size(), 25u) << "every step comes up";
}

TEST_F(ConsoleTest, BeepIsARisingChirpSeededFromTheDateAndTime) {
    fake::setClock(3, 1000.5);
    console::beep();
    const int step = console::beepStep(3 + 1000.5);
    const auto& tones = fake::tones();
    // Tones are added while they lie at most 1000 Hz above 37. The division drops the remainder: a
    // step of 76 gives 13 + 1 tones, a step of 100 gives 10 + 1.
    ASSERT_EQ(tones.size(), static_cast<std::size_t>(1000 / step + 1));
    EXPECT_GE(tones.size(), 11u);
    EXPECT_LE(tones.size(), 14u);
    for (std::size_t k = 0; k < tones.size(); ++k) {
        EXPECT_EQ(tones[k].frequency, 37 + static_cast<int>(k) * step) << k;
        EXPECT_EQ(tones[k].units, 3) << k;
        EXPECT_EQ(tones[k].startUnit, 3 * static_cast<std::int64_t>(k)) << k;
    }
    EXPECT_EQ(fake::now(), 0) << "the chirp plays after beep returns";
    // Taken before the second beep adds its tones. Two chirps have at most 28, which the queue
    // holds without a wait.
    const std::size_t first = tones.size();
    console::beep();
    EXPECT_EQ(fake::tones()[first].startUnit, 3 * static_cast<std::int64_t>(first)) << "one chirp after the other";
}

// The chirp at the ends of its step range: the smallest step gives the most
// tones, and with the largest the last tone falls on exactly 1000 Hz above 37.
TEST_F(ConsoleTest, BeepReachesBothEndsOfItsStepRange) {
    struct Clock {
        int month;
        double seconds;
    };
    // Clock settings whose seed gives each step, found among whole seconds.
    auto clockFor = [](int step) {
        // Stops at the first setting that fits. The seed is the sum, so different months and
        // seconds can give the same one.
        for (int month = 1; month <= 12; ++month)
            for (int second = 0; second < 86400; ++second)
                if (console::beepStep(month + second) == step) return Clock{month, static_cast<double>(second)};
        ADD_FAILURE() << "no clock setting gives step " << step;
        return Clock{1, 0};
    };
    struct Case {
        int step;
        std::size_t tones;
        int highest;
    };
    // With 91 the eleventh tone is 910 Hz above 37 and a twelfth would be 1001, just too high.
    // With 76 the last is at 1025 Hz.
    for (const Case& c : {Case{76, 14, 37 + 13 * 76}, Case{100, 11, 1037}, Case{91, 11, 37 + 10 * 91}}) {
        freshWorld();
        const Clock clock = clockFor(c.step);
        fake::setClock(clock.month, clock.seconds);
        console::beep();
        const auto& tones = fake::tones();
        ASSERT_EQ(tones.size(), c.tones) << "step " << c.step;
        EXPECT_EQ(tones.back().frequency, c.highest) << "step " << c.step;
        EXPECT_EQ(tones[1].frequency - tones[0].frequency, c.step);
    }
}

// The seed is the month plus the time of day, read afresh at each beep.
TEST_F(ConsoleTest, BeepSeedsFromTheMonthAndTheSecondsAtTheCall) {
    struct Case {
        int month;
        double seconds;
    };
    // From the lowest seed, 1 at midnight in month 1, to 86411.5 late in month 12, with fractions
    // of a second included.
    for (const Case& c : {Case{1, 0}, Case{12, 86399.5}, Case{6, 43200.25}}) {
        freshWorld();
        fake::setClock(c.month, c.seconds);
        console::beep();
        // The first tone is at 37 Hz, so the second minus 37 is the step.
        EXPECT_EQ(fake::tones()[1].frequency - 37, console::beepStep(c.month + c.seconds)) << c.month;
    }
}

}  // namespace
}  // namespace console_test
