#pragma once
// The ordered hand-off of engine commands from host threads to the audio
// thread. Host threads post values, rate changes and clears; the audio thread
// receives them, at the start of its next block, in the order they were
// posted. The audio side takes no lock and allocates nothing.
//
// Posts go into a ring of commands. Posting threads are serialised by a mutex
// that the audio thread never takes, so the ring has one producer at a time
// and one consumer. When the ring is full (the audio thread is not running,
// or the host posts faster than blocks come), later commands are merged into
// one pending record until the audio thread has taken it: the last value of
// each input before the latest rate change or clear, that rate change and
// clear, and the last value of each input after them. The engine ends in the
// same state either way: a rate change or clear re-initialises the engine
// from its values, so only the last one counts, and values before it are in
// place when it runs while values after it smooth from it.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "model/dunmere_rules.h"

enum DunmereEngineOp : uint8_t {
    kDunmereOpValue,      // input takes value (normalised)
    kDunmereOpSampleRate, // value is the new rate; the engine re-initialises
    kDunmereOpClear,      // the filters restart from silence
};

struct DunmereEngineCommand {
    DunmereEngineOp op;
    uint8_t input; // DunmereEngineInput, for values
    float value;
};

class DunmereEngineMailbox {
public:
    static constexpr uint32_t kCapacity = 256;

    DunmereEngineMailbox();
    DunmereEngineMailbox(const DunmereEngineMailbox&) = delete;
    DunmereEngineMailbox& operator=(const DunmereEngineMailbox&) = delete;

    // Host side, from any thread.
    void post(const DunmereEngineCommand& command);

    // Audio side, one thread at a time: hands every command posted so far to
    // sink(const DunmereEngineCommand&), in order. A pending record that a
    // host thread is writing just now waits for the next call.
    template <typename Sink> void drain(Sink&& sink);

private:
    // Pending-record state word: a write counter in the upper bits.
    static constexpr uint32_t kWriting = 1u; // a host thread is writing the record
    static constexpr uint32_t kEmpty = 2u;   // nothing pending (the audio side took it)
    static constexpr uint32_t kCount = 4u;   // one write

    struct Pending {
        uint32_t before_mask, after_mask;
        bool rate, clear;
        float sample_rate;
        float before[kDunmereInputCount], after[kDunmereInputCount];
    };

    bool push(const DunmereEngineCommand& command); // false when the ring is full
    void merge(const DunmereEngineCommand& command);
    bool take_pending(uint32_t state, Pending& out);
    template <typename Sink> static void replay(const Pending& pending, Sink& sink);

    // The ring: the audio side advances head, the posting thread tail.
    DunmereEngineCommand ring_[kCapacity];
    alignas(64) std::atomic<uint32_t> head_{0};
    alignas(64) std::atomic<uint32_t> tail_{0};

    // Posting side only, under the mutex.
    std::mutex post_mutex_;
    bool merging_ = false; // commands go to the pending record, not the ring

    // The pending record, every field atomic: read by the audio side while
    // the state word shows no write, taken by setting kEmpty.
    alignas(64) std::atomic<uint32_t> state_{kEmpty};
    std::atomic<uint32_t> before_mask_{0}, after_mask_{0};
    std::atomic<bool> rate_{false}, clear_{false};
    std::atomic<float> sample_rate_{0.0f};
    std::atomic<float> before_[kDunmereInputCount];
    std::atomic<float> after_[kDunmereInputCount];

    static_assert(std::atomic<uint32_t>::is_always_lock_free && std::atomic<float>::is_always_lock_free &&
                      std::atomic<bool>::is_always_lock_free,
                  "the audio side must not take a lock");
};

template <typename Sink> void DunmereEngineMailbox::drain(Sink&& sink) {
    // Read first: every ring entry posted before the record was written is
    // then visible below, and runs before it.
    const uint32_t state = state_.load(std::memory_order_acquire);

    uint32_t head = head_.load(std::memory_order_relaxed);
    const uint32_t tail = tail_.load(std::memory_order_acquire);
    for (; head != tail; ++head) sink(ring_[head % kCapacity]);
    head_.store(head, std::memory_order_release);

    Pending pending;
    if (take_pending(state, pending)) replay(pending, sink);
}

template <typename Sink> void DunmereEngineMailbox::replay(const Pending& pending, Sink& sink) {
    for (int i = 0; i < kDunmereInputCount; ++i)
        if (pending.before_mask & (1u << i))
            sink(DunmereEngineCommand{kDunmereOpValue, static_cast<uint8_t>(i), pending.before[i]});
    if (pending.rate) sink(DunmereEngineCommand{kDunmereOpSampleRate, 0, pending.sample_rate});
    if (pending.clear) sink(DunmereEngineCommand{kDunmereOpClear, 0, 0.0f});
    for (int i = 0; i < kDunmereInputCount; ++i)
        if (pending.after_mask & (1u << i))
            sink(DunmereEngineCommand{kDunmereOpValue, static_cast<uint8_t>(i), pending.after[i]});
}
