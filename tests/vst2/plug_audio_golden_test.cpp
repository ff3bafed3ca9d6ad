// A long session through the plug-in (parameter and program changes between
// blocks, odd block sizes, power and effect switching, a rate change) hashed
// bit for bit and held to the value recorded from the Linux Dunmere.so. The
// same test runs against the Windows DLL, so both give the same audio.
#include <gtest/gtest.h>

#include <vector>

#include "support/golden.h"
#include "tools/testhosts/vst2_test_host.h"

namespace {

constexpr uint64_t kSessionHash = 0x40d34dac23eb5ae2ull;

TEST(Vst2AudioGolden, SessionMatchesTheLinuxBuild) {
    Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    ASSERT_TRUE(module.loaded()) << module.error();
    Vst2TestHost host(module);
    ASSERT_NE(host.effect(), nullptr);
    host.start(44100.0f, 1024);
    Sequence seq{0x5eed0f5e55102ull};
    SessionHash session;
    std::vector<float> inL(1024), inR(1024), outL(1024), outR(1024);
    for (int block = 0; block < 400; ++block) {
        if (block == 200) {
            host.stop();
            host.dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
            host.dispatch(effMainsChanged, 0, 1);
            host.dispatch(effStartProcess);
        }
        const int n = 1 + seq.pick(700);
        for (int i = 0; i < n; ++i) {
            inL[i] = seq.uniform(-0.8f, 0.8f);
            inR[i] = seq.uniform(-0.8f, 0.8f);
        }
        for (int k = seq.pick(3); k > 0; --k) {
            const int id = seq.pick(9);
            if (id == 8)
                host.dispatch(effSetProgram, 0, seq.pick(8));
            else // effect and power go off rarely
                host.setParameter(id, id >= 6 ? (seq.pick(4) == 0 ? 0.0f : 1.0f) : seq.uniform(0.0f, 1.0f));
        }
        host.processStereo(inL.data(), inR.data(), outL.data(), outR.data(), n);
        session.add_block(inL.data(), outL.data(), outR.data(), n);
    }
    EXPECT_GT(session.changed, 50000);
    EXPECT_EQ(session.hash.h, kSessionHash) << std::hex << "session hash 0x" << session.hash.h;
}

} // namespace
