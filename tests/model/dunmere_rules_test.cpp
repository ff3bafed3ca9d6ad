// The EQ-in and power rules of each binding.
#include <gtest/gtest.h>

#include <cmath>

#include "model/dunmere_rules.h"

namespace {

TEST(DunmereRules, EqInPerBinding) {
    struct Case {
        const DunmereBinding* binding;
        float effect, host;
        bool eq_in;
    } const cases[] = {
        // VST2: effect x host enable > 0.5.
        {&kDunmereVst2Binding, 1.0f, 1.0f, true},
        {&kDunmereVst2Binding, 0.5f, 1.0f, false},
        {&kDunmereVst2Binding, 1.0f, 0.0f, false},
        {&kDunmereVst2Binding, 0.8f, 0.7f, true},
        // VST3: clamp(Bypass) x (1 - clamp(HostBypass)) > 0.5.
        {&kDunmereVst3Binding, 1.0f, 1.0f, false},
        {&kDunmereVst3Binding, 0.6f, 0.0f, true},
        {&kDunmereVst3Binding, 1.0f, 0.4f, true},
        {&kDunmereVst3Binding, 1.0f, 0.5f, false},
        {&kDunmereVst3Binding, 2.0f, -1.0f, true}, // clamped to 1 x (1 - 0)
        // AAX: no master bypass and EQIn >= 0.5.
        {&kDunmereAaxBinding, 0.5f, 0.0f, true},
        {&kDunmereAaxBinding, 0.49f, 0.0f, false},
        {&kDunmereAaxBinding, 1.0f, 1.0f, false},
        {&kDunmereAaxBinding, NAN, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dunmere_eq_in(*c.binding, c.effect, c.host), c.eq_in) << c.effect << " " << c.host;
}

TEST(DunmereRules, PowerAndStartValues) {
    // Power needs a value strictly above 0.5; NaN compares false and so reads as off.
    EXPECT_FALSE(dunmere_power_on(0.5f));
    EXPECT_TRUE(dunmere_power_on(0.51f));
    EXPECT_FALSE(dunmere_power_on(NAN));

    EXPECT_EQ(kDunmereVst2Binding.start[kDunmereInputPower], 1.0f);
    EXPECT_EQ(kDunmereVst2MacBinding.start[kDunmereInputPower], 0.0f);
    EXPECT_EQ(kDunmereVst3Binding.start[kDunmereInputPower], 1.0f);
    EXPECT_EQ(kDunmereAaxBinding.start[kDunmereInputPower], 0.0f);
    // The start values of each of these bindings put the EQ in and every band amount and frequency
    // at 0.
    for (const DunmereBinding* b : {&kDunmereVst2Binding, &kDunmereVst3Binding, &kDunmereAaxBinding}) {
        EXPECT_TRUE(dunmere_eq_in(*b, b->start[kDunmereInputEffect], b->start[kDunmereInputHostSwitch]));
        for (int p = kDunmereParamLFPeak; p <= kDunmereParamHFFreq; ++p) EXPECT_EQ(b->start[p], 0.0f);
    }

    // The VST2 descriptors differ in vendor version by platform, and the macOS one points at the
    // macOS binding, whose power starts off.
    EXPECT_EQ(kDunmereVst2Linux.vendor_version, 2011);
    EXPECT_EQ(kDunmereVst2Windows.vendor_version, 2010);
    EXPECT_STREQ(kDunmereVst2Mac.product, "Stereo Mid Range EQ");
    EXPECT_EQ(kDunmereVst2Mac.binding, &kDunmereVst2MacBinding);
}

} // namespace
