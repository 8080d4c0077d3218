// The queue is counted on the clock, from the planned end of each tone: a
// tone has left the queue once its end has passed. So every wait here is a
// sleep until a known instant, which Ctrl+C or a termination signal cuts
// short; only the last moments of the drain follow the device, and those
// are bounded too.
#include "windows/console/linux/tone_queue.h"

#include <deque>

#include "windows/console/linux/monotonic_clock.h"
#include "windows/console/linux/output.h"
#include "windows/console/linux/signals.h"
#include "windows/console/linux/sound_output.h"
#include "windows/console/linux/terminal.h"
#include "windows/console/linux/tone_plan.h"
#include "windows/console/linux/tone_player.h"
#include "windows/console/linux/wait.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

struct ToneQueueState {
    Burst burst{};
    std::deque<std::int64_t> endTimes;  // of the tones not yet finished, in order
    bool bellStandsIn = false;          // on a terminal, for a burst that no device plays
};

ToneQueueState state;

void dropFinished() {
    const std::int64_t now = monotonicNs();
    while (!state.endTimes.empty() && state.endTimes.front() <= now) state.endTimes.pop_front();
}

}  // namespace

void resetToneQueue() {
    stopTonePlayer();
    state = ToneQueueState{};
    state.bellStandsIn = isTerminalOutput();
}

}  // namespace backend

namespace platform {

using backend::state;

bool toneQueueFull() {
    backend::dropFinished();
    return state.endTimes.size() >= static_cast<std::size_t>(toneQueueCapacity);
}

void queueTone(int frequency, std::int64_t units) {
    while (toneQueueFull()) backend::sleepUntil(state.endTimes.front());
    // Opening the device at the run's first tone takes nothing from its time.
    backend::startTonePlayer();
    const bool beginsBurst = state.endTimes.empty();
    const backend::PlannedTone tone = backend::planTone(state.burst, backend::monotonicNs(), frequency, units);
    state.endTimes.push_back(tone.endNs);
    backend::playTone(tone);
    // Written here, on the program's thread, the bell never lands inside a frame.
    if (beginsBurst && state.bellStandsIn && !backend::soundOutputPlays()) backend::writeOut("\a");
}

void drainTones() {
    if (!state.endTimes.empty()) backend::sleepUntil(state.endTimes.back());
    backend::dropFinished();
    // The device may still hold the last samples when the clock says the
    // last tone is over; a stalled one is not waited for past its limit, and
    // a signal that comes meanwhile still ends the run.
    backend::waitUntilSounded(state.burst.endNs + backend::stallLimitNs);
    platform::endRunIfInterrupted();
}

}  // namespace platform
