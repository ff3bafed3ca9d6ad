// Audio of Dunmere.so through the test host, compared sample for sample
// with the engine driven directly.
#include "vst2_test_support.h"

#include <cmath>
#include <cstring>

#include "model/dunmere_sample_rate.h"
#include "support/nan_aware.h"

using PlugAudio = PlugFixture;

namespace {

constexpr float kRate = 48000.0f;

// The engine as the plug-in has it once the host has started it at kRate:
// re-initialised at that rate (a new engine is designed for 48 kHz). Values
// the host sets after the rate change smooth from there in the first blocks.
struct DirectEngine {
    DirectEngine() { engine.vq_srate(kRate); }
    void process(StereoBuffers& b, size_t offset, int frames, int chunk = 64) {
        engine_process(engine, &b.in_left[offset], &b.in_right[offset], &b.out_left[offset], &b.out_right[offset],
                       frames, chunk);
    }
    CLFx engine;
};

void host_process(Vst2TestHost& host, StereoBuffers& b, size_t offset, int frames) {
    host.processStereo(&b.in_left[offset], &b.in_right[offset], &b.out_left[offset], &b.out_right[offset], frames);
}

// Bitwise equality of both channels, reporting the first difference.
::testing::AssertionResult same_audio(const StereoBuffers& a, const StereoBuffers& b) {
    for (size_t i = 0; i < a.out_left.size(); ++i)
        if (std::memcmp(&a.out_left[i], &b.out_left[i], sizeof(float)) != 0 ||
            std::memcmp(&a.out_right[i], &b.out_right[i], sizeof(float)) != 0)
            return ::testing::AssertionFailure() << "frame " << i << ": " << a.out_left[i] << "/" << a.out_right[i]
                                                 << " vs " << b.out_left[i] << "/" << b.out_right[i];
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(PlugAudio, MatchesTheEngineDrivenDirectly) {
    StereoBuffers through_host(4096, 3), direct(4096, 3);
    DirectEngine d;
    host->start(kRate, 512);

    // First block: a setting made after the host's rate change, before audio
    // starts: it smooths in from the flat setting the rate change designed.
    host->setParameter(0, 0.7f);
    host->setParameter(3, 0.5f);
    d.engine.vqs_lf_peak(10.0f * 0.7f);
    d.engine.vqs_mid_freq(CLFx::vq_convert_switch_value(11, 0.5f));
    host_process(*host, through_host, 0, 512);
    d.process(direct, 0, 512);

    // Automation between blocks, values from outside 0..1 clamped.
    host->setParameter(2, 5.0f);
    host->setParameter(1, 0.8f);
    host->setParameter(5, 0.75f);
    host->setParameter(4, 0.35f);
    d.engine.vqs_mid_dip(10.0f);
    d.engine.vqs_lf_freq(CLFx::vq_convert_switch_value(5, 0.8f));
    d.engine.vqs_hf_freq(CLFx::vq_convert_switch_value(5, 0.75f));
    d.engine.vqs_hf_peak(10.0f * 0.35f);
    host_process(*host, through_host, 512, 300);
    d.process(direct, 512, 300);

    // A program change, then power off.
    host->dispatch(effSetProgram, 0, 7);
    d.engine.vqs_lf_peak(10.0f * 0.7f);
    d.engine.vqs_lf_freq(0);
    d.engine.vqs_mid_dip(0.0f);
    d.engine.vqs_mid_freq(0);
    d.engine.vqs_hf_peak(10.0f * 0.7f);
    d.engine.vqs_hf_freq(3);
    host_process(*host, through_host, 812, 1000);
    d.process(direct, 812, 1000);
    host->setParameter(7, 0.2f);
    d.engine.vqs_power_on_value(false);
    host_process(*host, through_host, 1812, 777);
    d.process(direct, 1812, 777);

    // Suspend and resume clear the filters; a new rate re-initialises.
    host->setParameter(7, 1.0f);
    host->stop();
    host->dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host->dispatch(effMainsChanged, 0, 1);
    d.engine.vqs_power_on_value(true);
    d.engine.vq_srate(44100.0f);
    d.engine.vq_init();
    d.engine.vq_clear();
    host_process(*host, through_host, 2589, 1507);
    d.process(direct, 2589, 1507);

    EXPECT_TRUE(same_audio(through_host, direct));
}

// Calls between two blocks reach the engine in the host's order: values set
// before a rate change are in place when it re-initialises the engine, values
// set after it smooth from the re-initialised engine.
TEST_F(PlugAudio, RateChangeAndValuesKeepTheHostsOrder) {
    for (bool values_first : {true, false}) {
        SCOPED_TRACE(values_first ? "values, then the rate" : "the rate, then values");
        Vst2TestHost plug(dunmere_module());
        ASSERT_NE(plug.effect(), nullptr);
        StereoBuffers through_host(1024, 29), direct(1024, 29);
        plug.start(kRate, 512);
        DirectEngine d;
        host_process(plug, through_host, 0, 512);
        d.process(direct, 0, 512);

        if (!values_first) plug.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        plug.setParameter(4, 1.0f);
        plug.setParameter(1, 1.0f);
        if (values_first) plug.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        host_process(plug, through_host, 512, 512);

        if (!values_first) {
            d.engine.vq_srate(44100.0f);
            d.engine.vq_init();
        }
        d.engine.vqs_hf_peak(10.0f);
        d.engine.vqs_lf_freq(4);
        if (values_first) {
            d.engine.vq_srate(44100.0f);
            d.engine.vq_init();
        }
        d.process(direct, 512, 512);
        EXPECT_TRUE(same_audio(through_host, direct));
    }
}

TEST_F(PlugAudio, HostBlockIsCutIntoChunksOf64) {
    // A 150-frame block while the LF gain ramps: every cut is audible, and
    // only 64, 64, 22 matches.
    StereoBuffers through_host(150 + 256, 9), direct(150 + 256, 9), other_cut(150 + 256, 9);
    host->start(kRate, 512);
    host_process(*host, through_host, 0, 256);
    host->setParameter(0, 1.0f);
    host_process(*host, through_host, 256, 150);

    DirectEngine d, e;
    d.engine.vq_init();
    e.engine.vq_init();
    d.process(direct, 0, 256);
    e.process(other_cut, 0, 256);
    d.engine.vqs_lf_peak(10.0f);
    e.engine.vqs_lf_peak(10.0f);
    d.process(direct, 256, 150, 64);
    e.process(other_cut, 256, 150, 75);
    EXPECT_TRUE(same_audio(through_host, direct));
    EXPECT_FALSE(same_audio(through_host, other_cut));
}

TEST_F(PlugAudio, InPlaceBuffersGiveTheSameOutput) {
    Vst2TestHost second(dunmere_module());
    ASSERT_NE(second.effect(), nullptr);
    StereoBuffers separate(700, 11);
    std::vector<float> left = separate.in_left, right = separate.in_right;
    for (Vst2TestHost* h : {host.get(), &second}) {
        h->start(kRate, 700);
        h->dispatch(effSetProgram, 0, 4);
    }
    host_process(*host, separate, 0, 700);
    second.processStereo(left.data(), right.data(), left.data(), right.data(), 700);
    EXPECT_EQ(left, separate.out_left);
    EXPECT_EQ(right, separate.out_right);
}

TEST_F(PlugAudio, HostBypassActsThroughTheEqInFade) {
    StereoBuffers through_host(6000, 13), direct(6000, 13);
    DirectEngine d;
    host->start(kRate, 1024);
    host->dispatch(effSetProgram, 0, 4);
    d.engine.vqs_lf_peak(10.0f * 0.8f);
    d.engine.vqs_lf_freq(1);
    d.engine.vqs_mid_dip(10.0f * 0.4f);
    d.engine.vqs_hf_peak(10.0f * 0.4f);
    d.engine.vqs_hf_freq(1);
    host_process(*host, through_host, 0, 1000);
    d.process(direct, 0, 1000);

    EXPECT_EQ(host->dispatch(effSetBypass, 0, 1), 1);
    d.engine.vqs_eq_in_value(false);
    host_process(*host, through_host, 1000, 3000);
    d.process(direct, 1000, 3000);
    EXPECT_EQ(host->getParameter(6), 1.0f);

    // Effect switched out while bypassed, then the host lets go: still out.
    host->setParameter(6, 0.0f);
    host->dispatch(effSetBypass, 0, 0);
    host_process(*host, through_host, 4000, 500);
    d.process(direct, 4000, 500);
    // Effect back in: EQ in again.
    host->setParameter(6, 1.0f);
    d.engine.vqs_eq_in_value(true);
    host_process(*host, through_host, 4500, 1500);
    d.process(direct, 4500, 1500);
    EXPECT_TRUE(same_audio(through_host, direct));

    // The EQ really went out: bypassed output differs from the EQ'd one.
    StereoBuffers eq_kept(6000, 13);
    DirectEngine k;
    k.engine.vqs_lf_peak(8.0f);
    k.engine.vqs_lf_freq(1);
    k.engine.vqs_mid_dip(4.0f);
    k.engine.vqs_hf_peak(4.0f);
    k.engine.vqs_hf_freq(1);
    k.engine.vq_init();
    k.process(eq_kept, 0, 4000);
    EXPECT_TRUE(finite_and_changed(through_host.out_left[3999], eq_kept.out_left[3999]))
        << through_host.out_left[3999] << " vs " << eq_kept.out_left[3999];
}

TEST_F(PlugAudio, EffectAtHalfCountsAsOut) {
    StereoBuffers through_host(4000, 17), direct(4000, 17);
    DirectEngine d;
    host->start(kRate, 4000);
    host->setParameter(0, 1.0f);
    host->setParameter(6, 0.5f);
    d.engine.vqs_lf_peak(10.0f);
    d.engine.vqs_eq_in_value(false);
    host_process(*host, through_host, 0, 4000);
    d.process(direct, 0, 4000);
    EXPECT_TRUE(same_audio(through_host, direct));
}

TEST_F(PlugAudio, EmptyOrMissingBuffersProcessNothing) {
    host->start(kRate, 64);
    StereoBuffers b(64, 19);
    host_process(*host, b, 0, 0);
    host_process(*host, b, 0, -5);
    EXPECT_EQ(b.out_left[0], -9.0f);
    host->processReplacing(nullptr, nullptr, 64);
    float* missing[2] = {nullptr, nullptr};
    host->processReplacing(missing, missing, 64);
    // Events given by the host are taken and answered.
    VstEvents events{};
    EXPECT_EQ(host->dispatch(effProcessEvents, 0, 0, &events), 1);
    host_process(*host, b, 0, 64);
    EXPECT_TRUE(std::isfinite(b.out_left[63]));
}

TEST_F(PlugAudio, UnusableSampleRatesAreIgnored) {
    StereoBuffers through_host(1024, 23), direct(1024, 23);
    host->start(kRate, 1024);
    host->setParameter(4, 1.0f);
    // Past the highest rate the band design serves, as for no rate at all.
    const float past_the_bound = std::nextafter(kDunmereMaxSampleRate, INFINITY);
    for (float rate : {0.0f, -44100.0f, NAN, INFINITY, past_the_bound, 4.0e6f, 1.0e8f})
        host->dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host_process(*host, through_host, 0, 1024);
    DirectEngine d;
    d.engine.vqs_hf_peak(10.0f);
    d.process(direct, 0, 1024);
    EXPECT_TRUE(same_audio(through_host, direct));
}

TEST_F(PlugAudio, TheHighestUsableRateIsTaken) {
    StereoBuffers through_host(8192, 29), direct(8192, 29);
    host->start(kDunmereMaxSampleRate, 1024);
    host->setParameter(0, 1.0f); // LF 200 Hz at full boost, the lowest band frequency
    host->setParameter(2, 1.0f);
    for (int at = 0; at < 8192; at += 1024) host_process(*host, through_host, at, 1024);
    DirectEngine d;
    d.engine.vq_srate(kDunmereMaxSampleRate);
    d.engine.vq_init();
    d.engine.vqs_lf_peak(10.0f);
    d.engine.vqs_mid_dip(10.0f);
    d.process(direct, 0, 8192);
    EXPECT_TRUE(same_audio(through_host, direct));
    for (float v : through_host.out_left) ASSERT_TRUE(std::isfinite(v));
}
