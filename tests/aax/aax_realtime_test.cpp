// The process callbacks run on the host's real-time thread: they must not
// allocate, not even while a value change redesigns the filters.
#include <gtest/gtest.h>

#include "Dunmere_Alg.h"
#include "aax/aax_fixture.h"
#include "support/allocation_counter.h"

namespace {

using aax_test::AaxHostTest;

TEST_F(AaxHostTest, ProcessCallbacksDoNotAllocate) {
    ASSERT_TRUE(allocation_counter_is_live());
    for (bool stereo : {false, true}) {
        SCOPED_TRACE(stereo ? "stereo" : "mono");
        auto instance = MakeInstance(stereo, 48000.0f, {{"Power", 1.0}, {"LFPeak", 0.2}});
        std::vector<float> left(512, 0.1f), right(512, -0.1f);
        std::vector<const float*> inputs = {left.data(), right.data()};
        std::vector<float*> outputs = {left.data(), right.data()};
        if (!stereo) {
            inputs.pop_back();
            outputs.pop_back();
        }
        instance->Process(inputs, outputs, 512); // the host sets the context up

        // New values in the packets: the next blocks redesign the filters.
        instance->Parameters().SetParameterNormalizedValue("LFPeak", 0.9);
        instance->Parameters().SetParameterNormalizedValue("MidFreq", 0.7);
        instance->Parameters().SetParameterNormalizedValue("EQIn", 0.0);
        instance->Parameters().GenerateCoefficients();

        SDunmere_Alg_Context* context[1] = {static_cast<SDunmere_Alg_Context*>(instance->Context())};
        const long before = test_allocation_count();
        for (int i = 0; i < 20; ++i) {
            if (stereo)
                Dunmere_AlgorithmProcessFunctionS(context, context + 1);
            else
                Dunmere_AlgorithmProcessFunctionM(context, context + 1);
        }
        EXPECT_EQ(test_allocation_count(), before);
    }
}

} // namespace
