// The init and process callbacks through the host, compared with the engine
// driven directly in the same calling order.
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Dunmere_Alg.h"
#include "Dunmere_EngineBlock.h"
#include "aax/aax_fixture.h"
#include "eq/CLFx.h"
#include "eq/clfx_probe.h"
#include "model/dunmere_sample_rate.h"

namespace {

using aax_test::AaxHostTest;
using aax_test::Instance;

// Normalised settings, as the parameters hold them.
struct Settings {
    // The 0..1 values that the instance's parameters hold, as distinct from the engine's scaled
    // values.
    float lfPeak = 0, lfFreq = 0, midDip = 0, midFreq = 0, hfPeak = 0, hfFreq = 0;
    bool eqIn = true, power = false;

    // The pairs use the instance's parameter ids. Power must stay last, because one test removes
    // the final pair to leave Power at its default.
    std::vector<std::pair<std::string, double>> AsValues() const {
        return {{"LFPeak", lfPeak}, {"LFFreq", lfFreq}, {"MidDip", midDip},         {"MidFreq", midFreq},
                {"HFPeak", hfPeak}, {"HFFreq", hfFreq}, {"EQIn", eqIn ? 1.0 : 0.0}, {"Power", power ? 1.0 : 0.0}};
    }
};

// Every band is non-zero and power is on. eqIn keeps its default of true.
Settings Boosted() {
    Settings s;
    s.lfPeak = 0.8f;
    s.lfFreq = 0.25f;
    s.midDip = 0.59f;
    s.midFreq = 0.6f;
    s.hfPeak = 0.7f;
    s.hfFreq = 0.75f;
    s.power = true;
    return s;
}

// The engine in a block of its own, set up and run as a binding must.
class Reference {
public:
    // The engine is built in place in the member array. The rate and the settings are applied
    // before vq_init, and the instance is compared against this order.
    Reference(float sampleRate, const Settings& settings) {
        engine_ = new (block_) CLFx();
        engine_->vq_delegate_ctor();
        engine_->vq_srate(sampleRate);
        Apply(settings);
        engine_->vq_init();
    }
    // Teardown goes only through vq_delegate_dctor. The storage is the member array, so nothing is
    // freed.
    ~Reference() { engine_->vq_delegate_dctor(); }

    void Apply(const Settings& s) {
        // Levels scale from 0..1 to 0..10, so lfPeak 0.8 gives 8.0. Frequencies go through
        // vq_convert_switch_value with the first argument each band gives.
        engine_->vqs_lf_peak(10.0f * s.lfPeak);
        engine_->vqs_lf_freq(CLFx::vq_convert_switch_value(5, s.lfFreq));
        engine_->vqs_mid_dip(10.0f * s.midDip);
        engine_->vqs_mid_freq(CLFx::vq_convert_switch_value(11, s.midFreq));
        engine_->vqs_hf_peak(10.0f * s.hfPeak);
        engine_->vqs_hf_freq(CLFx::vq_convert_switch_value(5, s.hfFreq));
        engine_->vqs_power_on_value(s.power);
        engine_->vqs_eq_in_value(s.eqIn);
    }

    // Runs the given chunk lengths in turn.
    void Run(const float* inL, const float* inR, float* outL, float* outR, const std::vector<int>& chunks) {
        // Each chunk calls vq_recalc once before its samples. at carries the frame offset across
        // chunks.
        int at = 0;
        for (int n : chunks) {
            engine_->vq_recalc(n);
            // A null right input feeds 0 to the engine's right side, which is how the mono
            // comparisons run.
            for (int k = at; k < at + n; ++k) engine_->vq_prc(inL[k], inR ? inR[k] : 0.0f, &outL[k], &outR[k]);
            at += n;
        }
    }

    const CLFx& engine() const { return *engine_; }

private:
    alignas(alignof(CLFx)) unsigned char block_[sizeof(CLFx)];
    CLFx* engine_;
};

// A repeatable signal from a seed: a sine whose rate grows with the seed plus noise from a linear
// congruential generator. The top 24 bits of the state divided by 2^24 fall in [0, 1), and minus
// 0.5 that gives [-0.5, 0.5). A seed of 0 has no sine term.
std::vector<float> Signal(size_t frames, unsigned seed) {
    std::vector<float> out(frames);
    uint32_t state = seed * 2654435761u + 1u;
    for (size_t i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
        out[i] = 0.4f * std::sin(0.031f * static_cast<float>(i) * static_cast<float>(seed)) + 0.3f * noise;
    }
    return out;
}

std::vector<int> ChunksOf(int frames) {
    std::vector<int> chunks;
    // 150 frames give chunks of 64, 64 and 22. Zero or negative frames give no chunks.
    for (; frames > 0; frames -= 64) chunks.push_back(frames < 64 ? frames : 64);
    return chunks;
}

// Stereo processing of one block through an instance.
void ProcessStereo(Instance& instance, const std::vector<float>& inL, const std::vector<float>& inR,
                   std::vector<float>& outL, std::vector<float>& outR, size_t at, int frames) {
    // Both inputs and outputs are offset by at, so consecutive blocks fill one long buffer.
    instance.Process({inL.data() + at, inR.data() + at}, {outL.data() + at, outR.data() + at}, frames);
}

TEST_F(AaxHostTest, InitDesignsTheBandsFromTheContext) {
    Settings s;
    s.midFreq = 0.6f;
    s.hfFreq = 0.75f;
    auto instance = MakeInstance(true, 44100.0f, s.AsValues());
    CLFxProbe probe{Dunmere_EngineIn(instance->PrivateData())};
    EXPECT_EQ(probe.sample_rate(), 44100.0f);
    EXPECT_EQ(probe.current_freq(1), 2000.0f); // mid position 6
    EXPECT_EQ(probe.current_freq(2), 4000.0f); // HF position 3
    EXPECT_TRUE(probe.eq_in_state());
    EXPECT_FALSE(probe.power_state()); // power starts off
}

// A rate past the highest one the band design serves is refused as NaN is:
// the engine keeps its own. The highest itself is taken, with finite output.
TEST_F(AaxHostTest, InitRefusesRatesPastTheDesignBound) {
    // nextafter gives the smallest float above the bound. Each refused rate must leave the engine
    // at 48000.
    const float past_the_bound = std::nextafter(kDunmereMaxSampleRate, std::numeric_limits<float>::infinity());
    for (float rate : {past_the_bound, 4.0e6f, std::numeric_limits<float>::quiet_NaN()}) {
        auto instance = MakeInstance(true, rate, Boosted().AsValues());
        EXPECT_EQ(CLFxProbe{*static_cast<const CLFx*>(instance->PrivateData())}.sample_rate(), 48000.0f) << rate;
    }

    // The bound itself is taken. One 4096-frame call must equal the reference run in 64-frame
    // chunks.
    auto instance = MakeInstance(true, kDunmereMaxSampleRate, Boosted().AsValues());
    EXPECT_EQ(CLFxProbe{*static_cast<const CLFx*>(instance->PrivateData())}.sample_rate(), kDunmereMaxSampleRate);
    Reference reference(kDunmereMaxSampleRate, Boosted());
    const size_t frames = 4096;
    const std::vector<float> inL = Signal(frames, 3), inR = Signal(frames, 7);
    std::vector<float> outL(frames), outR(frames), refL(frames), refR(frames);
    ProcessStereo(*instance, inL, inR, outL, outR, 0, static_cast<int>(frames));
    reference.Run(inL.data(), inR.data(), refL.data(), refR.data(), ChunksOf(static_cast<int>(frames)));
    EXPECT_EQ(outL, refL);
    EXPECT_EQ(outR, refR);
    // Only the left channel is checked for finite values.
    for (float v : outL) ASSERT_TRUE(std::isfinite(v));
}

TEST_F(AaxHostTest, StereoMatchesTheEngineDrivenDirectlyIn64FrameChunks) {
    const Settings start = Boosted();
    auto instance = MakeInstance(true, 48000.0f, start.AsValues());
    Reference reference(48000.0f, start);

    // Odd block lengths, one of 150 frames (64 + 64 + 22), and a change midway.
    const std::vector<int> blocks = {150, 1, 63, 64, 65, 200, 150};
    // The blocks sum to 693 frames.
    size_t total = 0;
    for (int b : blocks) total += static_cast<size_t>(b);
    const std::vector<float> inL = Signal(total, 3), inR = Signal(total, 7);
    std::vector<float> outL(total), outR(total), refL(total), refR(total);

    Settings changed = start;
    changed.lfPeak = 0.1f;
    changed.hfFreq = 0.2f;
    changed.midDip = 1.0f;
    size_t at = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The change comes before the fourth block, at frame 214 = 150 + 1 + 63. The instance and
        // the reference both receive it at the same point.
        if (i == 3) {
            for (const auto& v : changed.AsValues())
                instance->Parameters().SetParameterNormalizedValue(v.first.c_str(), v.second);
            reference.Apply(changed);
        }
        ProcessStereo(*instance, inL, inR, outL, outR, at, blocks[i]);
        reference.Run(inL.data() + at, inR.data() + at, refL.data() + at, refR.data() + at, ChunksOf(blocks[i]));
        at += static_cast<size_t>(blocks[i]);
    }
    EXPECT_EQ(outL, refL);
    EXPECT_EQ(outR, refR);
    // The EQ acts: the output is not the input.
    EXPECT_NE(outL, inL);
}

// The instance gets a single input and output, and only the reference's left output is compared
// with it.
TEST_F(AaxHostTest, MonoIsTheEnginesLeftOutputWithSilenceOnTheRight) {
    const Settings settings = Boosted();
    auto instance = MakeInstance(false, 96000.0f, settings.AsValues());
    Reference reference(96000.0f, settings);
    const int frames = 300;
    const std::vector<float> in = Signal(frames, 5);
    std::vector<float> out(frames), refL(frames), refR(frames);
    instance->Process({in.data()}, {out.data()}, frames);
    reference.Run(in.data(), nullptr, refL.data(), refR.data(), ChunksOf(frames));
    EXPECT_EQ(out, refL);
}

TEST_F(AaxHostTest, PowerStartsOffAndTurnsOnThroughItsParameter) {
    Settings settings = Boosted();
    settings.power = false;
    std::vector<std::pair<std::string, double>> values = settings.AsValues();
    // This drops the Power pair, which is last in AsValues.
    values.erase(values.end() - 1); // leave Power at its default
    auto instance = MakeInstance(true, 48000.0f, values);
    Reference off(48000.0f, settings);
    settings.power = true;
    Reference on(48000.0f, settings);

    const int frames = 256;
    const std::vector<float> inL = Signal(frames, 2), inR = Signal(frames, 9);
    std::vector<float> outL(frames), outR(frames), offL(frames), offR(frames), onL(frames), onR(frames);
    ProcessStereo(*instance, inL, inR, outL, outR, 0, frames);
    off.Run(inL.data(), inR.data(), offL.data(), offR.data(), ChunksOf(frames));
    on.Run(inL.data(), inR.data(), onL.data(), onR.data(), ChunksOf(frames));
    // The instance matches the power-off reference and not the power-on one, which shows power
    // starts off.
    EXPECT_EQ(outL, offL);
    EXPECT_NE(outL, onL);

    // A block must run after the change before the probe reads the engine's power state.
    instance->Parameters().SetParameterNormalizedValue("Power", 1.0);
    ProcessStereo(*instance, inL, inR, outL, outR, 0, frames);
    CLFxProbe probe{Dunmere_EngineIn(instance->PrivateData())};
    EXPECT_TRUE(probe.power_state());
}

// The reference follows bypass by turning eqIn off while still running. The engine keeps
// processing during bypass, so its state matches again after release.
TEST_F(AaxHostTest, MasterBypassCopiesInputsExactlyWhileTheEngineFadesOut) {
    for (bool stereo : {false, true}) {
        SCOPED_TRACE(stereo ? "stereo" : "mono");
        const Settings settings = Boosted();
        auto instance = MakeInstance(stereo, 48000.0f, settings.AsValues());
        Reference reference(48000.0f, settings);
        const int frames = 4096;
        const std::vector<float> inL = Signal(frames, 4), inR = Signal(frames, 6);
        std::vector<float> outL(frames), outR(frames), refL(frames), refR(frames);

        // Warm up, then bypass for a while, then release.
        auto run = [&](size_t at, int n) {
            if (stereo)
                ProcessStereo(*instance, inL, inR, outL, outR, at, n);
            else
                instance->Process({inL.data() + at}, {outL.data() + at}, n);
            reference.Run(inL.data() + at, stereo ? inR.data() + at : nullptr, refL.data() + at, refR.data() + at,
                          ChunksOf(n));
        };
        run(0, 512);
        instance->Parameters().SetParameterNormalizedValue("MasterBypassID", 1.0);
        Settings bypassed = settings;
        bypassed.eqIn = false;
        reference.Apply(bypassed);
        run(512, 2048);
        // Frames 512 to 2559, which is 512 + 2048 frames, must be bit-identical to the input.
        for (size_t k = 512; k < 2560; ++k) {
            ASSERT_EQ(std::memcmp(&outL[k], &inL[k], sizeof(float)), 0) << k;
            if (stereo) {
                ASSERT_EQ(std::memcmp(&outR[k], &inR[k], sizeof(float)), 0) << k;
            }
        }
        instance->Parameters().SetParameterNormalizedValue("MasterBypassID", 0.0);
        reference.Apply(settings);
        run(2560, 1536);
        // After release the engine's output returns at once, fading its EQ back in.
        EXPECT_TRUE(std::equal(outL.begin() + 2560, outL.end(), refL.begin() + 2560));
        if (stereo) {
            EXPECT_TRUE(std::equal(outR.begin() + 2560, outR.end(), refR.begin() + 2560));
        }
    }
}

// EQ counts as in only when eqIn is at least 0.5 and bypass is 0. 0.4999, NaN, and the bypass
// values 1 and -7 all count as out.
TEST_F(AaxHostTest, EqInRuleCountsExactlyOneHalfAsIn) {
    struct Case {
        float eqIn;
        int32_t bypass;
        bool expected;
    };
    const Case cases[] = {{0.5f, 0, true},  {0.4999f, 0, false}, {1.0f, 0, true},
                          {1.0f, 1, false}, {1.0f, -7, false},   {std::numeric_limits<float>::quiet_NaN(), 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eqIn);
        auto instance = MakeInstance(true);
        // PokePort writes raw field values, without going through the parameter layer.
        instance->PokePort(eAlgFieldID_EQIn, &c.eqIn);
        instance->PokePort(eAlgFieldID_MasterBypass, &c.bypass);
        // The input and output share buffers, and one frame is enough to run the block's
        // vq_recalc.
        float in[1] = {0.1f}, out[1];
        instance->Process({in, in}, {out, out}, 1);
        CLFxProbe probe{Dunmere_EngineIn(instance->PrivateData())};
        // The fade toward the new state starts in the block's vq_recalc.
        EXPECT_EQ(probe.fade(0).target, c.expected ? 1.0f : 0.0f);
    }
}

TEST_F(AaxHostTest, OutOfRangePacketsReachTheEngineClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        AAX_CFieldIndex field;
        float raw;
        float clamped;
    };
    // Raw values are expected to clamp into 0..1, and NaN to 0.
    const Case cases[] = {{eAlgFieldID_LFPeak, 7.5f, 1.0f},    {eAlgFieldID_MidDip, -3.0f, 0.0f},
                          {eAlgFieldID_HFPeak, nan, 0.0f},     {eAlgFieldID_LFFreq, 2.0f, 1.0f},
                          {eAlgFieldID_MidFreq, -1e30f, 0.0f}, {eAlgFieldID_HFFreq, nan, 0.0f},
                          {eAlgFieldID_Power, 40.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Settings raw = Boosted();
        auto instance = MakeInstance(true, 48000.0f, raw.AsValues());
        Settings expected = raw;
        // The array is indexed by field value. Index 0 is unused, so LFPeak through HFFreq must
        // take 1 to 6 in this order.
        float* slot[] = {nullptr,           &expected.lfPeak, &expected.lfFreq, &expected.midDip,
                         &expected.midFreq, &expected.hfPeak, &expected.hfFreq};
        // Power 40.0 clamps to 1.0, which is above 0.5, so power is on.
        if (c.field == eAlgFieldID_Power)
            expected.power = c.clamped > 0.5f;
        else
            *slot[c.field] = c.clamped;
        // The reference is built with the raw settings and then given the expected ones, because
        // the instance sees the poke before its first block.
        Reference reference(48000.0f, raw);
        reference.Apply(expected);

        instance->PokePort(c.field, &c.raw);
        const int frames = 200;
        const std::vector<float> inL = Signal(frames, 8), inR = Signal(frames, 1);
        std::vector<float> outL(frames), outR(frames), refL(frames), refR(frames);
        ProcessStereo(*instance, inL, inR, outL, outR, 0, frames);
        reference.Run(inL.data(), inR.data(), refL.data(), refR.data(), ChunksOf(frames));
        EXPECT_EQ(outL, refL);
        EXPECT_EQ(outR, refR);
    }
}

TEST_F(AaxHostTest, EmptyBuffersProcessNoAudioButApplyTheValues) {
    // Zero and negative frame counts must leave the shared sentinel buffer untouched. LFPeak 1.0
    // must still reach the engine as 10.
    for (int32_t frames : {0, -1, -64}) {
        auto instance = MakeInstance(true);
        instance->Parameters().SetParameterNormalizedValue("LFPeak", 1.0);
        float sentinel[2] = {123.0f, 456.0f};
        instance->Process({sentinel, sentinel + 1}, {sentinel, sentinel + 1}, frames);
        EXPECT_EQ(sentinel[0], 123.0f);
        EXPECT_EQ(sentinel[1], 456.0f);
        CLFxProbe probe{Dunmere_EngineIn(instance->PrivateData())};
        EXPECT_EQ(probe.lf_peak(), 10.0f);
    }
}

// The two instances share inputs but have different settings. Each must match its own reference,
// so the engines share no state.
TEST_F(AaxHostTest, OneCallRunsEveryInstanceWithItsOwnEngine) {
    Settings a = Boosted(), b = Boosted();
    b.lfPeak = 0.0f;
    b.midFreq = 1.0f;
    auto first = MakeInstance(true, 48000.0f, a.AsValues());
    auto second = MakeInstance(true, 48000.0f, b.AsValues());
    Reference refA(48000.0f, a), refB(48000.0f, b);
    const int frames = 130;
    const std::vector<float> inL = Signal(frames, 11), inR = Signal(frames, 12);
    std::vector<float> aL(frames), aR(frames), bL(frames), bR(frames), rL(frames), rR(frames);
    Instance::ProcessTogether({first.get(), second.get()}, frames, {{inL.data(), inR.data()}, {inL.data(), inR.data()}},
                              {{aL.data(), aR.data()}, {bL.data(), bR.data()}});
    // rL and rR are reused, and refB's run below overwrites them.
    refA.Run(inL.data(), inR.data(), rL.data(), rR.data(), ChunksOf(frames));
    EXPECT_EQ(aL, rL);
    EXPECT_EQ(aR, rR);
    refB.Run(inL.data(), inR.data(), rL.data(), rR.data(), ChunksOf(frames));
    EXPECT_EQ(bL, rL);
    EXPECT_EQ(bR, rR);
}

// The second instance writes over l and r. Its result must equal the first instance's separate
// buffers.
TEST_F(AaxHostTest, InPlaceBuffersGiveTheSameOutput) {
    const Settings settings = Boosted();
    auto separate = MakeInstance(true, 48000.0f, settings.AsValues());
    auto inPlace = MakeInstance(true, 48000.0f, settings.AsValues());
    const int frames = 100;
    std::vector<float> l = Signal(frames, 13), r = Signal(frames, 14), outL(frames), outR(frames);
    ProcessStereo(*separate, l, r, outL, outR, 0, frames);
    inPlace->Process({l.data(), r.data()}, {l.data(), r.data()}, frames);
    EXPECT_EQ(l, outL);
    EXPECT_EQ(r, outR);
}

// Engines built in the host's block and torn down again leave nothing
// behind; the leak checker of the sanitizer build watches this test.
TEST_F(AaxHostTest, ManyInstancesComeAndGoWithoutLeaks) {
    // Instances alternate mono and stereo, every third uses 44100 and every fourth is destroyed
    // without processing.
    for (int i = 0; i < 200; ++i) {
        const bool stereo = (i % 2) == 1;
        auto instance = MakeInstance(stereo, i % 3 == 0 ? 44100.0f : 48000.0f, Boosted().AsValues());
        if (i % 4 == 0) continue; // some never process
        std::vector<float> in(100, 0.25f), out(100);
        if (stereo)
            instance->Process({in.data(), in.data()}, {out.data(), out.data()}, 100);
        else
            instance->Process({in.data()}, {out.data()}, 100);
    }
    // The test passes on no crash; any leak is reported by the leak checker.
    SUCCEED();
}

} // namespace
