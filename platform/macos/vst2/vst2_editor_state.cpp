/*
 * Keeps the VST2 editor's copy of its plug-in's values: each setter checks its input and posts it
 * to the mailbox, which an open view drains at its next tick.
 */
#include "platform/macos/vst2/vst2_editor_state.h"

#include <cmath>

#include "model/dunmere_rules.h"

Vst2EditorState::Vst2EditorState() : host_enable(kDunmereVst2Mac.binding->start.host_switch) {
    // The mailbox's slots start at 0: what starts otherwise is posted.
    const DunmereBindingStart& start = kDunmereVst2Mac.binding->start;
    for (int p = 0; p < kDunmereProgramParams; ++p)
        if (start[p] != 0.0f) mailbox.post_parameter(p, start[p]);
}

void Vst2EditorState::set_parameter(int index, float value) {
    // NaN and indexes outside 0-8 are dropped, so nothing is posted.
    if (index < 0 || index >= kDunmereParamCount || std::isnan(value)) return;
    mailbox.post_parameter(index, dunmere_clamp_unit(value));
}

void Vst2EditorState::set_program(int program) {
    mailbox.post_program(program, true);
}

void Vst2EditorState::set_host_effect_enable(float enable) {
    if (std::isnan(enable)) return;
    const float e = dunmere_clamp_unit(enable);
    // The relaxed store orders nothing against the mailbox post that follows.
    host_enable.store(e, std::memory_order_relaxed);
    // A clamped enable of 0.5 or below, 0.5 itself included, posts the grey look.
    mailbox.post_grey(!(e > 0.5f));
}
