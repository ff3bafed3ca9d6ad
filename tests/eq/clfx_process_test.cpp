// The per-frame stages and what the path does with silence, DC and clears;
// the set-up calls; and the audio path's promise not to allocate.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "clfx_probe.h"
#include "eq/CLFx.h"
#include "eq/CLFx_stages.h"
#include "support/allocation_counter.h"
#include "support/nan_aware.h"

namespace {

using eq_stages::saturate_one;
using eq_stages::soft_clip_one;

// With limits of ±50, inputs inside pass unchanged; an overshoot d up to 1 becomes d − d³/3 (0.5 →
// 0.4583), and from d = 1 on the output holds at 50 + 2/3; infinities take that ceiling and NaN
// becomes 0.
TEST(Stages, SoftClip) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float in, out;
    } cases[] = {
        {50.0f, 50.0f},
        {-50.0f, -50.0f},
        {0.3f, 0.3f},
        {51.0f, 50.6666667f},
        {60.0f, 50.6666667f},
        {-51.0f, -50.6666667f},
        {-60.0f, -50.6666667f},
        {50.5f, 50.0f + (0.5f * 0.5f * 0.5f / -3.0f + 0.5f)},
        {-50.5f, -50.0f - (0.5f * 0.5f * 0.5f / -3.0f + 0.5f)},
        {inf, 50.6666667f},
        {-inf, -50.6666667f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(soft_clip_one(c.in, 50.0f, -50.0f), c.out) << c.in;
}

// Inputs below 1 in size map to x − x³/3, and at 1 or beyond to ±2/3, so the curve meets its
// ceiling with zero slope.
TEST(Stages, Saturation) {
    const struct {
        float in, out;
    } cases[] = {
        {1.0f, 0.6666667f}, {7.0f, 0.6666667f},           {-1.0f, -0.6666667f},           {-3.0f, -0.6666667f},
        {0.0f, 0.0f},       {0.5f, 0.5f - 0.125f / 3.0f}, {-0.5f, -0.5f + 0.125f / 3.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(saturate_one(c.in), c.out) << c.in;
    // 2/3 scaled by 24 comes out at exactly 16.0f.
    EXPECT_EQ(24.0f * saturate_one(1.0f), 16.0f);
    // A full-scale sample (1.0, scaled by 1/24) loses about 0.058 %.
    const float s = 1.0f / 24.0f;
    // For s = 1/24, 24·(s − s³/3) = 1 − 1/1728, a loss of about 0.000579.
    EXPECT_NEAR(1.0 - 24.0 * saturate_one(s), 0.00058, 0.00001);
}

// Sets all three bands to non-zero amounts and positions before vq_init; the returned pointer is
// the same engine and the tests ignore it.
CLFx* all_bands(CLFx& e, float fs = 48000.0f) {
    e.vq_srate(fs);
    e.vqs_lf_freq(2);
    e.vqs_lf_peak(8.0f);
    e.vqs_mid_freq(5);
    e.vqs_mid_dip(6.0f);
    e.vqs_hf_freq(1);
    e.vqs_hf_peak(9.0f);
    e.vq_init();
    return &e;
}

// The outputs start at 1.0, so a frame that wrote nothing would fail; the LF move from 8 to 2
// means ramps run during the silent second.
TEST(Path, SilenceInGivesExactZerosOut) {
    for (bool eq_in : {true, false}) {
        CLFx e;
        all_bands(e);
        e.vqs_eq_in_value(eq_in);
        e.vqs_lf_peak(2.0f); // a ramp under way changes nothing
        float l = 1.0f, r = 1.0f;
        for (int i = 0; i < 48000; ++i) {
            if (i % 64 == 0) e.vq_recalc(64);
            e.vq_prc(0.0f, 0.0f, &l, &r);
            ASSERT_EQ(l, 0.0f) << i;
            ASSERT_EQ(r, 0.0f) << i;
        }
    }
}

// One second of constant input at the default 48 kHz must fall below 1e-4 on both channels
// whichever way the EQ switch is set.
TEST(Path, DcIsRemovedWithTheEqInAndOut) {
    for (bool eq_in : {true, false}) {
        CLFx e;
        all_bands(e);
        e.vqs_eq_in_value(eq_in);
        float l = 0.0f, r = 0.0f;
        for (int i = 0; i < 48000; ++i) {
            if (i % 64 == 0) e.vq_recalc(64);
            e.vq_prc(0.5f, -0.25f, &l, &r);
        }
        EXPECT_LT(std::fabs(l), 1e-4f) << eq_in;
        EXPECT_LT(std::fabs(r), 1e-4f) << eq_in;
    }
}

// Peaks are taken only after frame 4800, 0.1 s at the default 48 kHz, so the onset and the
// filter's settling are left out.
TEST(Path, EqInChangesTheSignalAndEqOutOnlySaturatesIt) {
    // A 1 kHz tone in both channels through LF at 1 kHz, +12 dB, against the
    // EQ-out path; the peak is taken over both.
    float peak_in = 0.0f, peak_out = 0.0f;
    for (bool eq_in : {true, false}) {
        CLFx e;
        e.vqs_lf_freq(4);
        e.vqs_lf_peak(10.0f);
        e.vqs_eq_in_value(eq_in);
        e.vq_init();
        float peak = 0.0f, l, r;
        for (int i = 0; i < 9600; ++i) {
            if (i % 64 == 0) e.vq_recalc(64);
            const float x = 0.1f * std::sin(2.0f * 3.14159265f * 1000.0f * i / 48000.0f);
            e.vq_prc(x, x, &l, &r);
            if (i > 4800) peak = max_keeping_nan(peak, max_keeping_nan(std::fabs(l), std::fabs(r)));
        }
        (eq_in ? peak_in : peak_out) = peak;
    }
    // The measured boost is about 12.37 dB, within 0.1.
    EXPECT_NEAR(20.0 * std::log10(peak_in / peak_out), 12.37, 0.1);
    // At 0.1 amplitude the EQ-out path must keep the tone within 0.001 of its input level.
    EXPECT_NEAR(peak_out, 0.1f, 0.001f);
}

// Both engines are cleared and fed the same frames, so any signal memory left in the used one
// would show as a bit difference in the first 64 frames.
TEST(Path, AfterClearTheNextFrameDependsOnlyOnTheNewInput) {
    CLFx used, fresh;
    all_bands(used);
    all_bands(fresh);
    float l, r;
    for (int i = 0; i < 5000; ++i) {
        if (i % 64 == 0) used.vq_recalc(64);
        used.vq_prc(std::sin(0.01f * i), std::cos(0.03f * i), &l, &r);
    }
    used.vq_clear();
    fresh.vq_clear();
    float fl, fr;
    used.vq_recalc(64);
    fresh.vq_recalc(64);
    for (int i = 0; i < 64; ++i) {
        used.vq_prc(0.7f, -0.4f, &l, &r);
        fresh.vq_prc(0.7f, -0.4f, &fl, &fr);
        ASSERT_EQ(l, fl);
        ASSERT_EQ(r, fr);
    }
}

// Zero, negative, NaN and infinite rates each leave the last good rate, 44100, in place.
TEST(Setup, SampleRateMustBeFiniteAndPositive) {
    CLFx e;
    const CLFxProbe p{e};
    e.vq_srate(44100.0f);
    for (float bad :
         {0.0f, -48000.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        e.vq_srate(bad);
        EXPECT_EQ(p.sample_rate(), 44100.0f) << bad;
    }
    e.vq_srate(96000.0f);
    EXPECT_EQ(p.sample_rate(), 96000.0f);
    e.vq_init();
    // The DC blocker's pole is 1 − 95/fs formed in float and then widened, about 0.99901 at 96
    // kHz.
    EXPECT_EQ(p.dc().r[0], static_cast<double>(1.0f - 95.0f / 96000.0f));
}

// Clear must zero the signal memory (filter y1, DC-blocker y1) while the amount, the target gain
// and the active coefficient b0 stay as set.
TEST(Setup, ClearKeepsSettingsAndTargets) {
    CLFx e;
    all_bands(e);
    const CLFxProbe p{e};
    const float gain = p.target_gain(0), b0 = p.filter(0).b0[0];
    e.vq_clear();
    EXPECT_EQ(p.lf_peak(), 8.0f);
    EXPECT_EQ(p.target_gain(0), gain);
    EXPECT_EQ(p.filter(0).b0[0], b0);
    EXPECT_EQ(p.filter(0).y1[0], 0.0f);
    EXPECT_EQ(p.dc().y1[1], 0.0);
}

// Defaults: 48 kHz, both switches on, all four fades settled at 1, and target frequencies of 200,
// 200 and 1500 Hz.
TEST(Setup, ConstructedEngineIsReady) {
    CLFx e;
    const CLFxProbe p{e};
    EXPECT_EQ(p.sample_rate(), 48000.0f);
    EXPECT_TRUE(p.eq_in_state());
    EXPECT_TRUE(p.power_state());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(p.fade(i).settled);
        EXPECT_EQ(p.fade(i).current, 1.0f);
    }
    EXPECT_EQ(p.target_freq(0), 200.0f);
    EXPECT_EQ(p.target_freq(1), 200.0f);
    EXPECT_EQ(p.target_freq(2), 1500.0f);
}

// Settings change every 50 blocks; the EQ switch goes off at blocks 0, 100, 200 and 300 and power
// at 0, 150 and 300, so both fade ways run while allocations are counted.
TEST(AudioThread, ProcessingAllocatesNothing) {
    CLFx e;
    all_bands(e);
    float l, r;
    // Without a live counter the count could not change, and the check below would pass without
    // testing anything.
    ASSERT_TRUE(allocation_counter_is_live());
    const long before = test_allocation_count();
    for (int block = 0; block < 400; ++block) {
        if (block % 50 == 0) {
            e.vqs_lf_freq(block % 5);
            e.vqs_mid_dip(static_cast<float>(block % 10));
            e.vqs_eq_in_value(block % 100 != 0);
            e.vqs_power_on_value(block % 150 != 0);
        }
        e.vq_recalc(64);
        for (int i = 0; i < 64; ++i) e.vq_prc(std::sin(0.02f * i), 0.5f, &l, &r);
    }
    EXPECT_EQ(test_allocation_count(), before);
}

} // namespace
