// Replaces the global allocator of the test executable to count allocations.
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
} // namespace

long test_allocation_count() {
    return g_allocations.load(std::memory_order_relaxed);
}

bool allocation_counter_is_live() {
    const long before = test_allocation_count();
    void* probe = ::operator new(4);
    const bool counted = test_allocation_count() > before;
    ::operator delete(probe);
    return counted;
}

// The pair is malloc/free throughout, which the compiler cannot see when it
// inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
