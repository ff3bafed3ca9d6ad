// The sample rates the band design serves: the bound is accepted and keeps
// every band setting stable; past it, and for NaN, 0 or negative rates, the
// engine keeps the rate it had.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "eq/clfx_probe.h"
#include "model/dunmere_engine_driver.h"
#include "model/dunmere_sample_rate.h"
#include "support/nan_aware.h"

namespace {

const float kPastTheBound = std::nextafter(kDunmereMaxSampleRate, std::numeric_limits<float>::infinity());

// Largest output magnitude, on either channel, of noise run through the
// engine from every setting to the next: infinite or NaN when an output was.
float loudest_output(CLFx& engine, const std::vector<DunmereEngineValues>& settings, int frames_each) {
    uint32_t seed = 11;
    float loudest = 0.0f;
    for (const DunmereEngineValues& values : settings) {
        dunmere_engine_set_all(engine, kDunmereVst2Binding, values);
        dunmere_engine_run(engine, frames_each, [&](int32_t) {
            seed = seed * 1664525u + 1013904223u;
            const float in = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            float l = 0.0f, r = 0.0f;
            engine.vq_prc(in, -in, &l, &r);
            loudest = max_keeping_nan(loudest, max_keeping_nan(std::fabs(l), std::fabs(r)));
        });
        if (std::isnan(loudest)) return loudest;
    }
    return loudest;
}

// Each band at each of its positions, flat and at full boost or cut, one
// after the other, so the engine also passes every setting in between.
std::vector<DunmereEngineValues> every_band_setting() {
    std::vector<DunmereEngineValues> out;
    const struct {
        DunmereEngineInput amount, position;
        int positions;
    } bands[] = {{kDunmereInputLFPeak, kDunmereInputLFFreq, 5},
                 {kDunmereInputMidDip, kDunmereInputMidFreq, 11},
                 {kDunmereInputHFPeak, kDunmereInputHFFreq, 5}};
    for (const auto& band : bands)
        for (int p = 0; p < band.positions; ++p)
            for (float amount : {1.0f, 0.5f, 0.0f}) {
                DunmereEngineValues v = {{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}};
                v.value[band.amount] = amount;
                v.value[band.position] = dunmere_position_value(p, band.positions);
                out.push_back(v);
            }
    return out;
}

TEST(DunmereSampleRate, UsableUpToTheBoundOnly) {
    EXPECT_GT(kDunmereMaxSampleRate, 2.5e6f); // far above any host's rate
    const struct {
        float rate;
        bool usable;
    } cases[] = {
        {44100.0f, true},       {768000.0f, true}, {kDunmereMaxSampleRate, true},
        {kPastTheBound, false}, {4.0e6f, false},   {1.0e8f, false},
        {INFINITY, false},      {NAN, false},      {0.0f, false},
        {-48000.0f, false},     {1.0f, true},
    };
    for (const auto& c : cases) EXPECT_EQ(dunmere_sample_rate_usable(c.rate), c.usable) << c.rate;
}

// What a host hears at the bound: noise through every band setting stays
// finite and in range.
TEST(DunmereSampleRate, AtTheBoundNoiseThroughEveryBandSettingStaysInRange) {
    CLFx engine;
    const std::vector<DunmereEngineValues> settings = every_band_setting();
    dunmere_engine_set_up(engine, kDunmereVst2Binding, kDunmereMaxSampleRate, settings.front());
    ASSERT_EQ(CLFxProbe{engine}.sample_rate(), kDunmereMaxSampleRate);
    const float loudest = loudest_output(engine, settings, 4096);
    EXPECT_TRUE(std::isfinite(loudest));
    EXPECT_LT(loudest, 2.0f); // noise of at most 0.5, boosted by at most 12 dB
}

// y = b0 x + b1 x1 + b2 x2 + fa1 y1 + fa2 y2 is stable when both roots of
// z^2 - fa1 z - fa2 lie inside the unit circle. A ramp between two stable
// designs stays stable, as the region is convex in (fa1, fa2). Checked in
// double: near the bound a pole sits within an ulp of 1 - fa2 in float.
bool stable(float fa1, float fa2) {
    return std::fabs(static_cast<double>(fa2)) < 1.0 &&
           std::fabs(static_cast<double>(fa1)) < 1.0 - static_cast<double>(fa2);
}

// The first unstable design of an engine at this rate (taken as given, also
// past the bound), each band at each setting and at every design the
// smoothing passes on the way from one to the next; empty when all are
// stable.
std::string first_unstable_design(float rate, const std::vector<DunmereEngineValues>& settings) {
    CLFx engine;
    engine.vq_srate(rate);
    dunmere_engine_set_all(engine, kDunmereVst2Binding, settings.front());
    engine.vq_init();
    const CLFxProbe probe{engine};
    for (const DunmereEngineValues& values : settings) {
        dunmere_engine_set_all(engine, kDunmereVst2Binding, values);
        // One frame a chunk: the smoothing moves once per chunk, so this
        // passes the same designs as full chunks in a 64th of the frames.
        for (int chunk = 0; chunk < 128; ++chunk) {
            engine.vq_recalc(1);
            float l = 0.0f, r = 0.0f;
            engine.vq_prc(chunk == 0 ? 1.0f : 0.0f, 0.0f, &l, &r);
            for (int band = 0; band < 3; ++band) {
                const biquad& f = probe.filter(band);
                if (!stable(f.target_fa1, f.target_fa2) || !std::isfinite(l) || !std::isfinite(r)) {
                    std::ostringstream out;
                    out << std::setprecision(9) << "unstable band " << band << " at " << rate << " Hz: fa1 "
                        << f.target_fa1 << ", fa2 " << f.target_fa2 << ", output " << l << ", " << r;
                    return out.str();
                }
            }
        }
    }
    return "";
}

// The design's own edge: at this rate, the square root of 2 times the bound,
// a band's poles leave the unit circle; at every rate below it they stay in.
constexpr float kFirstUnstableRate = 3639609.5f;

TEST(DunmereSampleRate, TheFirstUnstableRateIsRefused) {
    const std::vector<DunmereEngineValues> settings = every_band_setting();
    EXPECT_NE(first_unstable_design(kFirstUnstableRate, settings), "");
    EXPECT_EQ(first_unstable_design(std::nextafter(kFirstUnstableRate, 0.0f), settings), "");
    EXPECT_FALSE(dunmere_sample_rate_usable(kFirstUnstableRate));
}

TEST(DunmereSampleRate, EveryAcceptedRateKeepsEveryBandStable) {
    const std::vector<DunmereEngineValues> settings = every_band_setting();
    // The bound itself and the rates just below it, one part in 100,000
    // apart; then rates 0.5 % apart from 8 kHz up to far past any
    // plausible bound, each checked when accepted.
    std::vector<float> rates;
    for (int step = 0; step < 200; ++step) rates.push_back(kDunmereMaxSampleRate * (1.0f - 1e-5f * step));
    for (float rate = 8000.0f; rate < 1.6e7f; rate *= 1.005f) rates.push_back(rate);
    int accepted = 0;
    std::string unstable;
    for (float rate : rates) {
        if (!dunmere_sample_rate_usable(rate)) continue;
        ++accepted;
        if (unstable.empty()) unstable = first_unstable_design(rate, settings);
    }
    EXPECT_EQ(unstable, "");
    EXPECT_GT(accepted, 200);
}

TEST(DunmereSampleRate, UnusableRatesLeaveTheEnginesRate) {
    const DunmereEngineValues flat = {{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}};
    for (float rate : {kPastTheBound, 4.0e6f, NAN, 0.0f, -1.0f}) {
        SCOPED_TRACE(rate);
        CLFx engine;
        dunmere_engine_set_up(engine, kDunmereVst2Binding, rate, flat);
        EXPECT_EQ(CLFxProbe{engine}.sample_rate(), 48000.0f); // the engine's own start
        dunmere_engine_reinit(engine, 96000.0f);
        dunmere_engine_reinit(engine, rate);
        EXPECT_EQ(CLFxProbe{engine}.sample_rate(), 96000.0f);
    }
}

} // namespace
