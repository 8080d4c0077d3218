// The real tone player on ALSA, with its samples caught in a file: each
// tone's length is read back as a sample count from the start of its burst
// and its frequency from the lengths of its half-waves.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "tests/linux/sound_sink.h"
#include "tests/linux/wave_analysis.h"
#include "tests/support/temp_dir.h"
#include "windows/console/linux/monotonic_clock.h"
#include "windows/console/linux/sample_clock.h"
#include "windows/console/linux/square_wave.h"
#include "windows/console/platform.h"
#include "windows/console/tick.h"

namespace {

using console::ScreenCell;

struct Tone {
    int frequency;
    std::int64_t units;
};

constexpr std::int64_t beepUnits = 3;  // the beep's 0.1 tick

// A beep's tones: from 37 Hz up by the step while k x step <= 1000.
std::vector<Tone> beep(int step) {
    std::vector<Tone> tones;
    for (int k = 0; k * step <= 1000; ++k) tones.push_back({37 + k * step, beepUnits});
    return tones;
}

std::vector<Tone> joined(std::vector<Tone> first, const std::vector<Tone>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A tone shorter than about two half-waves holds too little to tell its
// frequency by; its length still counts.
bool tellsItsFrequency(const Tone& tone) {
    return wave_analysis::samplesForUnits(tone.units) > 3 * backend::sampleRate / (2 * tone.frequency);
}

// The wave the speaker gives for a burst: one square wave, high for the
// first half of each cycle, whose phase runs on from tone to tone without a
// restart; each tone from the sample where the running total of units puts it.
std::vector<std::int16_t> modelBurst(const std::vector<Tone>& tones) {
    std::vector<std::int16_t> samples;
    std::int64_t phase = 0;  // in 1/sampleRate of a cycle
    std::int64_t units = 0;
    for (const Tone& tone : tones) {
        units += tone.units;
        while (static_cast<std::int64_t>(samples.size()) < wave_analysis::samplesForUnits(units)) {
            const bool high = 2 * phase < backend::sampleRate;
            samples.push_back(high ? backend::squareAmplitude : static_cast<std::int16_t>(-backend::squareAmplitude));
            phase = (phase + tone.frequency) % backend::sampleRate;
        }
    }
    return samples;
}

struct SoundRun : ::testing::Test {
    testing_support::TempDir directory;
    std::string caught = directory.file("caught.raw");
    ScreenCell cells[console::screenCellCount]{};

    void SetUp() override {
        ::setenv("TERM", "dumb", 1);
        sound_sink::playIntoFile(caught);
    }
    void TearDown() override {
        platform::finish(cells, 1, 1);
        sound_sink::playIntoNothing();
    }

    static void queue(const std::vector<Tone>& tones) {
        for (const Tone& tone : tones) platform::queueTone(tone.frequency, tone.units);
    }

    // The tones as one burst in the file: a little silence, then each tone
    // from the sample where the running total of units puts it, without a
    // silent sample between them, and nothing after the last. Bursts that
    // follow one another in the file are read from where the last one ended.
    void expectBurst(const std::vector<Tone>& tones, const char* name, std::size_t from = 0,
                     bool last = true) const {
        const std::vector<std::int16_t> all = sound_sink::samplesIn(caught);
        ASSERT_LE(from, all.size()) << name;
        const std::span<const std::int16_t> samples = std::span(all).subspan(from);
        const std::size_t start = wave_analysis::firstSound(samples);
        // Enough for a sound server to lose its first milliseconds in, and short.
        EXPECT_GE(start, static_cast<std::size_t>(backend::sampleRate / 250)) << name << ": leading silence";
        EXPECT_LT(start, static_cast<std::size_t>(backend::sampleRate / 50)) << name << ": leading silence";
        std::span<const std::int16_t> burst = samples.subspan(std::min(start, samples.size()));
        std::int64_t units = 0;
        for (const Tone& tone : tones) units += tone.units;
        const auto burstLength = static_cast<std::size_t>(wave_analysis::samplesForUnits(units));
        if (!last) burst = burst.first(std::min(burst.size(), burstLength));
        ASSERT_EQ(static_cast<std::int64_t>(burst.size()), wave_analysis::samplesForUnits(units)) << name;
        // Sample for sample as the model has it, across every tone boundary.
        const std::vector<std::int16_t> model = modelBurst(tones);
        const auto [got, wanted] = std::mismatch(burst.begin(), burst.end(), model.begin(), model.end());
        EXPECT_TRUE(got == burst.end() && wanted == model.end())
            << name << ": differs from the model at sample " << (got - burst.begin());
        EXPECT_EQ(std::count(burst.begin(), burst.end(), std::int16_t{0}), 0) << name << ": a gap";
        units = 0;
        for (std::size_t i = 0; i < tones.size(); ++i) {
            const std::int64_t toneStart = wave_analysis::samplesForUnits(units);
            units += tones[i].units;
            const std::span<const std::int16_t> tone =
                burst.subspan(static_cast<std::size_t>(toneStart),
                              static_cast<std::size_t>(wave_analysis::samplesForUnits(units) - toneStart));
            if (!tellsItsFrequency(tones[i])) continue;
            EXPECT_TRUE(wave_analysis::holdsFrequency(tone, tones[i].frequency))
                << name << ": tone " << i << " of " << tones[i].frequency << " Hz";
        }
    }
};

TEST_F(SoundRun, EachBurstSoundsEveryToneForItsLengthAtItsFrequency) {
    struct Case {
        const char* name;
        std::vector<Tone> tones;
    };
    const Case cases[] = {
        {"the error report's tone of 7 ticks", {{110, 7 * 32}}},
        {"a lone tone of 5 ms", {{1000, beepUnits}}},
        {"a beep", beep(76)},
        {"two quick beeps", joined(beep(100), beep(83))},
    };
    for (const Case& c : cases) {
        platform::start();
        queue(c.tones);
        // Read while the run still holds the device: the drain has seen every sample out.
        platform::drainTones();
        expectBurst(c.tones, c.name);
        platform::finish(cells, 1, 1);
    }
}

// A burst that begins after silence begins its wave afresh, high; so does
// the run's next burst after a drain.
TEST_F(SoundRun, EachBurstStartsItsWaveAnew) {
    const std::vector<Tone> first = {{110, 3}, {1000, 3}};  // ends part way into a cycle
    const std::vector<Tone> second = {{440, 6}};
    platform::start();
    queue(first);
    platform::drainTones();
    queue(second);
    platform::drainTones();
    const std::vector<std::int16_t> samples = sound_sink::samplesIn(caught);
    const std::size_t firstEnd =
        wave_analysis::firstSound(samples) + static_cast<std::size_t>(wave_analysis::samplesForUnits(6));
    expectBurst(first, "the first burst", 0, false);
    expectBurst(second, "the burst after a drain", firstEnd);
    platform::finish(cells, 1, 1);
}

TEST_F(SoundRun, TheThirtyThirdToneWaitsForTheFirstToFinish) {
    std::vector<Tone> tones;
    for (int i = 0; i <= platform::toneQueueCapacity; ++i) tones.push_back({300 + 50 * i, 6});
    platform::start();
    const std::int64_t before = backend::monotonicNs();
    queue(std::vector(tones.begin(), tones.end() - 1));
    EXPECT_TRUE(platform::toneQueueFull());
    platform::queueTone(tones.back().frequency, tones.back().units);
    EXPECT_GE(backend::monotonicNs(), before + console::tick::unitsToNanoseconds(tones.front().units));
    platform::drainTones();
    expectBurst(tones, "thirty-three tones");
}

TEST_F(SoundRun, WithoutADeviceTonesKeepTheirTimeInSilence) {
    sound_sink::playIntoMissingDevice();
    platform::start();
    const std::int64_t before = backend::monotonicNs();
    queue({{110, 7}, {880, 3}});
    platform::drainTones();
    EXPECT_GE(backend::monotonicNs(), before + console::tick::unitsToNanoseconds(10));
    EXPECT_FALSE(testing_support::fileExists(caught));
}

// Standard output on a pseudo terminal puts the run in terminal mode. Two
// tones make one burst only when the second is queued before the first has
// ended, 5 ms later; an attempt in which the clock shows the machine was too
// busy for that proves nothing, and is made again.
TEST_F(SoundRun, OnATerminalEachBurstThatNoDeviceSoundsRingsTheBellOnce) {
    struct Case {
        const char* name;
        void (*pickDevice)();
        std::string written;
    };
    const Case cases[] = {
        {"no device", sound_sink::playIntoMissingDevice, "\a\a"},
        {"a device", sound_sink::playIntoNothing, ""},
    };
    constexpr int attempts = 100;
    ::setenv("TERM", "xterm", 1);
    for (const Case& c : cases) {
        bool judged = false;
        for (int attempt = 0; attempt < attempts && !judged; ++attempt) {
            int terminal = -1;
            int screen = -1;
            ASSERT_EQ(::openpty(&terminal, &screen, nullptr, nullptr, nullptr), 0);
            const int savedOutput = ::dup(STDOUT_FILENO);
            ::dup2(screen, STDOUT_FILENO);
            c.pickDevice();
            platform::start();
            const std::int64_t before = backend::monotonicNs();
            queue({{440, 3}, {880, 3}});
            judged = backend::monotonicNs() < before + console::tick::unitsToNanoseconds(3);
            platform::drainTones();
            queue({{440, 3}});
            platform::drainTones();
            platform::finish(cells, 1, 1);
            ::dup2(savedOutput, STDOUT_FILENO);
            ::close(savedOutput);
            ::close(screen);
            std::string written(64, '\0');
            pollfd ready{terminal, POLLIN, 0};
            const ssize_t count = ::poll(&ready, 1, 0) > 0 ? ::read(terminal, written.data(), written.size()) : 0;
            ::close(terminal);
            written.resize(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
            EXPECT_TRUE(!judged || written == c.written) << c.name << ": " << written.size() << " bells";
        }
        EXPECT_TRUE(judged) << c.name << ": never were two tones queued within 5 ms";
    }
}

}  // namespace
