// The whole run on the largest input, through the entry point, with the
// virtual clock: read phase, 5,000 counts on the screen, the output written
// and flushed, the credits window. Only the waits take no time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/run.h"
#include "app/splice.h"
#include "bench/bench_files.h"
#include "bench/heap_counter.h"
#include "bench/splice_benchmarks.h"
#include "tests/fake_platform/fake_platform.h"

namespace bench {
namespace {

struct SpliceCase {
    std::string input;
    std::string output;
    long long inputBytes;
    int expectedStatus;
    long long expectedOutputBytes;  // -1: no output is written
};

void spliceRun(benchmark::State& state, std::shared_ptr<const SpliceCase> c) {
    const std::vector<std::string> arguments{c->input, c->output, "/C"};

    // One run first, to check that it does what a run does, and to take its peak heap.
    // What an earlier run left in the line table would be freed inside this one.
    app::resetSplice();
    // The fake's record of every screen is the test's memory, not the program's.
    fake::reset();
    fake::keepTimeline(false);
    resetHeapPeak();
    const std::size_t heapBefore = heapInUse();
    const int status = app::run(arguments);
    const std::size_t peakHeap = heapPeak() - heapBefore;
    if (status != c->expectedStatus) {
        state.SkipWithError(("exit status " + std::to_string(status)).c_str());
        return;
    }
    if (c->expectedOutputBytes >= 0 && fileSize(c->output) != c->expectedOutputBytes) {
        state.SkipWithError("the output is not the spliced input");
        return;
    }
    const std::int64_t virtualUnits = fake::now();

    for (auto _ : state) {
        fake::reset();
        fake::keepTimeline(false);
        benchmark::DoNotOptimize(app::run(arguments));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * c->inputBytes);
    state.counters["peak_heap_MB"] = static_cast<double>(peakHeap) / (1024.0 * 1024.0);
    // The run's length on the virtual clock, in ticks: the waits the real program sleeps.
    state.counters["virtual_ticks"] = static_cast<double>(virtualUnits) / fake::unitsPerTick;
}

}  // namespace

void registerSpliceBenchmarks(const BenchDir& disk, const BenchDir* memory) {
    constexpr long long clearBytes = 4;
    constexpr long long lineEndBytes = 2;
    const std::string fullTable = fullTableInput();
    const std::string crLfLines = crLfLinesInput();
    const std::string overfull = overfullInput();

    struct Variant {
        const char* name;
        const BenchDir* dir;
        const std::string* bytes;
        int status;
        long long outputBytes;
    };
    const Variant variants[] = {
        {"fullTable/disk", &disk, &fullTable, 0, clearBytes + 5000LL * 255 + lineEndBytes},
        {"fullTable/tmpfs", memory, &fullTable, 0, clearBytes + 5000LL * 255 + lineEndBytes},
        {"crLfLines/disk", &disk, &crLfLines, 0, clearBytes + 5000LL * 254 + lineEndBytes},
        {"overfull/disk", &disk, &overfull, 1, -1},
    };
    for (const Variant& v : variants) {
        if (v.dir == nullptr || !v.dir->ok()) continue;
        const std::string stem = std::string(v.name).substr(0, std::string(v.name).find('/'));
        auto c = std::make_shared<SpliceCase>();
        c->input = v.dir->write(stem + ".ans", *v.bytes);
        c->output = v.dir->file(stem + "-out.ans");
        c->inputBytes = static_cast<long long>(v.bytes->size());
        c->expectedStatus = v.status;
        c->expectedOutputBytes = v.outputBytes;
        if (c->input.empty()) continue;
        benchmark::RegisterBenchmark((std::string("BM_SpliceLargest/") + v.name).c_str(),
                                     [c](benchmark::State& state) { spliceRun(state, c); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

}  // namespace bench
