// Band tables, setters and switch-value conversion.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "eq/CLFx.h"
#include "clfx_probe.h"

namespace {

// These band indices are what CLFxProbe's target_gain, target_freq and target_q take.
constexpr int kLf = 0, kMid = 1, kHf = 2;

struct GainCase {
    int band;
    int position;
    float amount;
    float expected_db;
    float tolerance_db;
};

// gtest calls this to name a GainCase in a failure message, in place of a raw byte dump.
void PrintTo(const GainCase& c, std::ostream* os) {
    *os << "band " << c.band << " position " << c.position << " amount " << c.amount;
}

class BandGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(BandGain, TargetGainMatchesTheCurve) {
    const GainCase c = GetParam();
    CLFx e;
    // The frequency position is set before the amount, so the gain comes from the band's own row
    // of the table and not from the default row.
    switch (c.band) {
    case kLf:
        e.vqs_lf_freq(c.position);
        e.vqs_lf_peak(c.amount);
        break;
    case kMid:
        e.vqs_mid_freq(c.position);
        e.vqs_mid_dip(c.amount);
        break;
    default:
        e.vqs_hf_freq(c.position);
        e.vqs_hf_peak(c.amount);
        break;
    }
    EXPECT_NEAR(CLFxProbe{e}.target_gain(c.band), c.expected_db, c.tolerance_db);
}

// Mid at positions 0 and 10 gives the same -9.81 dB, so the dip's depth at full amount does not
// change with the position. LF and HF at amount 0 may sit up to 0.025 dB off zero, while mid at
// amount 0 must give exactly 0.
INSTANTIATE_TEST_SUITE_P(Table, BandGain,
                         ::testing::Values(GainCase{kLf, 4, 10.0f, 12.37f, 0.01f},
                                           GainCase{kHf, 0, 10.0f, 9.75f, 0.01f},
                                           GainCase{kMid, 0, 10.0f, -9.81f, 0.01f},
                                           GainCase{kMid, 10, 10.0f, -9.81f, 0.01f},
                                           // At amount 0 every band sits within the design's +-0.025 dB clamp.
                                           GainCase{kLf, 0, 0.0f, 0.0f, 0.025f}, GainCase{kLf, 4, 0.0f, 0.0f, 0.025f},
                                           GainCase{kHf, 0, 0.0f, 0.0f, 0.025f}, GainCase{kHf, 4, 0.0f, 0.0f, 0.025f},
                                           GainCase{kMid, 5, 0.0f, 0.0f, 0.0f}));

// Across all five positions at full amount, the LF peak stays between 11.9 and 12.4 dB and the HF
// peak between 9.74 and 9.79 dB.
TEST(BandGain, PeaksAtFullAmountStayInTheirRange) {
    for (int pos = 0; pos < 5; ++pos) {
        CLFx e;
        e.vqs_lf_freq(pos);
        e.vqs_lf_peak(10.0f);
        e.vqs_hf_freq(pos);
        e.vqs_hf_peak(10.0f);
        CLFxProbe p{e};
        EXPECT_GE(p.target_gain(kLf), 11.9f) << pos;
        EXPECT_LE(p.target_gain(kLf), 12.4f) << pos;
        EXPECT_GE(p.target_gain(kHf), 9.74f) << pos;
        EXPECT_LE(p.target_gain(kHf), 9.79f) << pos;
    }
}

TEST(BandTable, PositionsSelectFrequencyAndQ) {
    const float lf[] = {200, 300, 500, 700, 1000};
    const float mid[] = {200, 300, 500, 700, 1000, 1500, 2000, 3000, 4000, 5000, 7000};
    const float hf[] = {1500, 2000, 3000, 4000, 5000};
    CLFx e;
    CLFxProbe p{e};
    // LF and HF are set together at each position, since each band's table is separate.
    for (int i = 0; i < 5; ++i) {
        e.vqs_lf_freq(i);
        e.vqs_hf_freq(i);
        EXPECT_EQ(p.target_freq(kLf), lf[i]);
        EXPECT_EQ(p.target_freq(kHf), hf[i]);
    }
    for (int i = 0; i < 11; ++i) {
        e.vqs_mid_freq(i);
        EXPECT_EQ(p.target_freq(kMid), mid[i]);
    }
    // Q = sqrt(k) / R for a few table rows.
    e.vqs_lf_freq(3);
    // Each Q is sqrt(k) / R for that row: at LF position 3 that is 1000 / 750, about 1.333.
    EXPECT_FLOAT_EQ(p.target_q(kLf), std::sqrt(1000000.0f) / 750.0f);
    e.vqs_mid_freq(6);
    EXPECT_FLOAT_EQ(p.target_q(kMid), std::sqrt(200000.0f) / 780.0f);
    e.vqs_hf_freq(0);
    EXPECT_FLOAT_EQ(p.target_q(kHf), std::sqrt(6.25e7f) / 4700.0f);
}

TEST(BandTable, PositionOutsideTableKeepsFrequencyAndQButRecomputesGain) {
    CLFx e;
    CLFxProbe p{e};
    e.vqs_mid_freq(3);
    e.vqs_mid_dip(5.0f);
    const float freq = p.target_freq(kMid), q = p.target_q(kMid), gain = p.target_gain(kMid);
    // Position 11 is one past mid's last row, so the frequency and Q stay at position 3's values,
    // and the gain, worked out again at the same 5.0 dip, comes out equal.
    e.vqs_mid_freq(11);
    EXPECT_EQ(p.target_freq(kMid), freq);
    EXPECT_EQ(p.target_q(kMid), q);
    EXPECT_EQ(p.target_gain(kMid), gain);

    // LF and HF fall back to a = 1/76 outside the table: position 4 (a = 1/33)
    // and position -1 give different gains at the same amount.
    e.vqs_lf_freq(4);
    e.vqs_lf_peak(10.0f);
    const float at4 = p.target_gain(kLf);
    // -1 keeps position 4's 1000 Hz, but its gain uses the fallback a = 1/76 in place of position
    // 4's 1/33, so the same amount of 10 gives a different gain.
    e.vqs_lf_freq(-1);
    EXPECT_EQ(p.target_freq(kLf), 1000.0f);
    EXPECT_NE(p.target_gain(kLf), at4);
    e.vqs_lf_freq(0); // position 0 also uses a = 1/76
    const float at0 = p.target_gain(kLf);
    // 99 and 0 both use a = 1/76 at amount 10, so their gains match, and the frequency stays at
    // position 0's 200 Hz.
    e.vqs_lf_freq(99);
    EXPECT_EQ(p.target_gain(kLf), at0);
    EXPECT_EQ(p.target_freq(kLf), 200.0f);
}

TEST(Setters, IgnoreUnchangedValues) {
    CLFx e;
    CLFxProbe p{e};
    e.vqs_lf_peak(5.0f);
    const float gain = p.target_gain(kLf);
    // A change of 1e-30 is under the threshold, so the stored peak and the gain worked out from it
    // are left as they were.
    e.vqs_lf_peak(5.0f + 1e-30f);
    EXPECT_EQ(p.lf_peak(), 5.0f);
    EXPECT_EQ(p.target_gain(kLf), gain);

    // A change of at most 1e-23 is ignored; a larger one is taken.
    CLFx z;
    CLFxProbe pz{z};
    // Starting from 0, 1e-24 is a change within 1e-23 and is dropped, while 2e-23 is larger and is
    // stored.
    z.vqs_hf_peak(1e-24f);
    EXPECT_EQ(pz.hf_peak(), 0.0f);
    z.vqs_hf_peak(2e-23f);
    EXPECT_EQ(pz.hf_peak(), 2e-23f);
}

TEST(Setters, AmountsAreClampedAndNaNIgnored) {
    CLFx e;
    CLFxProbe p{e};
    e.vqs_lf_peak(4.0f);
    // A NaN amount leaves the last stored value, here 4, in place.
    e.vqs_lf_peak(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(p.lf_peak(), 4.0f);

    const float inf = std::numeric_limits<float>::infinity();
    struct {
        float in, stored;
    } cases[] = {{25.0f, 10.0f}, {-3.0f, 0.0f}, {inf, 10.0f}, {-inf, 0.0f}};
    for (const auto& c : cases) {
        e.vqs_lf_peak(c.in);
        e.vqs_mid_dip(c.in);
        e.vqs_hf_peak(c.in);
        EXPECT_EQ(p.lf_peak(), c.stored) << c.in;
        EXPECT_EQ(p.mid_dip(), c.stored) << c.in;
        EXPECT_EQ(p.hf_peak(), c.stored) << c.in;
        // Even at infinite input, the clamp keeps each band's target gain finite.
        for (int band = 0; band < 3; ++band) EXPECT_TRUE(std::isfinite(p.target_gain(band))) << c.in;
    }
}

// Each case maps a normalised value over n positions to the position value x (n - 1): 0.25 over 5
// positions gives 1 and 0.6 over 11 gives 6. Values outside 0..1 pin to the end positions, and NaN
// gives 0.
TEST(ConvertSwitchValue, MapsNormalisedValuesToPositions) {
    struct {
        int n;
        float value;
        int position;
    } cases[] = {
        {5, 1.0f, 4},
        {11, 1.0f, 10},
        {5, 0.25f, 1},
        {11, 0.6f, 6},
        {5, 0.75f, 3},
        {5, 0.0f, 0},
        {11, 0.5f, 5},
        // Host values outside 0..1 stay on the switch.
        {5, 1.5f, 4},
        {5, -0.5f, 0},
        {11, 1e30f, 10},
        {5, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CLFx::vq_convert_switch_value(c.n, c.value), c.position) << c.n << " " << c.value;
    }
}

} // namespace
