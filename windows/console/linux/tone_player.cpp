#include "windows/console/linux/tone_player.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "windows/console/linux/monotonic_clock.h"
#include "windows/console/linux/signals.h"
#include "windows/console/linux/sound_output.h"
#include "windows/console/linux/wait.h"
#include "windows/console/unique_fd.h"

namespace backend {
namespace {

struct PlayerState {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<PlannedTone> tones;
    bool opened = false;    // the output is open, or known to be missing
    bool sounding = false;  // from a burst's first tone until the device has played its last
    bool stopping = false;
    bool ended = false;      // the thread has left its loop
    bool tried = false;      // a start was tried in this run; a failed one is not tried again
    bool abandoned = false;  // a thread was left held up inside the sound library
    // Readable after every change the program's thread waits for, so that
    // it waits in a sleep that signals end.
    console::UniqueFd news;
    std::thread thread;
};

PlayerState player;

// steady_clock is CLOCK_MONOTONIC on Linux, the clock the tones are planned on.
std::chrono::steady_clock::time_point steadyAt(std::int64_t ns) {
    return std::chrono::steady_clock::time_point{std::chrono::nanoseconds(ns)};
}

// With the lock held.
void announce() {
    player.changed.notify_all();
    [[maybe_unused]] const int written = ::eventfd_write(player.news.get(), 1);
}

// On the program's thread: true once the player's state meets the
// condition, false when the deadline came first.
template <typename Condition>
bool awaitPlayer(Condition met, std::int64_t deadlineNs) {
    for (;;) {
        {
            const std::lock_guard held(player.lock);
            if (met()) return true;
        }
        if (!sleepUntilReadable(player.news.get(), deadlineNs)) return false;
        eventfd_t count = 0;
        [[maybe_unused]] const int read = ::eventfd_read(player.news.get(), &count);
    }
}

// The sound output's waits, on the player's thread: until the deadline, or
// until the player is told to stop; true when it was.
bool waitForStopUntil(std::int64_t deadlineNs) {
    std::unique_lock held(player.lock);
    return player.changed.wait_until(held, steadyAt(deadlineNs), [] { return player.stopping; });
}

// Returns when the player is told to stop, or when a burst has sounded and
// no tone follows: an idle player's thread is ended then, so that the run's
// end, which comes after a pause, finds nothing to wait for.
void playTones(std::unique_lock<std::mutex>& held) {
    for (;;) {
        player.changed.wait(held, [] { return player.stopping || !player.tones.empty(); });
        if (player.stopping) return;
        const PlannedTone tone = player.tones.front();
        held.unlock();
        soundTone(tone, waitForStopUntil);
        held.lock();
        player.tones.pop_front();
        // A tone queued before this one ends follows it in the same stream.
        player.changed.wait_until(held, steadyAt(tone.endNs),
                                  [] { return player.stopping || !player.tones.empty(); });
        if (player.stopping) return;
        if (!player.tones.empty() && player.tones.front().startNs == tone.endNs) continue;
        held.unlock();
        endSoundBurst(waitForStopUntil);
        held.lock();
        player.sounding = !player.tones.empty();
        announce();
        if (player.tones.empty()) return;
    }
}

// The device is opened here, not on the program's thread: a sound server
// may take its time to answer, or never, and the program's thread waits for
// it only up to the stall limit; and the threads a server's plugin starts
// inherit this thread's mask, with the program's signals blocked.
void playerLoop() {
    unblockFaultSignals();
    std::unique_lock held(player.lock);
    // A thread that follows one ended idle finds the output open.
    if (!player.opened) {
        held.unlock();
        openSoundOutput();
        held.lock();
        player.opened = true;
        announce();
    }
    playTones(held);
    player.ended = true;
    announce();
}

// Signals belong to the program's thread: its waits and its blocked calls
// are the ones they must end. So they are blocked in the player's thread,
// and so in any thread that a sound server's plugin starts from it while the
// device opens; the program's thread has them blocked only while it creates
// the thread.
bool startThread() {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        player.thread = std::thread(playerLoop);
    } catch (const std::exception&) {
        // No memory or no threads left: the run goes on in silence.
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return player.thread.joinable();
}

}  // namespace

void startTonePlayer() {
    if (player.tried || player.abandoned) return;
    player.tried = true;
    player.news.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!player.news.valid()) return;
    if (!startThread()) {
        player.news.reset();
        return;
    }
    // A device that has not opened within the stall limit is taken as none.
    if (!awaitPlayer([] { return player.opened; }, monotonicNs() + stallLimitNs)) stopTonePlayer();
}

void playTone(const PlannedTone& tone) {
    if (!player.thread.joinable()) return;
    bool idleEnded = false;
    {
        const std::lock_guard held(player.lock);
        player.tones.push_back(tone);
        player.sounding = true;
        idleEnded = player.ended && !player.stopping;
    }
    player.changed.notify_all();
    // The thread ended idle after the last burst: another takes the tone.
    if (idleEnded) {
        player.thread.join();
        player.ended = false;
        // No thread left for it: the run goes on in silence, as at the start.
        if (!startThread()) {
            closeSoundOutput();
            player.tones.clear();
            player.opened = false;
            player.sounding = false;
        }
    }
}

void waitUntilSounded(std::int64_t deadlineNs) {
    if (player.thread.joinable()) awaitPlayer([] { return !player.sounding; }, deadlineNs);
}

// A thread held up inside the sound library is not waited for past the stall
// limit: it is left to itself, still told to stop, with the state it uses,
// and no player starts again in this process. This wait cannot be ended by a
// signal, as the run's end calls it; it is short.
void stopTonePlayer() {
    player.tried = false;
    if (!player.thread.joinable()) return;
    std::unique_lock held(player.lock);
    player.stopping = true;
    player.changed.notify_all();
    if (!player.changed.wait_until(held, steadyAt(monotonicNs() + stallLimitNs), [] { return player.ended; })) {
        player.thread.detach();
        player.abandoned = true;
        // Its news descriptor is left open, never closed: a descriptor
        // opened later under the same number must not get its notes.
        player.news.release();
        return;
    }
    held.unlock();
    player.thread.join();
    closeSoundOutput();
    player.news.reset();
    player.tones.clear();
    player.opened = false;
    player.sounding = false;
    player.stopping = false;
    player.ended = false;
}

}  // namespace backend
