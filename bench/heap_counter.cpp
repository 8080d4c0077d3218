/*
 * Replaces this binary's global operator new and delete with versions over malloc and free that
 * keep a running total of usable bytes and the highest total reached. Both directions count a
 * block by its usable size, so freeing it takes off exactly what allocating it added. To measure a
 * piece of work, reset the peak, note the bytes in use, run the work, and subtract.
 */
#include "bench/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace bench {
namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t size) {
    // malloc may return null for zero bytes, which would look like a failure here, so one byte is
    // asked for instead.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    // The usable size is what the block really holds, and what delete gives back.
    const std::size_t now = inUse.fetch_add(::malloc_usable_size(block), std::memory_order_relaxed) +
                            ::malloc_usable_size(block);
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this total is stored or another thread
    // has stored one as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return block;
}

void give(void* block) {
    if (block == nullptr) return;
    // The size has to be read before the block is freed.
    inUse.fetch_sub(::malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

std::size_t heapInUse() { return inUse.load(std::memory_order_relaxed); }
std::size_t heapPeak() { return peak.load(std::memory_order_relaxed); }
void resetHeapPeak() { peak.store(inUse.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace bench

// Aligned forms are left to the library: nothing measured here asks for them.
void* operator new(std::size_t size) { return bench::take(size); }
void* operator new[](std::size_t size) { return bench::take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    try {
        return bench::take(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { bench::give(block); }
void operator delete[](void* block) noexcept { bench::give(block); }
void operator delete(void* block, std::size_t) noexcept { bench::give(block); }
void operator delete[](void* block, std::size_t) noexcept { bench::give(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { bench::give(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { bench::give(block); }
