// CPlug: the host's parameter road and the host bypass.
#include "vst2/CPlug.h"

#include "vst2/CPlug_editor.h"

#include <cmath>

void CPlug::setParameter(VstInt32 index, float value) {
    if (index < 0 || index >= kDunmereParamCount) return;
    std::lock_guard<std::mutex> lock(parameter_mutex);
    apply_parameter(index, value);
}

void CPlug::apply_parameter(int index, float value) {
    if (index < 0 || index >= kDunmereParamCount || std::isnan(value)) return;
    const float v = dunmere_clamp_unit(value);
    // The UI size is the editor's alone; every other parameter reaches the engine.
    if (kDunmereParams[index].kind == kDunmereKindUISize)
        control_update_ui_size(v);
    else
        update_parameter(index, v);
}

float CPlug::getParameter(VstInt32 index) {
    if (index >= 0 && index < kDunmereProgramParams) return mirror[index].load(std::memory_order_relaxed);
    if (index == kDunmereParamUISize) return get_ui_size();
    return 0.0f;
}

bool CPlug::setBypass(bool bypassed) {
    std::lock_guard<std::mutex> lock(parameter_mutex);
    control_update_host_eff_enable(bypassed ? 0.0f : 1.0f);
    return true;
}

// The engine's EQ-in switch comes of the effect switch and the host's switch (driver).
void CPlug::update_parameter(int index, float v) {
    driver.post_value(static_cast<DunmereEngineInput>(index), v);
    mirror[index].store(v, std::memory_order_relaxed);
    programs[current_program.load(std::memory_order_relaxed)].value[index] = v;
    if (gui) gui->setParameter(index, v);
}

void CPlug::control_update_ui_size(float v) {
    ui_size.store(v, std::memory_order_relaxed);
    if (gui) gui->setParameter(kDunmereParamUISize, v);
}

void CPlug::control_update_host_eff_enable(float v) {
    const float enable = std::fmin(std::fmax(v, 0.0f), 1.0f);
    driver.post_value(kDunmereInputHostSwitch, enable);
    if (gui) gui->setHostEffEnable(enable);
}
