// The engine's results are fixed bit for bit on every platform: dense sweeps of
// the band design, the band gain curves and whole processing sessions are
// hashed and held to recorded values. The same test runs in the Windows
// builds, so a platform whose arithmetic differs anywhere in these sweeps
// fails here.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "clfx_probe.h"
#include "eq/CLFx.h"
#include "eq/CLFx_design.h"

namespace {

// FNV-1a over the bit patterns of the values fed in.
struct BitHash {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 0x100000001b3ull;
        }
    }
    void add(float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        add(b);
    }
    void add(const peak_coefficients& c) {
        for (float v : {c.fa1, c.fa2, c.b0, c.b1, c.b2}) add(v);
    }
};

// A generator of our own, so the sweeps do not depend on any library's
// distributions.
struct Sequence {
    uint64_t s;
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 11);
    }
    // Uniform in [lo, hi), from 24 random bits.
    float uniform(float lo, float hi) {
        const float u = static_cast<float>(next() & 0xffffffu) * (1.0f / 16777216.0f);
        return lo + (hi - lo) * u;
    }
    int pick(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

const float kRates[] = {8000.0f, 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f, 384000.0f};

TEST(Golden, PeakDesignSweep) {
    BitHash hash;
    Sequence seq{0x9e3779b97f4a7c15ull};
    for (int i = 0; i < 2000000; ++i) {
        const float fs = (i % 4 == 0) ? seq.uniform(1000.0f, 400000.0f) : kRates[seq.pick(9)];
        const float freq = seq.uniform(150.0f, 8000.0f);
        const float gain = seq.uniform(-11.0f, 13.0f);
        const float q = seq.uniform(0.5f, 4.8f);
        hash.add(peak_design(freq, gain, q, fs, (i & 1) != 0));
    }
    // Gains around the 0 dB clamp and around the 6 dB Q-correction edge.
    for (int i = -2000; i <= 2000; ++i) {
        const float gain = static_cast<float>(i) * 0.0001f;
        hash.add(peak_design(1000.0f, gain, 0.7f, 48000.0f, true));
        hash.add(peak_design(3000.0f, 6.0f + gain, 1.7f, 44100.0f, true));
    }
    EXPECT_EQ(hash.h, 0xdd686188af8c2048ull);
}

TEST(Golden, BandGainCurves) {
    BitHash hash;
    for (int position = 0; position < 12; ++position) {
        CLFx e;
        e.vqs_lf_freq(position);
        e.vqs_mid_freq(position);
        e.vqs_hf_freq(position);
        for (int k = 1; k <= 200000; ++k) {
            const float amount = static_cast<float>(k) * 0.00005f;
            e.vqs_lf_peak(amount);
            e.vqs_mid_dip(amount);
            e.vqs_hf_peak(amount);
            const CLFxProbe p{e};
            for (int band = 0; band < 3; ++band) hash.add(p.target_gain(band));
        }
    }
    EXPECT_EQ(hash.h, 0xf6649227815d1388ull);
}

TEST(Golden, ProcessingSessions) {
    BitHash hash;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Sequence seq{seed * 0x2545f4914f6cdd1dull};
        CLFx e;
        e.vq_srate(kRates[seed % 9]);
        e.vq_init();
        for (int block = 0; block < 3000; ++block) {
            switch (seq.pick(12)) {
            case 0: e.vqs_lf_peak(seq.uniform(0.0f, 10.0f)); break;
            case 1: e.vqs_mid_dip(seq.uniform(0.0f, 10.0f)); break;
            case 2: e.vqs_hf_peak(seq.uniform(0.0f, 10.0f)); break;
            case 3: e.vqs_lf_freq(seq.pick(5)); break;
            case 4: e.vqs_mid_freq(seq.pick(11)); break;
            case 5: e.vqs_hf_freq(seq.pick(5)); break;
            case 6: e.vqs_eq_in_value(seq.pick(4) != 0); break;
            case 7: e.vqs_power_on_value(seq.pick(6) != 0); break;
            default: break;
            }
            if (seq.pick(700) == 0) {
                e.vq_srate(kRates[seq.pick(9)]);
                e.vq_init();
            }
            const int n = seq.pick(4) == 0 ? 1 + seq.pick(64) : 64;
            e.vq_recalc(n);
            for (int i = 0; i < n; ++i) {
                float l, r;
                e.vq_prc(seq.uniform(-1.2f, 1.2f), seq.uniform(-1.2f, 1.2f), &l, &r);
                hash.add(l);
                hash.add(r);
            }
        }
    }
    EXPECT_EQ(hash.h, 0x1e370188ac68e7abull);
}

} // namespace
