// A long session through the plug-in (parameter changes at block starts, odd
// block sizes, host bypass, a rate change, a stop) hashed bit for bit and held
// to the value recorded from the Linux test bundle. The same test runs against
// the Windows DLL, so both builds give the same audio for the same input.
#include <gtest/gtest.h>

#include <vector>

#include "support/golden.h"
#include "tools/testhosts/vst3_test_host.h"

namespace vst3test {
namespace {

constexpr uint64_t kSessionHash = 0xab1b52abdd8183ebull;

void setup(IAudioProcessor* p, IComponent* c, double rate) {
    ProcessSetup s{kRealtime, kSample32, 1024, rate};
    ASSERT_EQ(p->setupProcessing(s), kResultOk);
    ASSERT_EQ(c->setActive(true), kResultOk);
    ASSERT_EQ(p->setProcessing(true), kResultOk);
}

TEST(Vst3AudioGolden, SessionMatchesTheLinuxBuild) {
    PluginPair plug;
    IAudioProcessor* p = plug.processor.get();
    setup(p, plug.component.get(), 44100.0);
    Sequence seq{0x5eed0f5e55107ull};
    SessionHash session;
    Audio audio(2, 2, 1024);
    std::vector<float>& inL = audio.in[0];
    std::vector<float>& inR = audio.in[1];
    const ParamID ids[] = {0, 1, 2, 3, 4, 5, 6, 7, 97};
    for (int block = 0; block < 400; ++block) {
        if (block == 200) {
            // Stopped, then restarted at another rate.
            ASSERT_EQ(p->setProcessing(false), kResultOk);
            ASSERT_EQ(plug.component->setActive(false), kResultOk);
            setup(p, plug.component.get(), 96000.0);
        }
        const int n = 1 + seq.pick(700);
        for (int i = 0; i < n; ++i) {
            inL[i] = seq.uniform(-0.8f, 0.8f);
            inR[i] = seq.uniform(-0.8f, 0.8f);
        }
        Ref<ParamChanges> changes(new ParamChanges);
        for (int k = seq.pick(3); k > 0; --k) {
            const ParamID id = ids[seq.pick(9)];
            // The host bypass goes on rarely and comes back soon.
            const double v = id == 97 ? (seq.pick(4) == 0 ? 1.0 : 0.0) : seq.uniform(0.0f, 1.0f);
            changes->add(id, {v});
        }
        ASSERT_EQ(audio.process(p, 0, n, changes.get()), kResultOk);
        session.add_block(inL.data(), audio.out[0].data(), audio.out[1].data(), n);
    }
    EXPECT_GT(session.changed, 50000);
    EXPECT_EQ(session.hash.h, kSessionHash) << std::hex << "session hash 0x" << session.hash.h;
}

} // namespace
} // namespace vst3test
