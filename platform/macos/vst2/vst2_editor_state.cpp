#include "platform/macos/vst2/vst2_editor_state.h"

#include <cmath>

Vst2EditorState::Vst2EditorState() {
    for (std::atomic<float>& v : values) v.store(0.0f, std::memory_order_relaxed);
    values[kDunmereParamEffect].store(1.0f, std::memory_order_relaxed);
}

void Vst2EditorState::set_parameter(int index, float value) {
    if (index < 0 || index >= kDunmereParamCount || std::isnan(value)) return;
    const float v = dunmere_clamp_unit(value);
    values[index].store(v, std::memory_order_relaxed);
    mailbox.post_parameter(index, v);
}

void Vst2EditorState::set_program(int program) {
    current_program.store(program, std::memory_order_relaxed);
    mailbox.post_program(program, true);
}

void Vst2EditorState::set_host_effect_enable(float enable) {
    if (std::isnan(enable)) return;
    const float e = dunmere_clamp_unit(enable);
    host_enable.store(e, std::memory_order_relaxed);
    mailbox.post_grey(!(e > 0.5f));
}

float Vst2EditorState::parameter(int index) const {
    if (index < 0 || index >= kDunmereParamCount) return 0.0f;
    return values[index].load(std::memory_order_relaxed);
}
