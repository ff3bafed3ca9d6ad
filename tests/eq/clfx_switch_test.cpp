// The EQ-in and power switches: fade lengths, changes of both switches in one
// block, reversals mid-fade, redesign on return, and the power-off bypass.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "clfx_probe.h"
#include "eq/CLFx.h"
#include "eq/CLFx_design.h"
#include "support/nan_aware.h"

namespace {

constexpr float kFs = 48000.0f;

// Raw bits let the comparisons tell NaN payloads and the sign of zero apart, which float ==
// cannot.
uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Runs whole 64-frame blocks of a steady tone; returns the frames run.
long run_ms(CLFx& e, double ms, float* last_l = nullptr, float* last_r = nullptr) {
    // Rounds up to whole 64-frame blocks, each after a vq_recalc(64). Example: 20 ms at 48 kHz is
    // 960 frames, exactly 15 blocks, while 1 ms still runs a full block of 64.
    const long frames = static_cast<long>(ms * kFs / 1000.0);
    float l = 0.0f, r = 0.0f;
    long done = 0;
    while (done < frames) {
        e.vq_recalc(64);
        for (int i = 0; i < 64; ++i, ++done) e.vq_prc(0.25f, -0.25f, &l, &r);
    }
    if (last_l) *last_l = l;
    if (last_r) *last_r = r;
    return done;
}

// Frames until both fades of a switch (0 = EQ-in, 2 = power) settle.
double settle_ms(CLFx& e, int first_fade) {
    // Counts single frames until both channel fades of the switch have settled, so the result
    // resolves one frame rather than one block.
    const CLFxProbe p{e};
    float l, r;
    long frames = 0;
    // The first recalc picks up the caller's switch change; after that one runs every 64 frames,
    // as in run_ms.
    e.vq_recalc(64);
    while (!(p.fade(first_fade).settled && p.fade(first_fade + 1).settled)) {
        if (frames % 64 == 0 && frames > 0) e.vq_recalc(64);
        e.vq_prc(0.25f, -0.25f, &l, &r);
        ++frames;
        // Stops after ten seconds, far outside every expected range.
        if (frames > 10 * static_cast<long>(kFs)) break;
    }
    return frames * 1000.0 / kFs;
}

// The sample rate and band parameters are set before vq_init; the same engine is returned.
CLFx* boosted(CLFx& e) {
    e.vq_srate(kFs);
    e.vqs_lf_peak(10.0f);
    e.vqs_mid_dip(10.0f);
    e.vqs_hf_peak(10.0f);
    e.vq_init();
    return &e;
}

TEST(Fades, LengthsFollowTheRates) {
    struct {
        bool eq_switch;
        bool on_after;
        double ms_lo, ms_hi;
    } cases[] = {
        {true, false, 48.0, 52.0},     // EQ out: about 50 ms
        {true, true, 48.0, 52.0},      // EQ back in: about 50 ms
        {false, false, 245.0, 255.0},  // power off: about 0.25 s
        {false, true, 1480.0, 1520.0}, // power on: about 1.5 s
    };
    for (const auto& c : cases) {
        CLFx e;
        boosted(e);
        // A fade up is measured only from a settled 0, so the switch goes off first; 2 s outlasts
        // the longest fade down, 0.25 s.
        if (c.on_after) { // start from fully off
            if (c.eq_switch)
                e.vqs_eq_in_value(false);
            else
                e.vqs_power_on_value(false);
            run_ms(e, 2000.0);
        }
        if (c.eq_switch)
            e.vqs_eq_in_value(c.on_after);
        else
            e.vqs_power_on_value(c.on_after);
        // Fades 0 and 1 belong to EQ-in and fades 2 and 3 to power; the bounds allow a few percent
        // around 50 ms, 250 ms and 1.5 s.
        const double ms = settle_ms(e, c.eq_switch ? 0 : 2);
        EXPECT_GE(ms, c.ms_lo) << c.eq_switch << c.on_after;
        EXPECT_LE(ms, c.ms_hi) << c.eq_switch << c.on_after;
        const CLFxProbe p{e};
        // Settling snaps onto the target exactly, so the value compares equal to 0 or 1.
        EXPECT_EQ(p.fade(c.eq_switch ? 0 : 2).current, c.on_after ? 1.0f : 0.0f);
    }
}

TEST(Fades, RatesAreThreeOverTheFadeTime) {
    CLFx e;
    e.vq_srate(44100.0f);
    e.vq_init();
    const CLFxProbe p{e};
    // Each rate is 3/(fade time × sample rate), e.g. 3/2205 per frame for 50 ms at 44.1 kHz,
    // written in the same order so the floats match bit for bit. EQ fades use one rate both ways;
    // power fades rise over 1.5 s and fall over 0.25 s.
    EXPECT_EQ(p.fade(0).rate_up, 3.0f * (1.0f / (0.05f * 44100.0f)));
    EXPECT_EQ(p.fade(1).rate_down, 3.0f * (1.0f / (0.05f * 44100.0f)));
    EXPECT_EQ(p.fade(2).rate_up, 3.0f * (1.0f / (1.5f * 44100.0f)));
    EXPECT_EQ(p.fade(3).rate_down, 3.0f * (1.0f / (0.25f * 44100.0f)));
}

// Both switches change in the same block: each one starts its own fade, also
// when the other one comes back from fully off and redesigns the filters.
TEST(Switches, BothChangesInOneBlockStartBothFades) {
    // Three cases flip both switches and two flip only one; the unchanged switch's fades must stay
    // settled.
    const struct {
        bool eq_before, power_before, eq_after, power_after;
    } cases[] = {
        {false, false, true, true},  {false, true, true, false},  {true, false, false, true},
        {false, false, true, false}, {false, false, false, true},
    };
    for (const auto& c : cases) {
        CLFx e;
        boosted(e);
        e.vqs_eq_in_value(c.eq_before);
        e.vqs_power_on_value(c.power_before);
        // 400 ms outlasts the 50 ms EQ fades and the 0.25 s power-off fade.
        run_ms(e, 400.0);
        const CLFxProbe p{e};
        ASSERT_TRUE(p.fade(0).settled && p.fade(2).settled);

        e.vqs_eq_in_value(c.eq_after);
        e.vqs_power_on_value(c.power_after);
        // One recalc handles both changes: a fade is unsettled exactly when its switch changed.
        e.vq_recalc(64);
        EXPECT_EQ(p.eq_in_state(), c.eq_after);
        EXPECT_EQ(p.power_state(), c.power_after);
        for (int i = 0; i < 4; ++i) {
            const bool after = i < 2 ? c.eq_after : c.power_after;
            const bool before = i < 2 ? c.eq_before : c.power_before;
            EXPECT_EQ(p.fade(i).target, after ? 1.0f : 0.0f) << "fade " << i;
            EXPECT_EQ(p.fade(i).settled, after == before) << "fade " << i;
        }

        // In the end the audio follows what the switches show.
        float l, r;
        // 2 s covers the 1.5 s power-on fade. With power off, the output must equal the input
        // exactly.
        run_ms(e, 2000.0, &l, &r);
        if (c.power_after) {
            EXPECT_TRUE(finite_and_changed(l, 0.25f)) << l;
            EXPECT_TRUE(finite_and_changed(r, -0.25f)) << r;
        } else {
            EXPECT_EQ(l, 0.25f);
            EXPECT_EQ(r, -0.25f);
        }
    }
}

TEST(Switches, EqToggleWithinTheFadeReversesWithoutRedesign) {
    CLFx e;
    boosted(e);
    // 20 ms into the 50 ms fade out leaves the EQ fade between its ends, which the ASSERTs
    // confirm.
    run_ms(e, 20.0);
    e.vqs_eq_in_value(false);
    run_ms(e, 20.0); // part of the way down
    const CLFxProbe p{e};
    const float current = p.fade(0).current;
    ASSERT_GT(current, 0.05f);
    ASSERT_LT(current, 0.99f);
    const double dc_y1 = p.dc().y1[0];
    const float b0 = p.filter(0).b0[0];
    const float x1 = p.filter(0).x1[0];

    // Reversing mid-fade only retargets the fade; its current value, the DC blocker and the
    // filters stay as they were.
    e.vqs_eq_in_value(true);
    e.vq_recalc(64);
    EXPECT_EQ(p.fade(0).current, current);
    EXPECT_EQ(p.fade(0).target, 1.0f);
    EXPECT_FALSE(p.fade(0).settled);
    EXPECT_EQ(p.dc().y1[0], dc_y1); // nothing was re-initialised
    EXPECT_EQ(p.filter(0).b0[0], b0);
    EXPECT_EQ(p.filter(0).x1[0], x1);

    float l, r;
    e.vq_prc(0.25f, -0.25f, &l, &r);
    // One frame later the fade is already rising from where it stopped.
    EXPECT_GT(p.fade(0).current, current);
}

TEST(Switches, EqBackFromFullyOutDesignsTheTargetsAtOnce) {
    CLFx e;
    boosted(e);
    e.vqs_eq_in_value(false);
    // 100 ms is twice the EQ-out fade, so the EQ is fully out before the parameters change.
    run_ms(e, 100.0);
    // Changes made while out are not smoothed in afterwards.
    e.vqs_lf_freq(4);
    e.vqs_lf_peak(2.0f);
    e.vqs_eq_in_value(true);
    // A return from fully out designs straight from the targets: no smoothing, no ramp, and the
    // coefficients of a direct peak_design. Setting 4 is expected to give 1000.
    e.vq_recalc(64);
    const CLFxProbe p{e};
    EXPECT_EQ(p.current_freq(0), 1000.0f);
    EXPECT_EQ(p.current_gain(0), p.target_gain(0));
    EXPECT_EQ(p.filter(0).ramp_count, 0);
    const peak_coefficients c = peak_design(1000.0f, p.target_gain(0), p.target_q(0), kFs, true);
    EXPECT_EQ(p.filter(0).b0[0], c.b0);
    EXPECT_EQ(p.filter(0).fa1[1], c.fa1);
}

TEST(Switches, EqOutFreezesTheFilters) {
    CLFx e;
    boosted(e);
    e.vqs_eq_in_value(false);
    run_ms(e, 100.0);
    e.vqs_hf_freq(3); // starts a ramp that must wait
    e.vq_recalc(64);
    const CLFxProbe p{e};
    // Filter 2 is copied as bytes after the recalc; 64 frames later it must be identical, ramp
    // count included.
    const biquad before = p.filter(2);
    float l, r;
    for (int i = 0; i < 64; ++i) e.vq_prc(0.5f, 0.5f, &l, &r);
    EXPECT_EQ(std::memcmp(&before, &p.filter(2), sizeof before), 0);
    EXPECT_EQ(p.filter(2).ramp_count, 64);
}

TEST(PowerOff, OutputsAreTheFlushedInputsBitForBit) {
    CLFx e;
    boosted(e);
    e.vqs_power_on_value(false);
    // 400 ms outlasts the 0.25 s power-off fade.
    run_ms(e, 400.0);
    float payload_nan;
    const uint32_t nan_bits = 0x7fc12345u;
    std::memcpy(&payload_nan, &nan_bits, sizeof payload_nan);
    const float inf = std::numeric_limits<float>::infinity();
    // NaNs keep their payload and sign, and infinities and large values pass. Magnitudes below
    // 1e-32, including -0.0 and the subnormal -1e-40, come out as +0, while 1e-31 passes.
    const struct {
        float in, out;
    } cases[] = {
        {payload_nan, payload_nan},
        {-payload_nan, -payload_nan},
        {inf, inf},
        {-inf, -inf},
        {123.456f, 123.456f},
        {1e30f, 1e30f},
        {-0.75f, -0.75f},
        {1e-33f, 0.0f},
        {-1e-40f, 0.0f},
        {-0.0f, 0.0f}, // below 1e-32: flushed
        {1e-31f, 1e-31f},
    };
    const CLFxProbe p{e};
    const biquad filter_before = p.filter(1);
    for (const auto& c : cases) {
        float l, r;
        // Each frame is a block of one.
        e.vq_recalc(1);
        e.vq_prc(c.in, -c.in, &l, &r);
        EXPECT_EQ(bits(l), bits(c.out)) << c.in;
        // The right channel gets the negated input; where the result is flushed, it is +0 rather
        // than -0.
        EXPECT_EQ(bits(r), bits(c.out == 0.0f ? 0.0f : -c.out)) << c.in;
    }
    // The bypass never touches filter 1.
    EXPECT_EQ(std::memcmp(&filter_before, &p.filter(1), sizeof filter_before), 0);
}

TEST(PowerOff, DelegateEngineStartsOffAndPowersUp) {
    // The engine lives in an aligned raw buffer; vq_delegate_ctor follows placement new and
    // creates the records that records_present reports.
    alignas(CLFx) unsigned char block[sizeof(CLFx)];
    CLFx* e = new (block) CLFx(); // the host constructs its block first
    e->vq_delegate_ctor();
    e->vq_srate(kFs);
    e->vqs_lf_peak(10.0f);
    e->vq_init();
    const CLFxProbe p{*e};
    EXPECT_TRUE(p.records_present());
    // Set up this way, the engine starts with power off and EQ in, so 0.3 and the NaN pass through
    // unchanged.
    EXPECT_FALSE(p.power_state());
    EXPECT_TRUE(p.eq_in_state());
    float l, r;
    e->vq_recalc(64);
    e->vq_prc(0.3f, std::numeric_limits<float>::quiet_NaN(), &l, &r);
    EXPECT_EQ(l, 0.3f);
    EXPECT_TRUE(std::isnan(r));

    e->vqs_power_on_value(true);
    e->vq_recalc(64);
    EXPECT_EQ(p.fade(2).target, 1.0f);
    run_ms(*e, 2000.0, &l, &r);
    EXPECT_TRUE(finite_and_changed(l, 0.25f)) << l;
    EXPECT_TRUE(finite_and_changed(r, -0.25f)) << r;

    // The records are removed before the explicit destructor call; the buffer needs no freeing.
    e->vq_delegate_dctor();
    EXPECT_FALSE(p.records_present());
    e->~CLFx(); // safe after the records are gone
}

} // namespace
