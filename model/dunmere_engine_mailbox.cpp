#include "model/dunmere_engine_mailbox.h"

DunmereEngineMailbox::DunmereEngineMailbox() : ring_{} {}

void DunmereEngineMailbox::post(const DunmereEngineCommand& command) {
    std::lock_guard<std::mutex> lock(post_mutex_);
    const uint32_t shared = shared_.load(std::memory_order_acquire);
    // Back to the ring only once the audio side has taken the record: it has
    // drained the ring before, so nothing can overtake the record.
    if (merging_ && !(shared & kFresh)) merging_ = false;
    if (!merging_) {
        if (push(command)) return;
        merging_ = true;
        merged_ = Pending();
    }
    publish(command, shared);
}

bool DunmereEngineMailbox::push(const DunmereEngineCommand& command) {
    const uint32_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) >= kCapacity) return false;
    ring_[tail % kCapacity] = command;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

void DunmereEngineMailbox::publish(const DunmereEngineCommand& command, uint32_t shared) {
    merged_.merge(command);
    for (;;) {
        buffers_[back_] = merged_;
        if (shared_.compare_exchange_strong(shared, back_ | kFresh, std::memory_order_acq_rel,
                                            std::memory_order_acquire)) {
            back_ = shared & kIndex;
            return;
        }
        // The audio side took the last record meanwhile: of what is merged,
        // only this command is new.
        merged_ = Pending();
        merged_.merge(command);
    }
}

void DunmereEngineMailbox::Pending::merge(const DunmereEngineCommand& command) {
    switch (command.op) {
    case kDunmereOpValue: {
        if (command.input >= kDunmereInputCount) return;
        const uint32_t bit = 1u << command.input;
        if (rate || clear) {
            after[command.input] = command.value;
            after_mask |= bit;
        } else {
            before[command.input] = command.value;
            before_mask |= bit;
        }
        break;
    }
    case kDunmereOpSampleRate:
    case kDunmereOpClear:
        // Values set since the last barrier are in place at this one.
        for (int i = 0; i < kDunmereInputCount; ++i)
            if (after_mask & (1u << i)) before[i] = after[i];
        before_mask |= after_mask;
        after_mask = 0;
        if (command.op == kDunmereOpSampleRate) {
            rate = true;
            sample_rate = command.value;
        } else {
            clear = true;
        }
        break;
    }
}
