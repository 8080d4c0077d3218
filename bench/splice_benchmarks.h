#pragma once
// The benchmarks that need files, registered once their directories exist.
#include "bench/bench_files.h"

namespace bench {

// disk: a directory on an ordinary file system, where the output's flush
// reaches the device; memory: one on tmpfs, or null when there is none.
void registerSpliceBenchmarks(const BenchDir& disk, const BenchDir* memory);

}  // namespace bench
