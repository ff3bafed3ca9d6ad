/*
 * Routes every global new and delete form to test_allocate and test_release through two helpers.
 * The nothrow forms return the helper's null. The throwing forms turn that null into
 * std::bad_alloc. Forms without an alignment pass 0, which test_allocate reads as malloc's
 * alignment. Every delete drops its size, alignment and nothrow arguments, so a block goes back
 * the same way whichever form frees it.
 */
#include "support/replaced_allocator.h"

#include <new>

namespace {
// A request of 0 bytes asks for 1, since test_allocate takes no size of 0; new(0) still gets its
// own non-null block.
void* allocate_or_null(std::size_t size, std::size_t alignment) noexcept {
    return test_allocate(size ? size : 1, alignment);
}

// Only the throwing forms come here; null from the allocator becomes std::bad_alloc rather than a
// null pointer.
void* allocate_or_throw(std::size_t size, std::size_t alignment) {
    if (void* block = allocate_or_null(size, alignment)) return block;
    throw std::bad_alloc();
}
} // namespace

// The pairs are test_allocate/test_release throughout, which the compiler
// cannot see when it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return allocate_or_throw(size, 0);
}
void* operator new[](std::size_t size) {
    return allocate_or_throw(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_or_null(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_or_null(size, 0);
}
// The alignment goes through as its number: std::align_val_t{64} asks test_allocate for 64.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate_or_throw(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate_or_throw(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate_or_null(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate_or_null(size, static_cast<std::size_t>(alignment));
}

// Deleting null is allowed by the language, and test_release does nothing with it.
void operator delete(void* p) noexcept {
    test_release(p);
}
void operator delete[](void* p) noexcept {
    test_release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    test_release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    test_release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    test_release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    test_release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    test_release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    test_release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    test_release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    test_release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    test_release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    test_release(p);
}
