// The benchmark program: makes the directories the file benchmarks need, one
// on disk and one in memory where the system has one, then runs everything.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/bench_files.h"
#include "bench/splice_benchmarks.h"

namespace {

// KORVANTI_BENCH_DIR names the disk directory; the system's temporary one otherwise.
std::string diskBase() {
    if (const char* named = std::getenv("KORVANTI_BENCH_DIR"); named != nullptr && *named != '\0') return named;
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : base.string();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bench::BenchDir disk(diskBase());
    std::unique_ptr<bench::BenchDir> memory;
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) memory = std::make_unique<bench::BenchDir>("/dev/shm");
    bench::registerSpliceBenchmarks(disk, memory.get());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
