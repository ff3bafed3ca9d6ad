#include "model/dunmere_engine_mailbox.h"

DunmereEngineMailbox::DunmereEngineMailbox() : ring_{} {
    for (int i = 0; i < kDunmereInputCount; ++i) {
        before_[i].store(0.0f, std::memory_order_relaxed);
        after_[i].store(0.0f, std::memory_order_relaxed);
    }
}

void DunmereEngineMailbox::post(const DunmereEngineCommand& command) {
    std::lock_guard<std::mutex> lock(post_mutex_);
    // Back to the ring only once the audio side has taken the pending record:
    // it has drained the ring before, so nothing can overtake the record.
    if (merging_ && (state_.load(std::memory_order_acquire) & kEmpty)) merging_ = false;
    if (!merging_ && push(command)) return;
    merging_ = true;
    merge(command);
}

bool DunmereEngineMailbox::push(const DunmereEngineCommand& command) {
    const uint32_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) >= kCapacity) return false;
    ring_[tail % kCapacity] = command;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

void DunmereEngineMailbox::merge(const DunmereEngineCommand& command) {
    // Mark the record as being written. A compare-exchange, so that a take by
    // the audio side in between is seen and not overwritten.
    uint32_t state = state_.load(std::memory_order_relaxed);
    while (!state_.compare_exchange_weak(state, state | kWriting, std::memory_order_relaxed)) {}
    // The mark is visible before any field below changes.
    std::atomic_thread_fence(std::memory_order_release);

    const auto relaxed = std::memory_order_relaxed;
    if (state & kEmpty) { // the audio side took the last record: start a new one
        before_mask_.store(0, relaxed);
        after_mask_.store(0, relaxed);
        rate_.store(false, relaxed);
        clear_.store(false, relaxed);
    }
    const bool barrier = rate_.load(relaxed) || clear_.load(relaxed);
    uint32_t before = before_mask_.load(relaxed);
    uint32_t after = after_mask_.load(relaxed);
    switch (command.op) {
    case kDunmereOpValue: {
        const uint32_t bit = 1u << command.input;
        if (barrier) {
            after_[command.input].store(command.value, relaxed);
            after |= bit;
        } else {
            before_[command.input].store(command.value, relaxed);
            before |= bit;
        }
        break;
    }
    case kDunmereOpSampleRate:
    case kDunmereOpClear:
        // Values after the previous barrier are in place at this one.
        for (int i = 0; i < kDunmereInputCount; ++i)
            if (after & (1u << i)) before_[i].store(after_[i].load(relaxed), relaxed);
        before |= after;
        after = 0;
        if (command.op == kDunmereOpSampleRate) {
            sample_rate_.store(command.value, relaxed);
            rate_.store(true, relaxed);
        } else {
            clear_.store(true, relaxed);
        }
        break;
    }
    before_mask_.store(before, relaxed);
    after_mask_.store(after, relaxed);

    state_.store((state & ~(kWriting | kEmpty)) + kCount, std::memory_order_release);
}

bool DunmereEngineMailbox::take_pending(uint32_t state, Pending& out) {
    if (state & (kWriting | kEmpty)) return false;
    const auto relaxed = std::memory_order_relaxed;
    out.before_mask = before_mask_.load(relaxed);
    out.after_mask = after_mask_.load(relaxed);
    out.rate = rate_.load(relaxed);
    out.clear = clear_.load(relaxed);
    out.sample_rate = sample_rate_.load(relaxed);
    for (int i = 0; i < kDunmereInputCount; ++i) {
        out.before[i] = before_[i].load(relaxed);
        out.after[i] = after_[i].load(relaxed);
    }
    // The reads above finish before the state word is checked again: if no
    // write started since the first look, they saw one whole record.
    std::atomic_thread_fence(std::memory_order_acquire);
    uint32_t expected = state;
    return state_.compare_exchange_strong(expected, state | kEmpty, std::memory_order_acq_rel,
                                          std::memory_order_relaxed);
}
