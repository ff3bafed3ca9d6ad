// CPlug: the host's parameter road and the host bypass.
#include "vst2/CPlug.h"

#include "editor/CEditorGUI.h"

#include <cmath>

namespace {
constexpr int kLFPositions = 5;
constexpr int kMidPositions = 11;
constexpr int kHFPositions = 5;
} // namespace

void CPlug::setParameter(VstInt32 index, float value) {
    if (index < 0 || index >= kNumParams || std::isnan(value)) return;
    const float v = std::fmin(std::fmax(value, 0.0f), 1.0f);

    std::lock_guard<std::mutex> lock(parameter_mutex);
    switch (index) {
    case kParamLFPeak: control_update_lf_peak(v); break;
    case kParamLFFreq: control_update_lf_freq(v); break;
    case kParamMidDip: control_update_mid_dip(v); break;
    case kParamMidFreq: control_update_mid_freq(v); break;
    case kParamHFPeak: control_update_hf_peak(v); break;
    case kParamHFFreq: control_update_hf_freq(v); break;
    case kParamEffect: control_update_bypass_switch(v); break;
    case kParamPower: control_update_power(v); break;
    case kParamUISize: control_update_ui_size(v); break;
    default: break;
    }
}

float CPlug::getParameter(VstInt32 index) {
    if (index >= 0 && index < kProgramParams) return mirror[index].load(std::memory_order_relaxed);
    if (index == kParamUISize) return get_ui_size();
    return 0.0f;
}

bool CPlug::setBypass(bool bypassed) {
    std::lock_guard<std::mutex> lock(parameter_mutex);
    control_update_host_eff_enable(bypassed ? 0.0f : 1.0f);
    return true;
}

void CPlug::store_parameter(int index, float v) {
    mirror[index].store(v, std::memory_order_relaxed);
    programs[current_program.load(std::memory_order_relaxed)].value[index] = v;
    if (gui) gui->setParameter(index, v);
}

void CPlug::control_update_lf_peak(float v) {
    handoff.post_lf_peak(10.0f * v);
    store_parameter(kParamLFPeak, v);
}

void CPlug::control_update_lf_freq(float v) {
    handoff.post_lf_freq(convert_switch_value(kLFPositions, v));
    store_parameter(kParamLFFreq, v);
}

void CPlug::control_update_mid_dip(float v) {
    handoff.post_mid_dip(10.0f * v);
    store_parameter(kParamMidDip, v);
}

void CPlug::control_update_mid_freq(float v) {
    handoff.post_mid_freq(convert_switch_value(kMidPositions, v));
    store_parameter(kParamMidFreq, v);
}

void CPlug::control_update_hf_peak(float v) {
    handoff.post_hf_peak(10.0f * v);
    store_parameter(kParamHFPeak, v);
}

void CPlug::control_update_hf_freq(float v) {
    handoff.post_hf_freq(convert_switch_value(kHFPositions, v));
    store_parameter(kParamHFFreq, v);
}

void CPlug::control_update_bypass_switch(float v) {
    mirror[kParamEffect].store(v, std::memory_order_relaxed);
    post_eq_in();
    store_parameter(kParamEffect, v);
}

void CPlug::control_update_power(float v) {
    handoff.post_power(v > 0.5f);
    store_parameter(kParamPower, v);
}

void CPlug::control_update_ui_size(float v) {
    ui_size.store(v, std::memory_order_relaxed);
    if (gui) gui->setParameter(kParamUISize, v);
}

void CPlug::control_update_host_eff_enable(float v) {
    const float enable = std::fmin(std::fmax(v, 0.0f), 1.0f);
    host_enable.store(enable, std::memory_order_relaxed);
    post_eq_in();
    if (gui) gui->setHostEffEnable(enable);
}

// The effect switch and the host's bypass together decide EQ in.
void CPlug::post_eq_in() {
    const float effect = mirror[kParamEffect].load(std::memory_order_relaxed);
    const float enable = host_enable.load(std::memory_order_relaxed);
    handoff.post_eq_in(effect * enable > 0.5f);
}
