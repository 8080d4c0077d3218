// Samples go to the device a little ahead of the clock and never much more:
// a sink that takes them all at once, as a file does, still gets them at the
// pace of the tones; a tone queued just before the burst's end is still in
// time to follow it without a gap; and a stop has little to drop. The device
// is never waited on blindly: it is open without blocking, and a device that
// stops taking or playing samples is given up within stallLimitNs.
#include "windows/console/linux/sound_output.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <span>

#include "windows/console/linux/alsa_library.h"
#include "windows/console/linux/monotonic_clock.h"
#include "windows/console/linux/sample_clock.h"
#include "windows/console/linux/square_wave.h"

namespace backend {
namespace {

constexpr unsigned bufferUs = 100'000;             // what the device may hold
constexpr std::int64_t writeAheadNs = 40'000'000;  // what it is given ahead of the clock
constexpr std::int64_t chunkSamples = 480;         // 10 ms, one write
constexpr std::int64_t retryNs = 5'000'000;        // between looks at a device that is full
// A sound server loses the first milliseconds of a stream that starts (up
// to 4 ms measured with PulseAudio), so each burst begins with a little
// silence for it to lose instead.
constexpr std::size_t leadingSilence = 480;

struct SoundOutputState {
    // The library is looked for once in the life of the process: loaded, it
    // stays; missing, it is not looked for again.
    AlsaLibrary alsa{};
    bool libraryLoaded = false;
    bool libraryMissing = false;
    AlsaPcm* pcm = nullptr;          // none: every tone is silence
    std::atomic<bool> plays{false};  // read on the program's thread
    bool streaming = false;          // samples went out since the last drain
    std::int64_t originNs = 0;       // when the stream's first sample is due
    std::int64_t written = 0;        // samples handed over since then
    SquareWave wave{};
};

SoundOutputState state;

// Mono 16-bit samples, played from the first one on: by default a stream
// waits for a full buffer, which a lone 5 ms tone never fills.
bool setUp(AlsaPcm* pcm) {
    const AlsaLibrary& alsa = state.alsa;
    if (alsa.setParameters(pcm, alsa::signed16Little, alsa::interleavedWrites, 1, sampleRate, 1, bufferUs) < 0)
        return false;
    AlsaSoftwareParameters* parameters = nullptr;
    if (alsa.newSoftwareParameters(&parameters) < 0) return false;
    const bool set = alsa.currentSoftwareParameters(pcm, parameters) >= 0 &&
                     alsa.setStartThreshold(pcm, parameters, 1) >= 0 &&
                     alsa.applySoftwareParameters(pcm, parameters) >= 0;
    alsa.freeSoftwareParameters(parameters);
    return set;
}

// A full device is waited for, up to the stall limit; an underrun or a
// suspended device is recovered from; any other error ends the stream. A
// stop ends the wait and drops the rest.
bool writeAll(std::span<const std::int16_t> samples, StopWait waitForStop) {
    std::int64_t stalledSince = monotonicNs();
    while (!samples.empty()) {
        const long count = state.alsa.write(state.pcm, samples.data(), samples.size());
        if (count > 0) {
            samples = samples.subspan(static_cast<std::size_t>(count));
            stalledSince = monotonicNs();
        } else if (count == 0 || count == -EAGAIN) {
            const std::int64_t now = monotonicNs();
            if (now - stalledSince >= stallLimitNs) return false;
            if (waitForStop(now + retryNs)) return true;
        } else if (state.alsa.recover(state.pcm, static_cast<int>(count), 1) < 0) {
            return false;
        }
    }
    return true;
}

bool loadLibrary() {
    if (!state.libraryLoaded && !state.libraryMissing) {
        state.libraryLoaded = loadAlsaLibrary(alsaLibraryName, state.alsa);
        state.libraryMissing = !state.libraryLoaded;
    }
    return state.libraryLoaded;
}

// The tone's samples from where the stream stands; false when the device
// failed.
bool streamTone(const PlannedTone& tone, StopWait waitForStop) {
    if (!state.streaming) {
        state.streaming = true;
        state.originNs = tone.startNs;
        state.written = 0;
        state.wave = SquareWave{};
        const std::int16_t silence[leadingSilence]{};
        if (!writeAll(silence, waitForStop)) return false;
    }
    const std::int64_t end = sampleAt(tone.endNs - state.originNs);
    std::int16_t samples[chunkSamples];
    while (state.written < end) {
        const std::int64_t count = std::min(chunkSamples, end - state.written);
        if (waitForStop(state.originNs + sampleDueNs(state.written + count) - writeAheadNs)) return true;
        const std::span chunk(samples, static_cast<std::size_t>(count));
        renderSquareWave(state.wave, tone.frequency, chunk);
        if (!writeAll(chunk, waitForStop)) return false;
        state.written += count;
    }
    return true;
}

}  // namespace

void openSoundOutput() {
    AlsaPcm* pcm = nullptr;
    if (!loadLibrary() || state.alsa.open(&pcm, "default", alsa::playback, alsa::openNonblocking) < 0)
        return;
    if (!setUp(pcm)) {
        state.alsa.close(pcm);
        return;
    }
    state.pcm = pcm;
    state.plays = true;
}

bool soundOutputPlays() { return state.plays; }

void soundTone(const PlannedTone& tone, StopWait waitForStop) {
    if (state.pcm != nullptr && streamTone(tone, waitForStop)) return;
    // No device, or it has just gone: the run keeps time in silence.
    closeSoundOutput();
    waitForStop(tone.endNs);
}

void endSoundBurst(StopWait waitForStop) {
    if (!state.streaming) return;
    state.streaming = false;
    // The device plays what it holds at its own pace, looked at in steps; a
    // stream that ran dry reports an error and has nothing left. Past the
    // burst's last sample and the stall limit the rest is dropped. Prepared,
    // the stream starts again with the next burst's first sample.
    const std::int64_t lastDueNs = state.originNs + sampleDueNs(static_cast<std::int64_t>(leadingSilence) + state.written);
    for (;;) {
        long frames = 0;
        if (state.alsa.delay(state.pcm, &frames) < 0 || frames <= 0) break;
        const std::int64_t now = monotonicNs();
        if (now >= lastDueNs + stallLimitNs) break;
        if (waitForStop(std::min(lastDueNs + stallLimitNs, now + sampleDueNs(frames)))) break;
    }
    state.alsa.drop(state.pcm);
    if (state.alsa.prepare(state.pcm) < 0) closeSoundOutput();
}

void closeSoundOutput() {
    if (state.pcm != nullptr) {
        state.alsa.drop(state.pcm);
        state.alsa.close(state.pcm);
    }
    state.pcm = nullptr;
    state.plays = false;
    state.streaming = false;
}

}  // namespace backend
