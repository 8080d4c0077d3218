// The credits window on a cleared screen, as a run shows it: drawn at once or
// grown out of its centre column, then closed again. Each draw and each close
// beeps (the window asks for it), and every step is presented to the fake.
#include <benchmark/benchmark.h>

#include "bench/fresh_screen.h"
#include "tests/fake_platform/fake_platform.h"
#include "windows/windows.h"

namespace {

constexpr windows::WindowArguments creditsWindow{10, 1, 7, 30, 11, 1, 2, 0, 1, 25, 1};

// The fake keeps every tone and every presented screen; starting it afresh in
// each pass keeps its lists short. BM_FakeReset shows what that adds.
template <void (*open)(windows::WindowArguments&)>
void credits(benchmark::State& state) {
    bench::startWindows();
    int presents = 0;
    int tones = 0;
    for (auto _ : state) {
        fake::reset();
        windows::WindowArguments window = creditsWindow;  // in/out: each pass starts from the same values
        open(window);
        windows::closeWindow();
        presents = fake::presentCount();
        tones = static_cast<int>(fake::tones().size());
    }
    state.counters["presents"] = presents;
    state.counters["tones"] = tones;
    windows::resetWindows();
}

void BM_CreditsOpenClose(benchmark::State& state) { credits<windows::openWindow>(state); }
void BM_CreditsPopUpClose(benchmark::State& state) { credits<windows::popUpWindow>(state); }

void BM_FakeReset(benchmark::State& state) {
    bench::startWindows();
    for (auto _ : state) {
        fake::reset();
        console::present();  // the fake's copy of the screen, made again after each reset
    }
    windows::resetWindows();
}

BENCHMARK(BM_CreditsOpenClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreditsPopUpClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FakeReset)->Unit(benchmark::kMicrosecond);

}  // namespace
