// The engine driver: its set-up, its chunk loop, and the order in which host
// calls reach the engine through the hand-off.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/dunmere_engine_driver.h"

namespace {

struct Signal {
    explicit Signal(int frames, uint32_t seed = 5) : left(frames), right(frames), out_left(frames), out_right(frames) {
        for (int i = 0; i < frames; ++i) {
            seed = seed * 1664525u + 1013904223u;
            left[i] = 0.6f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            right[i] = -0.5f * left[i] + 0.1f;
        }
    }
    std::vector<float> left, right, out_left, out_right;
};

// The engine driven by hand in the documented calling order.
void run_by_hand(CLFx& engine, Signal& s, int frames, int chunk = kDunmereChunkFrames) {
    for (int start = 0; start < frames; start += chunk) {
        const int n = frames - start < chunk ? frames - start : chunk;
        engine.vq_recalc(n);
        for (int k = start; k < start + n; ++k) engine.vq_prc(s.left[k], s.right[k], &s.out_left[k], &s.out_right[k]);
    }
}

void run_driver(DunmereEngineDriver& driver, Signal& s, int frames) {
    driver.apply_posted();
    driver.run_stereo(s.left.data(), s.right.data(), s.out_left.data(), s.out_right.data(), frames);
}

::testing::AssertionResult same_output(const Signal& a, const Signal& b) {
    if (std::memcmp(a.out_left.data(), b.out_left.data(), a.out_left.size() * sizeof(float)) != 0 ||
        std::memcmp(a.out_right.data(), b.out_right.data(), a.out_right.size() * sizeof(float)) != 0)
        return ::testing::AssertionFailure() << "outputs differ";
    return ::testing::AssertionSuccess();
}

TEST(DunmereEngineDriver, SetsUpAndRunsAsTheCallingOrderSays) {
    DunmereEngineDriver driver(kDunmereVst3Binding, 44100.0f);
    driver.apply_value(kDunmereInputLFPeak, 0.8f);
    driver.apply_value(kDunmereInputMidFreq, 0.6f);
    driver.apply_value(kDunmereInputHostSwitch, 1.0f); // the host bypasses: EQ out
    Signal through(150), by_hand(150), other_cut(150);
    driver.run_stereo(through.left.data(), through.right.data(), through.out_left.data(), through.out_right.data(),
                      150);

    for (int cut : {kDunmereChunkFrames, 75}) {
        CLFx engine;
        engine.vq_srate(44100.0f);
        engine.vq_init();
        engine.vqs_lf_peak(8.0f);
        engine.vqs_mid_freq(6);
        engine.vqs_eq_in_value(false);
        run_by_hand(engine, cut == kDunmereChunkFrames ? by_hand : other_cut, 150, cut);
    }
    EXPECT_TRUE(same_output(through, by_hand));
    EXPECT_FALSE(same_output(through, other_cut)); // 64, 64, 22 and nothing else
}

TEST(DunmereEngineDriver, SetUpDesignsTheValuesAtOnce) {
    DunmereEngineValues values = {{0.3f, 0.25f, 0.0f, 1.0f, 0.7f, 0.75f, 0.0f, 1.0f, 1.0f}};
    CLFx driven, by_hand;
    dunmere_engine_set_up(driven, kDunmereVst2Binding, 96000.0f, values);
    by_hand.vq_srate(96000.0f);
    by_hand.vqs_lf_peak(3.0f);
    by_hand.vqs_lf_freq(1);
    by_hand.vqs_mid_freq(10);
    by_hand.vqs_hf_peak(7.0f);
    by_hand.vqs_hf_freq(3);
    by_hand.vqs_eq_in_value(false); // effect 0
    by_hand.vq_init();
    Signal a(300), b(300);
    run_by_hand(driven, a, 300);
    run_by_hand(by_hand, b, 300);
    EXPECT_TRUE(same_output(a, b));
}

// Host calls made between two blocks reach the engine in the host's order.
// Values set after a rate change smooth from the re-initialised engine;
// values set before it are in place when it re-initialises.
TEST(DunmereEngineDriver, RateChangeAndValuesKeepTheHostsOrder) {
    Signal rate_then_values(1024), values_then_rate(1024), expect_smooth(1024), expect_in_place(1024);
    {
        DunmereEngineDriver driver(kDunmereVst2Binding, 44100.0f);
        driver.post_sample_rate(48000.0f);
        driver.post_value(kDunmereInputLFPeak, 1.0f);
        driver.post_value(kDunmereInputMidFreq, 0.5f);
        run_driver(driver, rate_then_values, 1024);
    }
    {
        DunmereEngineDriver driver(kDunmereVst2Binding, 44100.0f);
        driver.post_value(kDunmereInputLFPeak, 1.0f);
        driver.post_value(kDunmereInputMidFreq, 0.5f);
        driver.post_sample_rate(48000.0f);
        run_driver(driver, values_then_rate, 1024);
    }
    CLFx smooth; // re-initialised flat at the new rate, then the values
    smooth.vq_srate(48000.0f);
    smooth.vq_init();
    smooth.vqs_lf_peak(10.0f);
    smooth.vqs_mid_freq(5);
    run_by_hand(smooth, expect_smooth, 1024);
    CLFx in_place; // the values, then the re-initialisation designs them
    in_place.vqs_lf_peak(10.0f);
    in_place.vqs_mid_freq(5);
    in_place.vq_srate(48000.0f);
    in_place.vq_init();
    run_by_hand(in_place, expect_in_place, 1024);

    EXPECT_TRUE(same_output(rate_then_values, expect_smooth));
    EXPECT_TRUE(same_output(values_then_rate, expect_in_place));
    EXPECT_FALSE(same_output(expect_smooth, expect_in_place));
}

TEST(DunmereEngineDriver, ClearAndValuesKeepTheHostsOrder) {
    Signal warm(256), through(512), expect(512);
    DunmereEngineDriver driver(kDunmereVst2Binding, 48000.0f);
    run_driver(driver, warm, 256); // filter memory to clear
    driver.post_value(kDunmereInputPower, 0.0f);
    driver.post_clear();
    driver.post_value(kDunmereInputPower, 1.0f); // after the clear: fades up again
    run_driver(driver, through, 512);

    CLFx engine;
    run_by_hand(engine, warm, 256);
    engine.vqs_power_on_value(false);
    engine.vq_clear();
    engine.vqs_power_on_value(true);
    run_by_hand(engine, expect, 512);
    EXPECT_TRUE(same_output(through, expect));
}

// Posts the audio side has not taken yet fill the ring; what follows is
// merged, and the engine still ends as if every call had been applied in
// order: values before a rate change or a clear are in place when it runs,
// values after it smooth from there. The barrier is a rate change and a
// clear, or a clear alone.
TEST(DunmereEngineDriver, AFullRingKeepsTheOrderItsCallsMeant) {
    struct Call {
        int kind; // 0 value, 1 rate, 2 clear
        DunmereEngineInput input;
        float value;
    };
    const struct {
        const char* barrier;
        std::vector<Call> merged; // what comes after the calls that fill the ring
    } cases[] = {
        {"a rate change and a clear",
         {{0, kDunmereInputLFPeak, 0.9f},
          {1, kDunmereInputLFPeak, 44100.0f},
          {0, kDunmereInputHFPeak, 0.2f},
          {2, kDunmereInputLFPeak, 0.0f},
          {0, kDunmereInputMidDip, 0.7f},
          {0, kDunmereInputEffect, 1.0f},
          {0, kDunmereInputHostSwitch, 1.0f},
          {0, kDunmereInputPower, 1.0f}}},
        {"a clear alone",
         {{0, kDunmereInputLFPeak, 0.9f},
          {0, kDunmereInputEffect, 1.0f},
          {0, kDunmereInputHostSwitch, 1.0f},
          {0, kDunmereInputPower, 1.0f},
          {2, kDunmereInputLFPeak, 0.0f},
          {0, kDunmereInputLFPeak, 0.1f},
          {0, kDunmereInputMidDip, 0.7f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barrier);
        std::vector<Call> calls;
        for (uint32_t i = 0; i < DunmereEngineMailbox::kCapacity + 40; ++i)
            calls.push_back({0, static_cast<DunmereEngineInput>(i % kDunmereInputCount), (i % 97) / 96.0f});
        calls.insert(calls.end(), c.merged.begin(), c.merged.end());

        Signal warm(128), posted(700), applied(700);
        DunmereEngineDriver through_mailbox(kDunmereVst2Binding, 48000.0f), in_order(kDunmereVst2Binding, 48000.0f);
        run_driver(through_mailbox, warm, 128);
        run_driver(in_order, warm, 128);
        for (const Call& call : calls) {
            if (call.kind == 0) {
                through_mailbox.post_value(call.input, call.value);
                in_order.apply_value(call.input, call.value);
            } else if (call.kind == 1) {
                through_mailbox.post_sample_rate(call.value);
                in_order.reinit(call.value);
            } else {
                through_mailbox.post_clear();
                in_order.clear();
            }
        }
        run_driver(through_mailbox, posted, 700);
        in_order.run_stereo(applied.left.data(), applied.right.data(), applied.out_left.data(),
                            applied.out_right.data(), 700);
        EXPECT_TRUE(same_output(posted, applied));
    }
}

// A recording of what the audio side receives, and in which order.
struct Recorder {
    void operator()(const DunmereEngineCommand& c) { seen.push_back(c); }
    std::vector<DunmereEngineCommand> seen;
};

TEST(DunmereEngineMailbox, HandsOverInTheOrderPosted) {
    DunmereEngineMailbox mailbox;
    Recorder r;
    mailbox.post({kDunmereOpValue, kDunmereInputLFPeak, 0.5f});
    mailbox.post({kDunmereOpSampleRate, 0, 96000.0f});
    mailbox.post({kDunmereOpValue, kDunmereInputLFPeak, 0.25f});
    mailbox.post({kDunmereOpClear, 0, 0.0f});
    mailbox.drain(r);
    ASSERT_EQ(r.seen.size(), 4u);
    EXPECT_EQ(r.seen[0].op, kDunmereOpValue);
    EXPECT_EQ(r.seen[0].value, 0.5f);
    EXPECT_EQ(r.seen[1].op, kDunmereOpSampleRate);
    EXPECT_EQ(r.seen[1].value, 96000.0f);
    EXPECT_EQ(r.seen[2].value, 0.25f);
    EXPECT_EQ(r.seen[3].op, kDunmereOpClear);
    r.seen.clear();
    mailbox.drain(r);
    EXPECT_TRUE(r.seen.empty());
}

TEST(DunmereEngineMailbox, MergedCommandsComeAfterTheRingAndBeforeLaterPosts) {
    DunmereEngineMailbox mailbox;
    const uint32_t capacity = DunmereEngineMailbox::kCapacity;
    for (uint32_t i = 0; i < capacity; ++i) mailbox.post({kDunmereOpValue, kDunmereInputLFFreq, float(i)});
    // The ring is full: these are merged.
    mailbox.post({kDunmereOpValue, kDunmereInputLFPeak, 1.0f});
    mailbox.post({kDunmereOpValue, kDunmereInputLFPeak, 2.0f});
    mailbox.post({kDunmereOpSampleRate, 0, 44100.0f});
    mailbox.post({kDunmereOpValue, kDunmereInputLFPeak, 3.0f});
    mailbox.post({kDunmereOpSampleRate, 0, 48000.0f});
    mailbox.post({kDunmereOpValue, kDunmereInputHFPeak, 4.0f});
    Recorder r;
    mailbox.drain(r);
    ASSERT_EQ(r.seen.size(), capacity + 3);
    for (uint32_t i = 0; i < capacity; ++i) EXPECT_EQ(r.seen[i].value, float(i));
    // The last value before the last rate change, that rate, what came after.
    EXPECT_EQ(r.seen[capacity].input, kDunmereInputLFPeak);
    EXPECT_EQ(r.seen[capacity].value, 3.0f);
    EXPECT_EQ(r.seen[capacity + 1].op, kDunmereOpSampleRate);
    EXPECT_EQ(r.seen[capacity + 1].value, 48000.0f);
    EXPECT_EQ(r.seen[capacity + 2].input, kDunmereInputHFPeak);

    // Taken: posts go through the ring again.
    r.seen.clear();
    mailbox.post({kDunmereOpClear, 0, 0.0f});
    mailbox.post({kDunmereOpValue, kDunmereInputPower, 0.0f});
    mailbox.drain(r);
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[0].op, kDunmereOpClear);
    EXPECT_EQ(r.seen[1].input, kDunmereInputPower);
}

} // namespace
