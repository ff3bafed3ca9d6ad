// Block-rate smoothing: the interpolation step, how long moves take, which
// blocks start ramps, and where the ramps end.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "clfx_probe.h"
#include "eq/CLFx.h"
#include "eq/CLFx_design.h"

namespace {

// Same band order as the probe's band indexes.
constexpr int kLf = 0, kMid = 1, kHf = 2;

// The interpolation moves the current value 10% of the way to the target, snaps to the target once
// that step is below 0.001, restarts from the target when the current value is not finite, and
// adds one to the counter whenever the value changes.
TEST(ParameterInterp, StepsSnapsAndCounts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float target, current, result;
        int moved;
    } cases[] = {
        {5.0f, 5.0f, 5.0f, 0},  // at the target: no move
        {10.0f, 0.0f, 1.0f, 1}, // 10 % of the distance
        {0.0f, 10.0f, 9.0f, 1},
        {1.0f, 0.995f, 1.0f, 1},             // step 0.0005 < 0.001: snap
        {1.0f, 0.989f, 0.989f + 0.0011f, 1}, // step 0.0011: no snap
        {2.0f, nan, 2.0f, 1},                // a non-finite current restarts at the target
        {2.0f, inf, 2.0f, 1},
        {2.0f, -inf, 2.0f, 1},
    };
    for (const auto& c : cases) {
        int moved = 0;
        const float r = CLFx::parameter_interp(c.target, c.current, &moved);
        EXPECT_FLOAT_EQ(r, c.result) << c.target << " from " << c.current;
        EXPECT_EQ(moved, c.moved) << c.target << " from " << c.current;
    }
    // The counter is added to, not set, so a caller can total moves across many calls.
    int moved = 3; // counts on from what it was
    CLFx::parameter_interp(1.0f, 0.0f, &moved);
    EXPECT_EQ(moved, 4);
}

// LF goes from its constructed 200 Hz toward 1000 Hz, one interpolation step per recalc, and
// reaches it exactly only on the 109th call, with Q on target then too.
TEST(Smoothing, LfFrequencyReaches1000HzExactlyAtThe109thBlock) {
    CLFx e;
    e.vq_init();
    e.vqs_lf_freq(4);
    const CLFxProbe p{e};
    for (int call = 1; call <= 109; ++call) {
        e.vq_recalc(64);
        if (call < 109) {
            ASSERT_NE(p.current_freq(kLf), 1000.0f) << call;
        }
    }
    EXPECT_EQ(p.current_freq(kLf), 1000.0f);
    EXPECT_EQ(p.current_q(kLf), p.target_q(kLf));
}

// After n steps 12·0.9ⁿ remains; the 68th step is 1.2·0.9⁶⁷ ≈ 0.00103, still above 0.001, and the
// 69th, ≈ 0.00093, snaps to 12. The limit of 1000 stops the loop if it never lands on 12 exactly.
TEST(Smoothing, GainFrom0To12DbSettlesAtThe69thStep) {
    float current = 0.0f;
    int calls = 0;
    while (current != 12.0f) {
        int moved = 0;
        current = CLFx::parameter_interp(12.0f, current, &moved);
        ++calls;
        ASSERT_LT(calls, 1000);
    }
    EXPECT_EQ(calls, 69);
}

// Right after init, a recalc with nothing changed must start no ramp and leave the active
// coefficients as they were.
TEST(Smoothing, SteadyBlocksStartNoRamp) {
    CLFx e;
    e.vqs_lf_peak(6.0f);
    e.vqs_mid_dip(3.0f);
    e.vq_init();
    const CLFxProbe p{e};
    const float b0 = p.filter(kLf).b0[0];
    e.vq_recalc(64);
    for (int band = 0; band < 3; ++band) EXPECT_EQ(p.filter(band).ramp_count, 0) << band;
    EXPECT_EQ(p.filter(kLf).b0[0], b0);

    // Only the band that moves ramps.
    e.vqs_hf_peak(4.0f);
    e.vq_recalc(32);
    EXPECT_EQ(p.filter(kLf).ramp_count, 0);
    EXPECT_EQ(p.filter(kMid).ramp_count, 0);
    // The moving HF band ramps over the whole 32-frame block.
    EXPECT_EQ(p.filter(kHf).ramp_count, 32);
}

// For block lengths 1, 17 and 64, each ramp must end with all four lanes holding the target
// coefficients bit for bit and the ramp count back at 0.
TEST(Smoothing, AfterABlockTheActiveCoefficientsEqualTheTargetsExactly) {
    for (int n : {1, 17, 64}) {
        CLFx e;
        e.vq_init();
        e.vqs_lf_freq(3);
        e.vqs_lf_peak(9.0f);
        e.vqs_mid_freq(7);
        e.vqs_mid_dip(6.0f);
        e.vqs_hf_freq(2);
        e.vqs_hf_peak(8.0f);
        const CLFxProbe p{e};
        float l, r;
        for (int block = 0; block < 5; ++block) {
            e.vq_recalc(n);
            for (int i = 0; i < n; ++i) e.vq_prc(0.3f, -0.2f, &l, &r);
            for (int band = 0; band < 3; ++band) {
                const biquad& bq = p.filter(band);
                EXPECT_EQ(bq.ramp_count, 0);
                for (int lane = 0; lane < 4; ++lane) {
                    EXPECT_EQ(bq.fa1[lane], bq.target_fa1) << n << " " << band;
                    EXPECT_EQ(bq.fa2[lane], bq.target_fa2) << n << " " << band;
                    EXPECT_EQ(bq.b0[lane], bq.target_b0) << n << " " << band;
                    EXPECT_EQ(bq.b1[lane], bq.target_b1) << n << " " << band;
                    EXPECT_EQ(bq.b2[lane], bq.target_b2) << n << " " << band;
                }
            }
        }
        // The targets are the design of the smoothed current values.
        const peak_coefficients lf =
            peak_design(p.current_freq(kLf), p.current_gain(kLf), p.current_q(kLf), 48000.0f, true);
        EXPECT_EQ(p.filter(kLf).target_b0, lf.b0);
        EXPECT_EQ(p.filter(kLf).target_fa1, lf.fa1);
    }
}

// One engine runs through all the values in turn, so each case starts from what the one before
// left; NaN is not above 0, so with it LF gets position −3.
TEST(Smoothing, OutOfRangeAmountsNeverLeaveABandAtNaN) {
    CLFx e;
    e.vq_init();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {50.0f, -20.0f, inf, -inf, nan, 1e30f};
    float l = 0.0f, r = 0.0f;
    for (float v : values) {
        e.vqs_lf_peak(v);
        e.vqs_mid_dip(v);
        e.vqs_hf_peak(v);
        e.vqs_lf_freq(static_cast<int>(v > 0 ? 7 : -3));
        for (int block = 0; block < 200; ++block) {
            e.vq_recalc(64);
            for (int i = 0; i < 64; ++i) e.vq_prc(0.5f, -0.5f, &l, &r);
        }
        const CLFxProbe p{e};
        for (int band = 0; band < 3; ++band) {
            // The band's gain, its b0 coefficient and the last outputs must all be finite after
            // 200 blocks.
            EXPECT_TRUE(std::isfinite(p.current_gain(band))) << v;
            EXPECT_TRUE(std::isfinite(p.filter(band).b0[0])) << v;
        }
        EXPECT_TRUE(std::isfinite(l) && std::isfinite(r)) << v;
    }
}

} // namespace
