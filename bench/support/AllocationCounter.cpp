#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

} // namespace

long bench::allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

long bench::heapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Small blocks live in the arenas; large ones are mapped on their own.
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// Every heap allocation in the process, the engine's included, passes through here. All of these stay out of line:
// inlined, they make the compiler believe malloc and delete are being mixed.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
