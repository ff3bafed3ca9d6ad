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
// place when it runs while values after it smooth from it. The record passes
// through three buffers (one for each side and one in between, swapped
// atomically), so the audio side takes it without waiting, however often the
// host posts.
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

    // Audio side, one thread at a time: hands every command posted before the
    // call to sink(const DunmereEngineCommand&), in order; never waits.
    template <typename Sink> void drain(Sink&& sink);

private:
    // Merged commands, in the order they take effect.
    struct Pending {
        void merge(const DunmereEngineCommand& command);
        template <typename Sink> void replay(Sink& sink) const;

        uint32_t before_mask = 0; // inputs set before the barrier
        uint32_t after_mask = 0;  // inputs set after it
        bool rate = false;        // the barrier: a rate change,
        bool clear = false;       // a clear, or both
        float sample_rate = 0.0f;
        float before[kDunmereInputCount] = {};
        float after[kDunmereInputCount] = {};
    };

    // The word both sides swap buffers through: the index of the buffer in
    // between, and whether it holds a record the audio side has not taken.
    static constexpr uint32_t kIndex = 3u;
    static constexpr uint32_t kFresh = 4u;

    bool push(const DunmereEngineCommand& command); // false when the ring is full
    void publish(const DunmereEngineCommand& command, uint32_t shared);

    // The ring: the audio side advances head, the posting thread tail.
    DunmereEngineCommand ring_[kCapacity];
    alignas(64) std::atomic<uint32_t> head_{0};
    alignas(64) std::atomic<uint32_t> tail_{0};

    // Posting side only, under the mutex.
    std::mutex post_mutex_;
    bool merging_ = false; // commands go to the record, not the ring
    Pending merged_;       // everything merged since the audio side last took a record
    uint32_t back_ = 0;    // the posting side's buffer

    Pending buffers_[3];
    alignas(64) std::atomic<uint32_t> shared_{1};
    uint32_t front_ = 2; // the audio side's buffer

    static_assert(std::atomic<uint32_t>::is_always_lock_free, "the audio side must not take a lock");
};

template <typename Sink> void DunmereEngineMailbox::drain(Sink&& sink) {
    // Read first: every ring entry posted before a record was published is
    // then visible below, and runs before it.
    const uint32_t shared = shared_.load(std::memory_order_acquire);

    uint32_t head = head_.load(std::memory_order_relaxed);
    const uint32_t tail = tail_.load(std::memory_order_acquire);
    for (; head != tail; ++head) sink(ring_[head % kCapacity]);
    head_.store(head, std::memory_order_release);

    if (!(shared & kFresh)) return;
    // Swap in the latest record (it holds every earlier one not yet taken).
    front_ = shared_.exchange(front_, std::memory_order_acq_rel) & kIndex;
    buffers_[front_].replay(sink);
}

template <typename Sink> void DunmereEngineMailbox::Pending::replay(Sink& sink) const {
    for (int i = 0; i < kDunmereInputCount; ++i)
        if (before_mask & (1u << i)) sink(DunmereEngineCommand{kDunmereOpValue, static_cast<uint8_t>(i), before[i]});
    if (rate) sink(DunmereEngineCommand{kDunmereOpSampleRate, 0, sample_rate});
    if (clear) sink(DunmereEngineCommand{kDunmereOpClear, 0, 0.0f});
    for (int i = 0; i < kDunmereInputCount; ++i)
        if (after_mask & (1u << i)) sink(DunmereEngineCommand{kDunmereOpValue, static_cast<uint8_t>(i), after[i]});
}
