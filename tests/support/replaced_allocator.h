// Replaces every global operator new and delete of a test executable that
// links replaced_allocator.cpp: plain and array, throwing and nothrow, with and
// without an alignment, and each delete with and without a size. All of them
// go to the two functions below, which that executable defines once, so no
// block is ever taken back by another allocator than the one that gave it (a
// sanitizer's own operator new left in place would meet our delete).
#pragma once

#include <cstddef>

// A block of at least `size` bytes (never 0), aligned to `alignment`, or to
// what malloc gives when `alignment` is 0 (the forms without one); null when
// the allocation fails (the throwing forms then throw std::bad_alloc).
void* test_allocate(std::size_t size, std::size_t alignment);

// Takes back a block of test_allocate; null does nothing.
void test_release(void* block) noexcept;
