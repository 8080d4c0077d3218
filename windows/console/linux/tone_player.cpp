#include "windows/console/linux/tone_player.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>

#include "windows/console/linux/sound_output.h"

namespace backend {
namespace {

struct PlayerState {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<PlannedTone> tones;
    bool sounding = false;  // from a burst's first tone until the device has played its last
    bool stopping = false;
    std::thread thread;
};

PlayerState player;

// steady_clock is CLOCK_MONOTONIC on Linux, the clock the tones are planned on.
std::chrono::steady_clock::time_point steadyAt(std::int64_t ns) {
    return std::chrono::steady_clock::time_point{std::chrono::nanoseconds(ns)};
}

void playerLoop() {
    std::unique_lock held(player.lock);
    for (;;) {
        player.changed.wait(held, [] { return player.stopping || !player.tones.empty(); });
        if (player.stopping) return;
        const PlannedTone tone = player.tones.front();
        held.unlock();
        soundTone(tone);
        held.lock();
        player.tones.pop_front();
        // A tone queued before this one ends follows it in the same stream.
        player.changed.wait_until(held, steadyAt(tone.endNs),
                                  [] { return player.stopping || !player.tones.empty(); });
        if (player.stopping) return;
        if (!player.tones.empty() && player.tones.front().startNs == tone.endNs) continue;
        held.unlock();
        endSoundBurst();
        held.lock();
        player.sounding = !player.tones.empty();
        player.changed.notify_all();
    }
}

}  // namespace

// Signals belong to the program's thread: its waits are the ones that must
// wake. So they are blocked in the player's thread and in any thread that a
// sound server's plugin starts while the device opens.
void startTonePlayer() {
    if (player.thread.joinable()) return;
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    openSoundOutput();
    player.thread = std::thread(playerLoop);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void playTone(const PlannedTone& tone) {
    {
        const std::lock_guard held(player.lock);
        player.tones.push_back(tone);
        player.sounding = true;
    }
    player.changed.notify_all();
}

void waitUntilSounded() {
    std::unique_lock held(player.lock);
    player.changed.wait(held, [] { return !player.sounding; });
}

void stopTonePlayer() {
    if (!player.thread.joinable()) return;
    {
        const std::lock_guard held(player.lock);
        player.stopping = true;
    }
    player.changed.notify_all();
    player.thread.join();
    closeSoundOutput();
    player.tones.clear();
    player.sounding = false;
    player.stopping = false;
}

bool waitForStopUntil(std::int64_t deadlineNs) {
    std::unique_lock held(player.lock);
    return player.changed.wait_until(held, steadyAt(deadlineNs), [] { return player.stopping; });
}

}  // namespace backend
