// The counter replaces every form of the global new and delete: each form is
// counted and gives the counter's placement, and each block goes back to the
// allocator that gave it. A form left out is served by the C++ library or,
// under ASan, by the sanitizer, whose block the counter's delete then takes
// (a heap-buffer-overflow or an alloc-dealloc-mismatch report).
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kSize = 24;
constexpr std::align_val_t kAlignment{64};

struct Form {
    const char* name;
    void* (*allocate)();
    void (*release)(void*);
    std::size_t offset, boundary; // the counter's placement: offset past a multiple of boundary
};

const Form kForms[] = {
    {"new, delete", [] { return ::operator new(kSize); }, [](void* p) { ::operator delete(p); }, 8, 16},
    {"new, sized delete", [] { return ::operator new(kSize); }, [](void* p) { ::operator delete(p, kSize); }, 8, 16},
    {"new[], delete[]", [] { return ::operator new[](kSize); }, [](void* p) { ::operator delete[](p); }, 8, 16},
    {"new[], sized delete[]", [] { return ::operator new[](kSize); }, [](void* p) { ::operator delete[](p, kSize); }, 8,
     16},
    {"nothrow new, delete", [] { return ::operator new(kSize, std::nothrow); }, [](void* p) { ::operator delete(p); },
     8, 16},
    {"nothrow new, nothrow delete", [] { return ::operator new(kSize, std::nothrow); },
     [](void* p) { ::operator delete(p, std::nothrow); }, 8, 16},
    {"nothrow new[], delete[]", [] { return ::operator new[](kSize, std::nothrow); },
     [](void* p) { ::operator delete[](p); }, 8, 16},
    {"nothrow new[], nothrow delete[]", [] { return ::operator new[](kSize, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::nothrow); }, 8, 16},
    {"aligned new, aligned delete", [] { return ::operator new(kSize, kAlignment); },
     [](void* p) { ::operator delete(p, kAlignment); }, 64, 128},
    {"aligned new, sized aligned delete", [] { return ::operator new(kSize, kAlignment); },
     [](void* p) { ::operator delete(p, kSize, kAlignment); }, 64, 128},
    {"aligned new[], aligned delete[]", [] { return ::operator new[](kSize, kAlignment); },
     [](void* p) { ::operator delete[](p, kAlignment); }, 64, 128},
    {"aligned new[], sized aligned delete[]", [] { return ::operator new[](kSize, kAlignment); },
     [](void* p) { ::operator delete[](p, kSize, kAlignment); }, 64, 128},
    {"aligned nothrow new, aligned nothrow delete", [] { return ::operator new(kSize, kAlignment, std::nothrow); },
     [](void* p) { ::operator delete(p, kAlignment, std::nothrow); }, 64, 128},
    {"aligned nothrow new[], aligned nothrow delete[]",
     [] { return ::operator new[](kSize, kAlignment, std::nothrow); },
     [](void* p) { ::operator delete[](p, kAlignment, std::nothrow); }, 64, 128},
};

TEST(AllocationCounter, CountsEveryFormOfNewAndTakesEachBlockBack) {
    for (const Form& form : kForms) {
        const long before = test_allocation_count();
        void* block = form.allocate();
        EXPECT_EQ(test_allocation_count(), before + 1) << form.name;
        ASSERT_NE(block, nullptr) << form.name;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % form.boundary, form.offset) << form.name;
        form.release(block);
    }
}

} // namespace
