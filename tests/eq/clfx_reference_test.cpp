// The engine against the plain one-channel-at-a-time model, bit for bit, over
// long scripted sessions: moving parameters, switch changes (also several in
// one block and reversals mid-fade), rate changes, clears, and inputs that
// hit every branch of the path (clip, saturation, NaN, infinities, values
// that flush to zero, silence).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "eq/CLFx.h"
#include "reference_engine.h"

namespace {

// Outputs are compared by bit pattern, so NaNs must match exactly and +0 and −0 count as
// different.
uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Drives the engine and the model in lockstep from one random stream; frames counts all frames
// across blocks for the failure message.
struct Session {
    CLFx engine;
    ReferenceEngine reference;
    std::mt19937 rng;
    long frames = 0;

    explicit Session(uint32_t seed) : rng(seed) {}

    // The standard distributions may give different values on other libraries; the test needs only
    // that both sides get the same inputs.
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Passes each setter call to the engine and to the CLFx that the model's targets() returns, in
    // the same order.
    template <typename F> void both(F f) {
        f(engine);
        f(reference.targets());
    }

    // A rate change is always followed by init, on both sides.
    void srate_and_init(float fs) {
        engine.vq_srate(fs);
        engine.vq_init();
        reference.srate(fs);
        reference.init();
    }

    void clear() {
        engine.vq_clear();
        reference.clear();
    }

    // Ten outcomes, one of which changes nothing; ranges run past the usual ones (an LF amount
    // down to −2, LF positions up to 5, mid up to 11) so out-of-range handling is compared too.
    void random_changes() {
        switch (pick(10)) {
        case 0: {
            const float a = uniform(-2.0f, 12.0f);
            both([&](CLFx& e) { e.vqs_lf_peak(a); });
            break;
        }
        case 1: {
            const float a = uniform(0.0f, 10.0f);
            both([&](CLFx& e) { e.vqs_mid_dip(a); });
            break;
        }
        case 2: {
            const float a = uniform(0.0f, 10.0f);
            both([&](CLFx& e) { e.vqs_hf_peak(a); });
            break;
        }
        case 3: {
            const int p = pick(6);
            both([&](CLFx& e) { e.vqs_lf_freq(p); });
            break;
        }
        case 4: {
            const int p = pick(12);
            both([&](CLFx& e) { e.vqs_mid_freq(p); });
            break;
        }
        case 5: {
            const int p = pick(5);
            both([&](CLFx& e) { e.vqs_hf_freq(p); });
            break;
        }
        case 6: {
            // Two times in three a switch goes on, so switch-off states do not build up over a
            // session.
            const bool on = pick(3) != 0;
            both([&](CLFx& e) { e.vqs_eq_in_value(on); });
            break;
        }
        case 7: {
            const bool on = pick(3) != 0;
            both([&](CLFx& e) { e.vqs_power_on_value(on); });
            break;
        }
        case 8: { // both switches in one block
            const bool eq = pick(2) != 0, power = pick(2) != 0;
            both([&](CLFx& e) {
                e.vqs_eq_in_value(eq);
                e.vqs_power_on_value(power);
            });
            break;
        }
        default: break;
        }
    }

    // Of 200 outcomes: one each for NaN, +inf, −inf and a tiny value, four in ±60 around the clip
    // knee, and the other 192 in ±1.5.
    float sample() {
        const int kind = pick(200);
        if (kind == 0) return std::numeric_limits<float>::quiet_NaN();
        if (kind == 1) return std::numeric_limits<float>::infinity();
        if (kind == 2) return -std::numeric_limits<float>::infinity();
        if (kind == 3) return uniform(-1e-31f, 1e-31f); // flushes, or nearly
        if (kind < 8) return uniform(-60.0f, 60.0f);    // around the clip knee
        return uniform(-1.5f, 1.5f);
    }

    // Runs one block; false (with a message) on the first differing output.
    ::testing::AssertionResult block(int n, bool silent) {
        engine.vq_recalc(n);
        reference.recalc(n);
        for (int i = 0; i < n; ++i, ++frames) {
            const float l = silent ? 0.0f : sample();
            const float r = silent ? 0.0f : sample();
            float el, er, rl, rr;
            engine.vq_prc(l, r, &el, &er);
            reference.prc(l, r, &rl, &rr);
            if (bits(el) != bits(rl) || bits(er) != bits(rr)) {
                return ::testing::AssertionFailure()
                       << "frame " << frames << ": engine " << el << ", " << er << " model " << rl << ", " << rr;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

// Per block: a change one time in four, a rate change or a clear one in 1500 each, a random length
// from 1 to 64 one in three, silence one in 50; the order of pick calls fixes each seed's session.
TEST(AgainstModel, LongSessionsMatchBitForBit) {
    const float rates[] = {48000.0f, 44100.0f, 96000.0f, 22050.0f, 192000.0f, 8000.0f};
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Session s(seed);
        s.srate_and_init(rates[0]);
        for (int b = 0; b < 6000; ++b) {
            if (s.pick(4) == 0) s.random_changes();
            if (s.pick(1500) == 0) s.srate_and_init(rates[s.pick(6)]);
            if (s.pick(1500) == 0) s.clear();
            const int n = s.pick(3) == 0 ? 1 + s.pick(64) : 64;
            ASSERT_TRUE(s.block(n, s.pick(50) == 0)) << "seed " << seed << " block " << b;
        }
    }
}

// At 48 kHz, 250 blocks of 64 are about 0.33 s and 1200 about 1.6 s; the last two 10-block steps
// turn the EQ out and back in within 640 frames each.
TEST(AgainstModel, SwitchRoundTripsMatchBitForBit) {
    Session s(99);
    s.srate_and_init(48000.0f);
    s.both([](CLFx& e) {
        e.vqs_lf_peak(8.0f);
        e.vqs_mid_dip(5.0f);
        e.vqs_hf_peak(9.0f);
    });
    // Fully out and back, fully off and back, and both at once.
    const struct {
        bool eq, power;
        int blocks;
    } steps[] = {
        {false, true, 60},   {true, true, 60},   {true, false, 250}, {true, true, 1200},
        {false, false, 250}, {true, true, 1200}, {false, true, 10},  {true, true, 10},
    };
    for (const auto& step : steps) {
        s.both([&](CLFx& e) {
            e.vqs_eq_in_value(step.eq);
            e.vqs_power_on_value(step.power);
        });
        for (int b = 0; b < step.blocks; ++b) ASSERT_TRUE(s.block(64, false));
    }
}

} // namespace
