// Host threads posting while the audio thread takes: no data race (checked
// by the thread sanitizer), and every command keeps its place in the order of
// the thread that posted it, through the ring and through merging alike.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/dunmere_engine_mailbox.h"

namespace {

constexpr int kRounds = 20000;

// What the audio side checks as it receives.
struct OrderCheck {
    void operator()(const DunmereEngineCommand& c) {
        switch (c.op) {
        case kDunmereOpValue:
            // Each input is posted by one thread with rising values.
            if (c.value < last[c.input]) ++faults;
            last[c.input] = c.value;
            break;
        case kDunmereOpSampleRate:
            // Rate r is posted right after input 0 took value r, so r is in
            // place when it runs (or a later value, where a clear posted
            // after that value merged with the rate change).
            if (last[0] < c.value || c.value <= last_rate) ++faults;
            last_rate = c.value;
            break;
        case kDunmereOpClear: ++clears; break;
        }
    }
    float last[kDunmereInputCount] = {};
    float last_rate = 0.0f;
    long clears = 0;
    long faults = 0;
};

TEST(DunmereEngineThreads, PostersAndTheAudioThreadKeepTheOrder) {
    DunmereEngineMailbox mailbox;
    OrderCheck check;
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            mailbox.drain(check);
            std::this_thread::yield();
        }
    });
    std::thread automation([&] {
        for (int i = 1; i <= kRounds; ++i) {
            mailbox.post({kDunmereOpValue, kDunmereInputHFPeak, float(i)});
            if (i % 97 == 0) mailbox.post({kDunmereOpClear, 0, 0.0f});
        }
    });
    // The host's UI thread: a value, then a rate change named after it.
    for (int i = 1; i <= kRounds; ++i) {
        mailbox.post({kDunmereOpValue, kDunmereInputLFPeak, float(i)});
        mailbox.post({kDunmereOpValue, kDunmereInputMidDip, float(i)});
        if (i % 3 == 0) mailbox.post({kDunmereOpSampleRate, 0, float(i)});
    }
    automation.join();
    stop.store(true);
    audio.join();
    mailbox.drain(check); // what was left

    EXPECT_EQ(check.faults, 0);
    EXPECT_EQ(check.last[kDunmereInputLFPeak], float(kRounds));
    EXPECT_EQ(check.last[kDunmereInputMidDip], float(kRounds));
    EXPECT_EQ(check.last[kDunmereInputHFPeak], float(kRounds));
    EXPECT_EQ(check.last_rate, float(kRounds - kRounds % 3));
    EXPECT_GT(check.clears, 0);
}

} // namespace
