#pragma once
// Host changes made on any thread, handed to the editor's own thread without
// a lock: one slot per parameter, the grey look and the program, the latest
// value winning. The editor drains it at its update tick (and before it
// opens), so its controls are only ever touched by one thread.
#include <atomic>
#include <cstdint>

#include "model/dunmere_parameters.h"

class EditorMailbox {
public:
    static constexpr int kParameterSlots = kDunmereParamCount; // one per parameter

    EditorMailbox();

    // Any thread.
    void post_parameter(int parameter, float value);
    void post_grey(bool grey);
    // A program change; `show` asks for its name on the banner.
    void post_program(int program, bool show);

    // Any thread: the latest value posted (a drain keeps it), for an editor
    // window opened later to start from. 0 for an index that is no parameter.
    float parameter(int parameter) const;
    int program() const { return program_slot.load(std::memory_order_relaxed) >> 1; }

    // The editor's thread: hands every pending change to the sink, parameters
    // in index order, then the grey look, then the program.
    struct Sink {
        virtual void parameter_changed(int parameter, float value) = 0;
        virtual void grey_changed(bool grey) = 0;
        virtual void program_changed(int program, bool show) = 0;

    protected:
        ~Sink() = default;
    };
    void drain(Sink& sink);
    bool empty() const { return pending.load(std::memory_order_acquire) == 0; }

private:
    static constexpr uint32_t kGreyBit = 1u << kParameterSlots;
    static constexpr uint32_t kProgramBit = 1u << (kParameterSlots + 1);
    static_assert(kParameterSlots + 2 <= 32, "a pending bit for each slot, the grey look and the program");

    std::atomic<float> values[kParameterSlots];
    std::atomic<bool> grey{false};
    std::atomic<int32_t> program_slot{0}; // (index << 1) | show
    std::atomic<uint32_t> pending{0};

    static_assert(std::atomic<float>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free,
                  "host threads must never wait for the editor");
};
