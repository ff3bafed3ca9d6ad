// The host's parameter threads and its audio thread at once: the plug-in
// must hand values to the audio thread without a data race (checked by the
// thread sanitizer) and end in the state the last calls asked for.
#include "vst2_test_support.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

TEST(PlugThreads, ParameterThreadsAndAudioThreadDoNotRace) {
    ASSERT_TRUE(dunmere_module().loaded()) << dunmere_module().error();
    Vst2TestHost host(dunmere_module());
    ASSERT_NE(host.effect(), nullptr);
    host.start(48000.0f, 128);

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<bool> all_finite{true};
    std::thread audio([&] {
        StereoBuffers b(128, 29);
        while (!stop.load()) {
            host.processStereo(b.in_left.data(), b.in_right.data(), b.out_left.data(), b.out_right.data(),
                               blocks.load() % 2 ? 128 : 100);
            for (size_t i = 0; i < 100; ++i)
                if (!std::isfinite(b.out_left[i]) || !std::isfinite(b.out_right[i])) all_finite.store(false);
            blocks.fetch_add(1);
        }
    });
    // A second parameter source, as an editor's GUI thread would be.
    std::thread automation([&] {
        for (long i = 0; !stop.load(); ++i)
            host.setParameter(static_cast<VstInt32>(i % 6), static_cast<float>(i % 101) / 100.0f);
    });

    // The host's UI thread: every call that reaches the engine.
    const long min_blocks = 400;
    for (long i = 0; i < 4000 || blocks.load() < min_blocks; ++i) {
        host.setParameter(static_cast<VstInt32>(i % 9), static_cast<float>(i % 37) / 36.0f);
        host.getParameter(static_cast<VstInt32>(i % 9));
        if (i % 7 == 0) host.parameterDisplay(static_cast<VstInt32>(i % 9));
        if (i % 50 == 0) host.dispatch(effSetProgram, 0, (i / 50) % 8);
        if (i % 30 == 0) host.dispatch(effSetBypass, 0, (i / 30) % 2);
        if (i % 300 == 0) host.dispatch(effSetSampleRate, 0, 0, nullptr, (i / 300) % 2 ? 44100.0f : 48000.0f);
        if (i % 400 == 0) {
            host.dispatch(effMainsChanged, 0, 0);
            host.dispatch(effMainsChanged, 0, 1);
        }
        if (i % 500 == 0) host.dispatch(effStopProcess);
        if (i % 64 == 0) std::this_thread::yield();
    }
    stop.store(true);
    automation.join();
    audio.join();
    EXPECT_TRUE(all_finite.load());

    // Quiet again: the last settings and rate are what the audio runs with.
    const float values[8] = {0.6f, 0.5f, 0.3f, 0.9f, 0.2f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 8; ++i) host.setParameter(i, values[i]);
    host.dispatch(effSetBypass, 0, 0);
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.stop();
    host.dispatch(effMainsChanged, 0, 1);
    StereoBuffers through_host(512, 31), direct(512, 31);
    host.processStereo(through_host.in_left.data(), through_host.in_right.data(), through_host.out_left.data(),
                       through_host.out_right.data(), 512);

    CLFx engine;
    engine.vq_srate(44100.0f);
    engine.vqs_lf_peak(10.0f * values[0]);
    engine.vqs_lf_freq(CLFx::vq_convert_switch_value(5, values[1]));
    engine.vqs_mid_dip(10.0f * values[2]);
    engine.vqs_mid_freq(CLFx::vq_convert_switch_value(11, values[3]));
    engine.vqs_hf_peak(10.0f * values[4]);
    engine.vqs_hf_freq(CLFx::vq_convert_switch_value(5, values[5]));
    engine.vq_init();
    engine_process(engine, direct.in_left.data(), direct.in_right.data(), direct.out_left.data(),
                   direct.out_right.data(), 512);
    EXPECT_EQ(0, std::memcmp(through_host.out_left.data(), direct.out_left.data(), 512 * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(through_host.out_right.data(), direct.out_right.data(), 512 * sizeof(float)));
}
