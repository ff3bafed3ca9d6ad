// The host's threads at once: the plug-in must hand values to the audio
// thread without a data race (checked by the thread sanitizer), keep its
// programs whole, and end in the state the last calls asked for.
#include "vst2_test_support.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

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

namespace {

// Lets threads leave a start line together, so that their calls overlap.
struct StartLine {
    explicit StartLine(int threads) : waiting(threads) {}
    void arrive() {
        waiting.fetch_sub(1);
        while (waiting.load() > 0) std::this_thread::yield();
    }
    std::atomic<int> waiting;
};

// Runs each call on a thread of its own, all leaving the start line together.
void at_once(std::initializer_list<std::function<void()>> calls) {
    StartLine line(static_cast<int>(calls.size()));
    std::vector<std::thread> threads;
    for (const std::function<void()>& call : calls)
        threads.emplace_back([&line, call] {
            line.arrive();
            call();
        });
    for (std::thread& t : threads) t.join();
}

#if defined(__SANITIZE_THREAD__)
constexpr int kRounds = 150;
#else
constexpr int kRounds = 1500;
#endif

} // namespace

// Two program changes at once, on fresh instances: each program keeps its
// own values, and the values in force are the current program's.
TEST(PlugThreads, ProgramChangesAtOnceLeaveEveryProgramIntact) {
    ASSERT_TRUE(dunmere_module().loaded()) << dunmere_module().error();
    float factory[8][8];
    {
        Vst2TestHost reference(dunmere_module());
        for (int p = 0; p < 8; ++p) {
            reference.dispatch(effSetProgram, 0, p);
            for (int i = 0; i < 8; ++i) factory[p][i] = reference.getParameter(i);
        }
    }
    // Pairs of programs whose values differ.
    const int pairs[][2] = {{1, 4}, {4, 7}, {5, 6}, {6, 0}, {7, 5}};
    int damaged = 0;
    for (int round = 0; round < kRounds; ++round) {
        Vst2TestHost host(dunmere_module());
        const int* pair = pairs[round % 5];
        at_once({[&] { host.dispatch(effSetProgram, 0, pair[0]); }, [&] { host.dispatch(effSetProgram, 0, pair[1]); }});

        const VstIntPtr current = host.dispatch(effGetProgram);
        bool intact = current == pair[0] || current == pair[1];
        for (int i = 0; i < 8 && intact; ++i) intact = host.getParameter(i) == factory[current][i];
        for (int p = 0; p < 8 && intact; ++p) {
            host.dispatch(effSetProgram, 0, p);
            for (int i = 0; i < 8; ++i) intact = intact && host.getParameter(i) == factory[p][i];
        }
        if (!intact) ++damaged;
    }
    EXPECT_EQ(damaged, 0) << "of " << kRounds << " rounds";
}

// Renames, program changes and rate changes from several threads at once:
// the thread sanitizer sees no race on the plug-in name or the rate.
TEST(PlugThreads, NamesAndRatesFromSeveralThreadsDoNotRace) {
    ASSERT_TRUE(dunmere_module().loaded()) << dunmere_module().error();
    Vst2TestHost host(dunmere_module());
    for (int round = 0; round < 200; ++round) {
        char name[] = "Live";
        at_once({[&] { host.dispatch(effSetProgramName, 0, 0, name); },
                 [&] { host.dispatch(effSetProgram, 0, round % 8); },
                 [&] { host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f); },
                 [&] { host.dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f); }});
    }
    char name[] = "Last";
    host.dispatch(effSetProgramName, 0, 0, name);
    EXPECT_EQ(host.programName(), "Last");
}
