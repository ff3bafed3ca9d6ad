// Replaces the global allocator of the test executable (through
// replaced_allocator.cpp, every form of new and delete): it counts every
// allocation, and it gives each block no more alignment than it must, the way
// the 32-bit Windows C runtime's heap does. A plain block sits 8 bytes past a
// 16-byte boundary; an aligned one of alignment a sits a bytes past a
// multiple of 2a. Code that counts on more alignment than it asked for fails
// here on every platform, not only in a 32-bit Windows host.
#include "support/allocation_counter.h"
#include "support/replaced_allocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};

// The block at offset past a multiple of boundary, with the pointer malloc
// gave stored just before it for the release; null when malloc fails.
void* place(std::size_t size, std::size_t boundary, std::size_t offset) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t room = sizeof(void*) + boundary + offset;
    void* raw = std::malloc(size + room);
    if (!raw) return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    const std::uintptr_t block = (start + boundary - 1) / boundary * boundary + offset;
    static_cast<void**>(reinterpret_cast<void*>(block))[-1] = raw;
    return reinterpret_cast<void*>(block);
}
} // namespace

void* test_allocate(std::size_t size, std::size_t alignment) {
    if (alignment == 0) return place(size, 16, 8);
    const std::size_t a = alignment < sizeof(void*) ? sizeof(void*) : alignment;
    return place(size, 2 * a, a);
}

void test_release(void* block) noexcept {
    if (block) std::free(static_cast<void**>(block)[-1]);
}

long test_allocation_count() {
    return g_allocations.load(std::memory_order_relaxed);
}

bool allocation_counter_is_live() {
    const long before = test_allocation_count();
    void* probe = ::operator new(4);
    void* aligned_probe = ::operator new(4, std::align_val_t(16));
    const bool counted = test_allocation_count() == before + 2;
    ::operator delete(aligned_probe, std::align_val_t(16));
    ::operator delete(probe);
    return counted;
}
