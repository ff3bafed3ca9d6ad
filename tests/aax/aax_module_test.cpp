// The AAX module as a host loads it (the Linux test module, or the Windows
// DLL under Wine): the module entry's life cycle, and a long session of audio
// hashed bit for bit and held to the value recorded from the Linux build, so
// both builds give the same audio for the same input, wherever the host
// places the engine's block.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AAX_Errors.h"
#include "aax/Dunmere_Defs.h"
#include "support/golden.h"
#include "tools/testhosts/aax_test_module.h"

#if defined(_WIN32) && defined(__i386__)
// Calls fn with `count` null arguments on the stack and returns how many bytes
// of them the callee took off: 4 per argument for __stdcall, 0 for __cdecl.
extern "C" int dunmere_bytes_popped_by_callee(const void* fn, int count);
asm(R"(
    .text
    .globl _dunmere_bytes_popped_by_callee
_dunmere_bytes_popped_by_callee:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    movl 12(%ebp), %ecx
    movl %esp, %esi
1:  testl %ecx, %ecx
    jz 2f
    pushl $0
    decl %ecx
    jmp 1b
2:  call *8(%ebp)
    movl %esp, %eax
    subl %esi, %eax
    movl 12(%ebp), %edi
    leal (%eax,%edi,4), %eax
    movl %esi, %esp
    popl %edi
    popl %esi
    popl %ebp
    ret
)");
#endif

namespace aax_test {
namespace {

constexpr uint64_t kSessionHash = 0x11eaeaf4b6d9f5a9ull;

class AaxModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module.Started()) << module.Error(); }
    Module module{DUNMERE_AAX_MODULE_PATH};
};

TEST_F(AaxModuleTest, RegistersBothEffectsOnceStarted) {
    Collection collection;
    ASSERT_EQ(module.Register(collection), AAX_SUCCESS);
    ASSERT_EQ(collection.effects.size(), 2u);
    EXPECT_NE(collection.Effect(kEffectID_DunmereMono), nullptr);
    EXPECT_NE(collection.Effect(kEffectID_DunmereStereo), nullptr);
    EXPECT_EQ(collection.manufacturerName, "Veltrane DSP");

    auto shutdown = module.Library().function<decltype(&ACFShutdown)>("ACFShutdown");
    auto startup = module.Library().function<decltype(&ACFStartup)>("ACFStartup");
    auto registerPlugin = module.Library().function<decltype(&ACFRegisterPlugin)>("ACFRegisterPlugin");
    EXPECT_EQ(registerPlugin(nullptr, nullptr), AAX_ERROR_NULL_OBJECT);
    ASSERT_EQ(shutdown(nullptr), ACF_OK);
    Collection unstarted;
    EXPECT_EQ(registerPlugin(nullptr, &unstarted), AAX_ERROR_NOT_INITIALIZED);
    EXPECT_TRUE(unstarted.effects.empty());
    ASSERT_EQ(startup(nullptr), ACF_OK);
}

#if defined(_WIN32) && defined(__i386__)
// A 32-bit Windows host calls the entry points as __stdcall: each one takes
// its own arguments off the stack.
TEST_F(AaxModuleTest, EntryPointsPopTheirArgumentsAsStdcall) {
    struct Entry {
        const char* name;
        int arguments;
    } entries[] = {{"ACFStartup", 1}, {"ACFShutdown", 1}, {"ACFRegisterPlugin", 2}, {"ACFCanUnloadNow", 1}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        const void* fn = module.Library().symbol(e.name);
        ASSERT_NE(fn, nullptr);
        EXPECT_EQ(dunmere_bytes_popped_by_callee(fn, e.arguments), 4 * e.arguments);
    }
}
#endif

TEST_F(AaxModuleTest, CannotUnloadWhileAnObjectOfItLives) {
    Collection collection;
    ASSERT_EQ(module.Register(collection), AAX_SUCCESS);
    EXPECT_EQ(module.CanUnloadNow(), ACF_OK);
    {
        Instance instance(*collection.Effect(kEffectID_DunmereStereo), 48000.0f);
        EXPECT_EQ(module.CanUnloadNow(), ACF_FALSE);
    }
    EXPECT_EQ(module.CanUnloadNow(), ACF_OK);
}

// The same session with the host's private block at each alignment a host
// may give it.
TEST_F(AaxModuleTest, SessionMatchesTheLinuxBuild) {
    Collection collection;
    ASSERT_EQ(module.Register(collection), AAX_SUCCESS);
    const char* ids[] = {"LFPeak", "LFFreq", "MidDip", "MidFreq",       "HFPeak",
                         "HFFreq", "EQIn",   "Power",  "MasterBypassID"};
    for (size_t privateOffset : {0, 4, 8, 12}) {
        SCOPED_TRACE(privateOffset);
        Sequence seq{0xaa5e55107ull};
        SessionHash session;
        std::vector<float> inL(1024), inR(1024), outL(1024), outR(1024);
        for (float rate : {44100.0f, 96000.0f}) {
            Instance instance(*collection.Effect(kEffectID_DunmereStereo), rate, {{"Power", 1.0}}, privateOffset);
            for (int block = 0; block < 200; ++block) {
                const int n = 1 + seq.pick(700);
                for (int i = 0; i < n; ++i) {
                    inL[i] = seq.uniform(-0.8f, 0.8f);
                    inR[i] = seq.uniform(-0.8f, 0.8f);
                }
                for (int k = seq.pick(3); k > 0; --k) {
                    const int p = seq.pick(9);
                    // The host's bypass goes on rarely and comes back soon.
                    const double v = p == 8 ? (seq.pick(4) == 0 ? 1.0 : 0.0) : seq.uniform(0.0f, 1.0f);
                    ASSERT_EQ(instance.Parameters().SetParameterNormalizedValue(ids[p], v), AAX_SUCCESS);
                }
                instance.Process({inL.data(), inR.data()}, {outL.data(), outR.data()}, n);
                session.add_block(inL.data(), outL.data(), outR.data(), n);
            }
        }
        EXPECT_GT(session.changed, 50000);
        EXPECT_EQ(session.hash.h, kSessionHash) << std::hex << "session hash 0x" << session.hash.h;
    }
}

} // namespace
} // namespace aax_test
