// Cost of the EQ engine per stereo frame at 48 kHz, driven as the plug-in
// bindings drive it: vq_recalc once per 64-frame block, then vq_prc per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "eq/CLFx.h"
#include "eq/CLFx_design.h"

namespace {

constexpr int kBlock = 64;
constexpr int kBlocksPerRun = 64;

struct StereoSignal {
    std::vector<float> left, right, out_left, out_right;
    StereoSignal() : left(kBlock * kBlocksPerRun), right(left.size()), out_left(left.size()), out_right(left.size()) {
        for (size_t i = 0; i < left.size(); ++i) {
            // Two tones and a little offset: well inside the clip, never denormal.
            left[i] = 0.4f * std::sin(0.031f * i) + 0.2f * std::sin(0.47f * i) + 0.01f;
            right[i] = 0.4f * std::sin(0.043f * i) + 0.2f * std::sin(0.29f * i) - 0.01f;
        }
    }
};

void configure(CLFx& e) {
    e.vq_srate(48000.0f);
    e.vqs_lf_freq(2);
    e.vqs_lf_peak(6.0f);
    e.vqs_mid_freq(6);
    e.vqs_mid_dip(4.0f);
    e.vqs_hf_freq(3);
    e.vqs_hf_peak(7.0f);
    e.vq_init();
}

void run_blocks(CLFx& e, StereoSignal& s) {
    for (int b = 0; b < kBlocksPerRun; ++b) {
        e.vq_recalc(kBlock);
        const int base = b * kBlock;
        for (int i = base; i < base + kBlock; ++i) {
            e.vq_prc(s.left[i], s.right[i], &s.out_left[i], &s.out_right[i]);
        }
    }
}

// All three bands set, nothing moving: the cost of the signal path alone.
void BM_SteadyState(benchmark::State& state) {
    CLFx e;
    configure(e);
    StereoSignal s;
    for (auto _ : state) {
        run_blocks(e, s);
        benchmark::DoNotOptimize(s.out_left.data());
        benchmark::DoNotOptimize(s.out_right.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock * kBlocksPerRun);
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock * kBlocksPerRun,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SteadyState);

// Every block all three bands move (amounts and positions flip faster than the
// smoothing settles), so each block redesigns them and every frame ramps.
void BM_AllBandsRamping(benchmark::State& state) {
    CLFx e;
    configure(e);
    StereoSignal s;
    int flip = 0;
    for (auto _ : state) {
        for (int b = 0; b < kBlocksPerRun; ++b) {
            if (b % 32 == 0) {
                flip ^= 1;
                e.vqs_lf_peak(flip ? 10.0f : 0.0f);
                e.vqs_lf_freq(flip ? 4 : 0);
                e.vqs_mid_dip(flip ? 10.0f : 0.0f);
                e.vqs_mid_freq(flip ? 10 : 0);
                e.vqs_hf_peak(flip ? 10.0f : 0.0f);
                e.vqs_hf_freq(flip ? 4 : 0);
            }
            e.vq_recalc(kBlock);
            const int base = b * kBlock;
            for (int i = base; i < base + kBlock; ++i) {
                e.vq_prc(s.left[i], s.right[i], &s.out_left[i], &s.out_right[i]);
            }
        }
        benchmark::DoNotOptimize(s.out_left.data());
        benchmark::DoNotOptimize(s.out_right.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock * kBlocksPerRun);
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock * kBlocksPerRun,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AllBandsRamping);

} // namespace

// One band design (what each moving band costs once per block): gains and
// frequencies change every call, as in a ramp.
void BM_BandDesign(benchmark::State& state) {
    float gain = -9.0f, freq = 200.0f;
    for (auto _ : state) {
        gain = gain > 12.0f ? -9.0f : gain + 0.37f;
        freq = freq > 7000.0f ? 200.0f : freq * 1.01f;
        benchmark::DoNotOptimize(peak_design(freq, gain, 1.2f, 48000.0f, true));
    }
}
BENCHMARK(BM_BandDesign);
