/*
 * Carries editor gestures to the controller. begin_edit and end_edit pass straight through, while
 * perform_edit first sets the controller's value, which also updates every open view, and then
 * reports it to the host. Preset choices go through select_preset together with the `shut` gate.
 */
#include "vst3/CPlugEditorHost.h"

#include "editor/editor_banner.h"
#include "vst3/CPlugController.h"
#include "vst3/CPlugIDs.h"

namespace Steinberg {
namespace Vst {

void CPlugEditorHost::begin_edit(int parameter) {
    if (controller) controller->beginEdit(static_cast<ParamID>(parameter));
}

void CPlugEditorHost::perform_edit(int parameter, float value) {
    if (!controller) return;
    const ParamID id = static_cast<ParamID>(parameter);
    // Setting the value before performEdit means views and getParamNormalized already hold the
    // value when the host hears of it.
    controller->setParamNormalized(id, value);
    controller->performEdit(id, value);
}

void CPlugEditorHost::end_edit(int parameter) {
    if (controller) controller->endEdit(static_cast<ParamID>(parameter));
}

void CPlugEditorHost::select_program(int preset) {
    // The division is done in floats: with five presets, preset 2 is sent as 0.4.
    if (controller)
        controller->select_preset(static_cast<float>(preset) / static_cast<float>(kDunmereVst3Presets.count()), shut);
}

bool CPlugEditorHost::program_name(int preset, char* name, size_t size) {
    if (size == 0) return false;
    // The name is emptied first, so a false return still leaves an empty string.
    name[0] = '\0';
    if (!controller) return false;
    // 64 bytes matches what getPresetName writes.
    char buffer[64] = {};
    controller->getPresetName(preset, buffer);
    buffer[sizeof buffer - 1] = '\0';
    editor_copy_text(buffer, name, size);
    return true;
}

} // namespace Vst
} // namespace Steinberg
