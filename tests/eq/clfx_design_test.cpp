// Band design: stability and centre gain over every setting and rate, the
// behaviour at low sample rates, the gain clamp near 0 dB, NaN coefficients,
// and linear coefficient ramps.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "clfx_probe.h"
#include "eq/CLFx.h"
#include "eq/CLFx_design.h"

namespace {

// The coefficients are widened to double so that the stability test and the frequency response are
// worked out without adding float error.
struct Coefficients {
    double fa1, fa2, b0, b1, b2;
};

// Only lane 0 is read; the ramp test shows the coefficient arrays hold four lanes each.
Coefficients active(const biquad& bq) {
    return {bq.fa1[0], bq.fa2[0], bq.b0[0], bq.b1[0], bq.b2[0]};
}

// Poles strictly inside the unit circle (stability triangle of z^2 - fa1 z - fa2).
bool stable(const Coefficients& c) {
    // The denominator is 1 - fa1 z^-1 - fa2 z^-2, so these are the feedback terms with their signs
    // flipped. For example, fa1 = 1.5 and fa2 = -0.6 passes, because 0.6 < 1 and 1.5 < 1.6.
    return std::isfinite(c.fa1) && std::isfinite(c.fa2) && std::fabs(c.fa2) < 1.0 && std::fabs(c.fa1) < 1.0 - c.fa2;
}

double gain_db_at(const Coefficients& c, double freq, double fs) {
    // z1 is z^-1 = e^(-j 2 pi f / fs) on the unit circle, so |num / den| is the filter's magnitude
    // at freq.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * freq / fs);
    const std::complex<double> num = c.b0 + c.b1 * z1 + c.b2 * z1 * z1;
    const std::complex<double> den = 1.0 - c.fa1 * z1 - c.fa2 * z1 * z1;
    return 20.0 * std::log10(std::abs(num / den));
}

// The gain the design aims at: the band target with the +-0.025 dB clamp.
double designed_gain(float target) {
    // -0.0f compares as >= 0, so a negative zero target aims at +0.025, as the near-zero test
    // expects.
    if (target >= 0.0f && target < 0.025f) return 0.025;
    if (target < 0.0f && target > -0.025f) return -0.025;
    return target;
}

void set_band(CLFx& e, int band, int position, float amount) {
    switch (band) {
    case 0:
        e.vqs_lf_freq(position);
        e.vqs_lf_peak(amount);
        break;
    case 1:
        e.vqs_mid_freq(position);
        e.vqs_mid_dip(amount);
        break;
    default:
        e.vqs_hf_freq(position);
        e.vqs_hf_peak(amount);
        break;
    }
}

// The number of switch positions in each band, in LF, mid, HF order.
const int kPositions[] = {5, 11, 5};

// That makes 8 rates x 21 positions x 21 amounts = 3528 designs, each of which must be stable and
// must land within 0.01 dB of its designed gain at the centre frequency.
TEST(Design, EveryBandIsStableAndHitsItsGainAtTheCentre) {
    const float rates[] = {22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f};
    for (float fs : rates) {
        for (int band = 0; band < 3; ++band) {
            for (int pos = 0; pos < kPositions[band]; ++pos) {
                for (int step = 0; step <= 20; ++step) {
                    const float amount = 0.5f * step;
                    CLFx e;
                    e.vq_srate(fs);
                    set_band(e, band, pos, amount);
                    // vq_init comes after the band is set, so the coefficients probed are the ones
                    // designed for this setting.
                    e.vq_init();
                    const CLFxProbe p{e};
                    const Coefficients c = active(p.filter(band));
                    ASSERT_TRUE(stable(c)) << "fs " << fs << " band " << band << " pos " << pos << " amount " << amount;
                    const double want = designed_gain(p.target_gain(band));
                    EXPECT_NEAR(gain_db_at(c, p.target_freq(band), fs), want, 0.01)
                        << "fs " << fs << " band " << band << " pos " << pos << " amount " << amount;
                }
            }
        }
    }
}

TEST(Design, LowSampleRatesStayStableAndFinite) {
    // Below 22.05 kHz some centre frequencies reach or pass Nyquist.
    const float rates[] = {16000.0f, 11025.0f, 8000.0f, 4000.0f, 1000.0f, 100.0f, 1.0f};
    for (float fs : rates) {
        for (int band = 0; band < 3; ++band) {
            for (int pos = 0; pos < kPositions[band]; ++pos) {
                for (float amount : {0.0f, 3.0f, 10.0f}) {
                    CLFx e;
                    e.vq_srate(fs);
                    set_band(e, band, pos, amount);
                    e.vq_init();
                    const biquad& bq = CLFxProbe{e}.filter(band);
                    const Coefficients c = active(bq);
                    ASSERT_TRUE(stable(c)) << "fs " << fs << " band " << band << " pos " << pos << " amount " << amount;
                    ASSERT_TRUE(std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2));
                }
            }
        }
        // A full engine with every band boosted, driven hard, stays finite.
        CLFx e;
        e.vq_srate(fs);
        e.vqs_lf_freq(4);
        e.vqs_lf_peak(10.0f);
        e.vqs_mid_freq(10);
        e.vqs_mid_dip(10.0f);
        e.vqs_hf_freq(4);
        e.vqs_hf_peak(10.0f);
        e.vq_init();
        float out_l = 0.0f, out_r = 0.0f;
        // Coefficients are recalculated every 64 frames, as a host block would. The input is a
        // loud uneven square wave of period 7 at +-40, fed inverted to the right channel.
        for (int i = 0; i < 20000; ++i) {
            if (i % 64 == 0) e.vq_recalc(64);
            const float x = (i % 7 < 3) ? 40.0f : -40.0f;
            e.vq_prc(x, -x, &out_l, &out_r);
            ASSERT_TRUE(std::isfinite(out_l) && std::isfinite(out_r)) << "fs " << fs << " frame " << i;
        }
    }
}

TEST(Design, GainsNearZeroDesignAsTheClampedGain) {
    const struct {
        float gain, clamped;
    } cases[] = {{0.0f, 0.025f}, {0.01f, 0.025f}, {-0.01f, -0.025f}, {-0.0f, 0.025f}};
    for (const auto& c : cases) {
        for (bool correction : {true, false}) {
            // With correction on and off, a target inside +-0.025 dB must give bit-identical
            // coefficients to the clamped target: 0.01 designs as 0.025 and -0.01 as -0.025.
            const peak_coefficients a = peak_design(1000.0f, c.gain, 1.0f, 48000.0f, correction);
            const peak_coefficients b = peak_design(1000.0f, c.clamped, 1.0f, 48000.0f, correction);
            EXPECT_EQ(a.b0, b.b0) << c.gain;
            EXPECT_EQ(a.b1, b.b1) << c.gain;
            EXPECT_EQ(a.b2, b.b2) << c.gain;
            EXPECT_EQ(a.fa1, b.fa1) << c.gain;
            EXPECT_EQ(a.fa2, b.fa2) << c.gain;
        }
    }
}

TEST(Design, QCorrectionOnlyAboveSixDecibels) {
    // The LF/HF design widens Q above 6 dB; at or below, it equals the mid design.
    for (float g : {-12.0f, -6.0f, 3.0f, 6.0f, 6.5f, 12.0f}) {
        const peak_coefficients with = peak_design(700.0f, g, 1.3f, 48000.0f, true);
        const peak_coefficients without = peak_design(700.0f, g, 1.3f, 48000.0f, false);
        // Only the cases where |g| > 6, namely -12, 6.5 and 12, must differ; exactly 6 and -6 must
        // match the uncorrected design.
        if (std::fabs(g) > 6.0f) {
            EXPECT_NE(with.b0, without.b0) << g;
        } else {
            EXPECT_EQ(with.b0, without.b0) << g;
            EXPECT_EQ(with.fa1, without.fa1) << g;
        }
    }
}

TEST(Design, NaNCoefficientsBecomeAPassThrough) {
    // A NaN gain must leave the filter as the identity: b0 = 1, with every other term 0.
    const peak_coefficients c = peak_design(1000.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, 48000.0f, true);
    EXPECT_EQ(c.b0, 1.0f);
    EXPECT_EQ(c.b1, 0.0f);
    EXPECT_EQ(c.b2, 0.0f);
    EXPECT_EQ(c.fa1, 0.0f);
    EXPECT_EQ(c.fa2, 0.0f);
}

TEST(Design, RampStartsFromTheActiveCoefficientsAndKeepsTheState) {
    biquad bq{};
    kpfPEAK_DB2_init_params(&bq, 500.0f, 3.0f, 1.5f, 48000.0f);
    bq.x1[0] = 0.25f;
    bq.y2[1] = -0.5f;
    // Setting correction to true reproduces what the DB2 init made, which ties DB2 to the
    // corrected design.
    const peak_coefficients start = peak_design(500.0f, 3.0f, 1.5f, 48000.0f, true);
    const peak_coefficients end = peak_design(900.0f, -8.0f, 0.7f, 48000.0f, true);
    kpfPEAK_DB2_set_params(&bq, 900.0f, -8.0f, 0.7f, 48000.0f, 16);
    EXPECT_EQ(bq.ramp_count, 16);
    EXPECT_EQ(bq.b0[0], start.b0); // active coefficients untouched until the frames run
    EXPECT_EQ(bq.target_b0, end.b0);
    // Each step is a sixteenth of the gap between the start and end designs, so after the 16 ramp
    // frames the coefficients reach the target.
    EXPECT_EQ(bq.step_b0[0], (end.b0 - start.b0) / 16.0f);
    EXPECT_EQ(bq.step_fa2[3], (end.fa2 - start.fa2) / 16.0f);
    // Changing the parameters must not touch the filter's history, or the output would click.
    EXPECT_EQ(bq.x1[0], 0.25f);
    EXPECT_EQ(bq.y2[1], -0.5f);

    // P3's init matches the design without correction on all four lanes, and it starts no ramp.
    kpfPEAK_P3_init_params(&bq, 900.0f, -8.0f, 0.7f, 48000.0f);
    EXPECT_EQ(bq.ramp_count, 0);
    const peak_coefficients mid = peak_design(900.0f, -8.0f, 0.7f, 48000.0f, false);
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_EQ(bq.b1[lane], mid.b1);
        EXPECT_EQ(bq.fa1[lane], mid.fa1);
    }
}

} // namespace
