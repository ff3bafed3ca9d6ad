// The sample rates the band design serves: the bound is accepted and keeps
// every band setting stable; past it, and for NaN, 0 or negative rates, the
// engine keeps the rate it had.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "eq/clfx_probe.h"
#include "model/dunmere_engine_driver.h"
#include "model/dunmere_sample_rate.h"

namespace {

const float kPastTheBound = std::nextafter(kDunmereMaxSampleRate, std::numeric_limits<float>::infinity());

// Largest output magnitude of noise run through the engine from every
// setting to the next; NaN when an output was not finite.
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
            if (!std::isfinite(l) || !std::isfinite(r)) loudest = NAN;
            loudest = std::fmax(loudest, std::fmax(std::fabs(l), std::fabs(r)));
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

TEST(DunmereSampleRate, AtTheBoundEveryBandSettingStaysStable) {
    CLFx engine;
    const std::vector<DunmereEngineValues> settings = every_band_setting();
    dunmere_engine_set_up(engine, kDunmereVst2Binding, kDunmereMaxSampleRate, settings.front());
    ASSERT_EQ(CLFxProbe{engine}.sample_rate(), kDunmereMaxSampleRate);
    const float loudest = loudest_output(engine, settings, 4096);
    EXPECT_TRUE(std::isfinite(loudest));
    EXPECT_LT(loudest, 2.0f); // noise of at most 0.5, boosted by at most 12 dB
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
