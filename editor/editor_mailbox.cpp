#include "editor/editor_mailbox.h"

EditorMailbox::EditorMailbox() {
    for (std::atomic<float>& v : values) v.store(0.0f, std::memory_order_relaxed);
}

void EditorMailbox::post_parameter(int parameter, float value) {
    if (parameter < 0 || parameter >= kParameterSlots) return;
    values[parameter].store(value, std::memory_order_relaxed);
    pending.fetch_or(1u << parameter, std::memory_order_release);
}

void EditorMailbox::post_grey(bool g) {
    grey.store(g, std::memory_order_relaxed);
    pending.fetch_or(kGreyBit, std::memory_order_release);
}

void EditorMailbox::post_program(int p, bool show) {
    program_slot.store((p << 1) | (show ? 1 : 0), std::memory_order_relaxed);
    pending.fetch_or(kProgramBit, std::memory_order_release);
}

float EditorMailbox::parameter(int parameter) const {
    if (parameter < 0 || parameter >= kParameterSlots) return 0.0f;
    return values[parameter].load(std::memory_order_relaxed);
}

void EditorMailbox::drain(Sink& sink) {
    // The acquire pairs with each post's release: a value stored before its
    // bit was set is the value read here (or a newer one, whose bit is then
    // set again and seen at the next drain).
    const uint32_t bits = pending.exchange(0, std::memory_order_acquire);
    if (bits == 0) return;
    for (int i = 0; i < kParameterSlots; ++i)
        if (bits & (1u << i)) sink.parameter_changed(i, values[i].load(std::memory_order_relaxed));
    if (bits & kGreyBit) sink.grey_changed(grey.load(std::memory_order_relaxed));
    if (bits & kProgramBit) {
        const int32_t p = program_slot.load(std::memory_order_relaxed);
        sink.program_changed(p >> 1, (p & 1) != 0);
    }
}
