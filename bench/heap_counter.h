#pragma once
// Heap bytes in use, counted by this binary's operator new and delete, so a
// benchmark can say how much memory a run holds at its peak.
#include <cstddef>

namespace bench {

std::size_t heapInUse();
std::size_t heapPeak();
// The peak starts again from the bytes in use now.
void resetHeapPeak();

}  // namespace bench
