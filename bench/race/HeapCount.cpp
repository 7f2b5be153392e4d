// Counts every heap allocation of the benchmark. Its own translation unit, so the replaced operators are
// never inlined next to a caller's `new` (g++ then takes their malloc/free for a mismatched pair).
#include "HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace game::bench {

long HeapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace game::bench
