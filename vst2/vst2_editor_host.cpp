/*
 * Passes each editor request on to the plug-in through its VST base classes: edits use
 * setParameterAutomated on any effect, while gestures, program selection, display updates and
 * resizing need the 2.x class and are dropped when dynamic_cast finds none.
 */
#include "vst2/vst2_editor_host.h"

#include "sdk/vst2/AudioEffectX.h"
#include "sdk/vst2/vst2_strings.h"

Vst2EditorHost::Vst2EditorHost(AudioEffect* e) : effect(e), effect_x(dynamic_cast<AudioEffectX*>(e)) {}

void Vst2EditorHost::set_effect(AudioEffect* e) {
    effect = e;
    effect_x = dynamic_cast<AudioEffectX*>(e);
}

void Vst2EditorHost::begin_edit(int parameter) {
    if (effect_x) effect_x->beginEdit(parameter);
}

void Vst2EditorHost::perform_edit(int parameter, float value) {
    if (effect) effect->setParameterAutomated(parameter, value);
}

void Vst2EditorHost::end_edit(int parameter) {
    if (effect_x) effect_x->endEdit(parameter);
}

void Vst2EditorHost::select_program(int program) {
    if (effect_x) effect_x->setProgram(program);
}

void Vst2EditorHost::program_selected() {
    if (effect_x) effect_x->updateDisplay();
}

// The current program's name; the plug-in takes its own lock for it.
bool Vst2EditorHost::program_name(int, char* name, size_t size) {
    // A zero size would make size - 1 wrap, so it is refused first; the last byte is forced to a
    // terminator in case the plug-in filled all 256.
    if (size == 0) return false;
    char buffer[256] = {};
    if (effect) effect->getProgramName(buffer);
    buffer[sizeof buffer - 1] = '\0';
    vst2_copy_string(name, buffer, size - 1);
    return effect != nullptr;
}

void Vst2EditorHost::request_size(int width, int height) {
    if (effect_x) effect_x->sizeWindow(width, height);
}
