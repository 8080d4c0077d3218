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
    bool stopping = false;
    std::thread thread;
};

PlayerState player;

void playerLoop() {
    std::unique_lock held(player.lock);
    for (;;) {
        player.changed.wait(held, [] { return player.stopping || !player.tones.empty(); });
        if (player.stopping) return;
        const PlannedTone tone = player.tones.front();
        held.unlock();
        soundTone(tone);
        held.lock();
        if (!player.tones.empty()) player.tones.pop_front();
    }
}

// Signals belong to the program's thread: its waits are the ones that must wake.
void startPlayer() {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    player.thread = std::thread(playerLoop);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

void playTone(const PlannedTone& tone) {
    {
        const std::lock_guard held(player.lock);
        player.tones.push_back(tone);
    }
    player.changed.notify_all();
    if (!player.thread.joinable()) startPlayer();
}

void stopTonePlayer() {
    if (!player.thread.joinable()) return;
    {
        const std::lock_guard held(player.lock);
        player.stopping = true;
    }
    player.changed.notify_all();
    player.thread.join();
    player.tones.clear();
    player.stopping = false;
}

void waitForStopUntil(std::int64_t deadlineNs) {
    // steady_clock is CLOCK_MONOTONIC on Linux, the clock the tones are planned on.
    const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(deadlineNs)};
    std::unique_lock held(player.lock);
    player.changed.wait_until(held, deadline, [] { return player.stopping; });
}

}  // namespace backend
