// Shared pieces of the VST2 tests: the built module, a test signal, and the
// engine driven directly the way the plug-in is expected to drive it.
#pragma once

#include "eq/CLFx.h"
#include "tools/testhosts/vst2_test_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

inline const Vst2Module& dunmere_module() {
    static Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    return module;
}

// A host instance of Dunmere.so; fails the test when it cannot be created.
struct PlugFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dunmere_module().loaded()) << dunmere_module().error();
        host.reset(new Vst2TestHost(dunmere_module()));
        ASSERT_NE(host->effect(), nullptr);
    }
    void TearDown() override { host.reset(); }
    std::unique_ptr<Vst2TestHost> host;
};

// Deterministic noise in -amplitude..amplitude.
inline std::vector<float> test_noise(size_t frames, uint32_t seed, float amplitude = 0.5f) {
    std::vector<float> out(frames);
    uint32_t s = seed;
    for (float& v : out) {
        s = s * 1664525u + 1013904223u;
        v = amplitude * (static_cast<float>(s >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

// Stereo signal with its output buffers.
struct StereoBuffers {
    explicit StereoBuffers(size_t frames, uint32_t seed = 1)
        : in_left(test_noise(frames, seed)), in_right(test_noise(frames, seed + 7)), out_left(frames, -9.0f),
          out_right(frames, -9.0f) {}
    std::vector<float> in_left, in_right, out_left, out_right;
};

// Runs n frames through the engine directly: vq_recalc per chunk of at
// most chunk frames, then vq_prc per frame.
inline void engine_process(CLFx& engine, const float* in_left, const float* in_right, float* out_left, float* out_right,
                           int frames, int chunk = 64) {
    for (int done = 0; done < frames;) {
        const int m = std::min(chunk, frames - done);
        engine.vq_recalc(m);
        for (int k = done; k < done + m; ++k) engine.vq_prc(in_left[k], in_right[k], &out_left[k], &out_right[k]);
        done += m;
    }
}
