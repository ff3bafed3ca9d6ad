// The entry point under allocation failure: every allocation made while an
// instance is built fails in turn; main must return null each time and free
// what it had built (the address sanitizer's leak check sees the rest).
// The replaced operator new serves the whole process, so this test has an
// executable of its own.
#include "vst2_test_support.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Allocations left before the failing one; negative when disarmed.
std::atomic<long> g_allocations_until_failure{-1};

void* allocate(std::size_t size) {
    if (g_allocations_until_failure.load() >= 0 && g_allocations_until_failure.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

VstIntPtr VSTCALLBACK silent_host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}
} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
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
