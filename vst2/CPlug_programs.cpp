// CPlug: the eight programs, their factory values and the program calls.
#include "vst2/CPlug.h"

#include "editor/CEditorGUI.h"
#include "sdk/vst2/vst2_strings.h"

#include <algorithm>
#include <cstdio>

namespace {

// A factory setting: dials 0..10 and switch positions.
struct FactoryPreset {
    const char* name_format; // takes the program number 1-8
    float lf_peak_dial;
    int lf_position; // of 5
    float mid_dip_dial;
    int mid_position; // of 11
    float hf_peak_dial;
    int hf_position; // of 5
};

const FactoryPreset kFactoryPresets[kNumPrograms] = {
    {"%02d User Preset %d", 0.0f, 0, 0.0f, 0, 0.0f, 0}, {"%02d User Preset %d", 0.0f, 0, 0.0f, 0, 0.0f, 0},
    {"%02d User Preset %d", 0.0f, 0, 0.0f, 0, 0.0f, 0}, {"%02d User Preset %d", 0.0f, 0, 0.0f, 0, 0.0f, 0},
    {"%02d Warm Acoustic", 8.0f, 1, 4.0f, 0, 4.0f, 1},  {"%02d Warm Vox", 0.0f, 1, 5.9f, 6, 4.0f, 1},
    {"%02d Vox Air", 0.0f, 1, 0.0f, 6, 6.0f, 3},        {"%02d Bass Direct", 7.0f, 0, 0.0f, 0, 7.0f, 3},
};

// Values go to the host in this order: power before the effect switch.
const int kProgramSendOrder[kProgramParams] = {
    kParamLFPeak, kParamLFFreq, kParamMidDip, kParamMidFreq, kParamHFPeak, kParamHFFreq, kParamPower, kParamEffect,
};

} // namespace

void CPlug::initFactoryPresets() {
    for (int i = 0; i < kNumPrograms; ++i) {
        const FactoryPreset& f = kFactoryPresets[i];
        CPlugProgram& p = programs[i];
        p.value[kParamLFPeak] = normalize_control_value(f.lf_peak_dial);
        p.value[kParamLFFreq] = convert_switch_position_to_fract(f.lf_position, 5);
        p.value[kParamMidDip] = normalize_control_value(f.mid_dip_dial);
        p.value[kParamMidFreq] = convert_switch_position_to_fract(f.mid_position, 11);
        p.value[kParamHFPeak] = normalize_control_value(f.hf_peak_dial);
        p.value[kParamHFFreq] = convert_switch_position_to_fract(f.hf_position, 5);
        p.value[kParamEffect] = 1.0f;
        p.value[kParamPower] = 1.0f;
        std::snprintf(p.name, sizeof p.name, f.name_format, i + 1, i + 1);
    }
}

void CPlug::setProgram(VstInt32 program) {
    const int index = std::clamp<VstInt32>(program, 0, kNumPrograms - 1);
    CPlugProgram applied;
    {
        std::lock_guard<std::mutex> lock(parameter_mutex);
        current_program.store(index, std::memory_order_relaxed);
        applied = programs[index];
    }
    // Each value takes the parameter lock on its own, through setParameter.
    for (int parameter : kProgramSendOrder) setParameterAutomated(parameter, applied.value[parameter]);

    std::snprintf(plugin_name, sizeof plugin_name, "Dunmere: %s", applied.name);
    if (gui) {
        gui->set_plugin_name(plugin_name);
        gui->setProgram(index);
    }
}

void CPlug::setProgramName(char* name) {
    {
        std::lock_guard<std::mutex> lock(parameter_mutex);
        vst2_copy_string(programs[current_program.load(std::memory_order_relaxed)].name, name, kProgramNameSize - 1);
    }
    std::snprintf(plugin_name, sizeof plugin_name, "Dunmere: %s", name ? name : "");
    if (gui) gui->set_plugin_name(plugin_name);
}

void CPlug::getProgramName(char* text) {
    std::lock_guard<std::mutex> lock(parameter_mutex);
    vst2_copy_string(text, programs[current_program.load(std::memory_order_relaxed)].name, kProgramNameSize - 1);
}

bool CPlug::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
    if (index < 0 || index >= kNumPrograms) return false;
    std::lock_guard<std::mutex> lock(parameter_mutex);
    vst2_copy_string(text, programs[index].name, kProgramNameSize - 1);
    return true;
}
