// Cost per stereo frame of processReplacing through the test host on the
// built Dunmere.so, next to the engine driven directly the same way, for a
// few host block sizes. The "per_frame" counters compare directly.
#include "eq/CLFx.h"
#include "tools/testhosts/vst2_test_host.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr float kRate = 48000.0f;

// A linear congruential generator. seed >> 8 keeps 24 bits (0..16777215); dividing by 8388608
// gives [0, 2), and after the -1 and the 0.5 scale each sample lies in [-0.5, 0.5). The same seed
// always yields the same stream, and seeds 1 and 2 give the two channels different streams.
std::vector<float> noise(size_t frames, uint32_t seed) {
    std::vector<float> out(frames);
    for (float& v : out) {
        seed = seed * 1664525u + 1013904223u;
        v = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

// kIsIterationInvariantRate multiplies frames by the iteration count and divides by the total
// time; kInvert turns that rate into seconds per frame. For example, 512 frames taking 23 µs per
// iteration gives about 45 ns.
void per_frame_counter(benchmark::State& state, int frames) {
    state.SetItemsProcessed(state.iterations() * frames);
    // Seconds per stereo frame (shown with an SI prefix, e.g. 45n = 45 ns).
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// "05 Warm Acoustic": all three bands active.
void set_engine(CLFx& engine) {
    // No mid-frequency call is made, so that band keeps whatever position the engine starts with.
    engine.vq_srate(kRate);
    engine.vqs_lf_peak(8.0f);
    engine.vqs_lf_freq(1);
    engine.vqs_mid_dip(4.0f);
    engine.vqs_hf_peak(4.0f);
    engine.vqs_hf_freq(1);
    engine.vq_init();
}

void BM_EngineDirect(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    std::vector<float> in_left = noise(frames, 1), in_right = noise(frames, 2);
    std::vector<float> out_left(frames), out_right(frames);
    CLFx engine;
    set_engine(engine);
    for (auto _ : state) {
        for (int done = 0; done < frames;) {
            // Blocks of at most 64 frames, each preceded by vq_recalc. For 150 frames this gives
            // 64, 64 and then 22.
            const int m = std::min(64, frames - done);
            engine.vq_recalc(m);
            for (int k = done; k < done + m; ++k) {
                float l, r;
                engine.vq_prc(in_left[k], in_right[k], &l, &r);
                out_left[k] = l;
                out_right[k] = r;
            }
            done += m;
        }
        benchmark::DoNotOptimize(out_left.data());
        benchmark::DoNotOptimize(out_right.data());
        benchmark::ClobberMemory();
    }
    per_frame_counter(state, frames);
}

void BM_Vst2ProcessReplacing(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    // Static, so the module is loaded once for all three Args. If loading fails, each Arg is
    // skipped with the loader's message.
    static Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    if (!module.loaded()) {
        state.SkipWithError(module.error().c_str());
        return;
    }
    Vst2TestHost host(module);
    // The host block size equals frames, so each processStereo call below is one full host block.
    host.start(kRate, frames);
    // Program index 4 is selected once, before any timing.
    host.dispatch(effSetProgram, 0, 4);
    std::vector<float> in_left = noise(frames, 1), in_right = noise(frames, 2);
    std::vector<float> out_left(frames), out_right(frames);
    for (auto _ : state) {
        // One call per iteration hands all frames to the plug-in; any splitting into smaller
        // blocks happens inside it.
        host.processStereo(in_left.data(), in_right.data(), out_left.data(), out_right.data(), frames);
        benchmark::DoNotOptimize(out_left.data());
        benchmark::DoNotOptimize(out_right.data());
        benchmark::ClobberMemory();
    }
    per_frame_counter(state, frames);
}

} // namespace

// 150 is not a multiple of 64, so it exercises the partial last block in both paths.
BENCHMARK(BM_EngineDirect)->Arg(64)->Arg(150)->Arg(512);
BENCHMARK(BM_Vst2ProcessReplacing)->Arg(64)->Arg(150)->Arg(512);

BENCHMARK_MAIN();
