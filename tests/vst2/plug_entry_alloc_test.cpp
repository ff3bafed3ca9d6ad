// The entry point under allocation failure: every allocation made while an
// instance is built fails in turn; main must return null each time and free
// what it had built (the address sanitizer's leak check sees the rest).
// The replaced allocator (replaced_allocator.cpp, every form of new and
// delete) serves the whole process, so this test has an executable of its
// own.
#include "support/replaced_allocator.h"
#include "vst2_test_support.h"

#include <atomic>
#include <cstdlib>

namespace {
// Allocations left before the failing one; negative when disarmed.
std::atomic<long> g_allocations_until_failure{-1};

VstIntPtr VSTCALLBACK silent_host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}
} // namespace

void* test_allocate(std::size_t size, std::size_t alignment) {
    if (g_allocations_until_failure.load() >= 0 && g_allocations_until_failure.fetch_sub(1) == 0) return nullptr;
    if (alignment == 0) return std::malloc(size);
    // aligned_alloc wants a multiple of the alignment.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void test_release(void* block) noexcept {
    std::free(block);
}

TEST(PlugEntry, AllocationFailureReturnsNull) {
    ASSERT_TRUE(dunmere_module().loaded()) << dunmere_module().error();
    const Vst2Module::Entry entry = dunmere_module().entry();
    int failures = 0;
    for (long k = 0;; ++k) {
        g_allocations_until_failure.store(k);
        AEffect* effect = entry(&silent_host);
        const bool failed = g_allocations_until_failure.exchange(-1) < 0;
        if (!failed) {
            // Every allocation went through: a working instance.
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->magic, kEffectMagic);
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
            break;
        }
        EXPECT_EQ(effect, nullptr) << "allocation " << k;
        ++failures;
        ASSERT_LT(k, 1000);
    }
    // The plug-in object, its editor, programs, engine and the engine's records.
    EXPECT_GE(failures, 5);
}
