// Shared set-up of the adapter tests: the registered effects and instances.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Dunmere_Defs.h"
#include "Dunmere_Describe.h"
#include "tools/testhosts/aax_test_host.h"

namespace aax_test {

// SetUp registers both effects into a new collection for each test, so every test starts from a
// fresh set of descriptors.
class AaxHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(GetEffectDescriptions(&collection), 0); }

    // MakeInstance picks the stereo or mono descriptor and builds an instance at the given sample
    // rate with the given starting parameter values.
    std::unique_ptr<Instance> MakeInstance(bool stereo, float sampleRate = 48000.0f,
                                           const std::vector<std::pair<std::string, double>>& initial = {}) {
        const EffectDescriptor* effect = collection.Effect(stereo ? kEffectID_DunmereStereo : kEffectID_DunmereMono);
        EXPECT_NE(effect, nullptr);
        return std::make_unique<Instance>(*effect, sampleRate, initial);
    }

    Collection collection;
};

} // namespace aax_test
