// CPlug: parameter names, display strings, fixed answers to the host and
// the value conversions they share with the programs.
#include "vst2/CPlug.h"

#include "sdk/vst2/vst2_strings.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr size_t kParamText = kVstMaxParamStrLen + 1;

const char* const kParameterNames[kNumParams] = {
    "LF Peak", "LF Freq", "Mid Dip", "Mid Freq", "HF Peak", "HF Freq", "Effect", "Power", "UI Size",
};

const char* const kLFFreqTexts[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS"};
const char* const kMidFreqTexts[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1.0 KCS", "1.5 KCS",
                                     "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS", "7.0 KCS"};
const char* const kHFFreqTexts[] = {"1.5 KCS", "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS"};

template <size_t N> void write_position_text(char* text, const char* const (&table)[N], float value) {
    const int position = CPlug::convert_switch_value(static_cast<int>(N), value);
    vst2_copy_string(text, (position >= 0 && position < static_cast<int>(N)) ? table[position] : "",
                     kVstMaxParamStrLen);
}

} // namespace

int CPlug::convert_switch_value(int positions, float value) {
    const float scaled = value * 99.0f;
    const float fraction = scaled / 100.0f;
    return static_cast<int>(fraction * static_cast<float>(positions));
}

float CPlug::normalize_control_value(float dial) {
    return dial * 0.1f;
}

float CPlug::convert_switch_position_to_fract(int position, int positions) {
    if (positions <= 1) return static_cast<float>(positions);
    return static_cast<float>(position) / static_cast<float>(positions - 1);
}

void CPlug::getParameterName(VstInt32 index, char* text) {
    if (index >= 0 && index < kNumParams) vst2_copy_string(text, kParameterNames[index], kVstMaxParamStrLen);
}

void CPlug::getParameterDisplay(VstInt32 index, char* text) {
    if (index < 0 || index >= kNumParams) return;
    const float v = getParameter(index);
    switch (index) {
    case kParamLFPeak:
    case kParamMidDip:
    case kParamHFPeak: std::snprintf(text, kParamText, "%.1f", static_cast<double>(10.0f * v)); break;
    case kParamLFFreq: write_position_text(text, kLFFreqTexts, v); break;
    case kParamMidFreq: write_position_text(text, kMidFreqTexts, v); break;
    case kParamHFFreq: write_position_text(text, kHFFreqTexts, v); break;
    case kParamEffect: vst2_copy_string(text, v > 0.5f ? "In " : "Out", kVstMaxParamStrLen); break;
    case kParamPower: vst2_copy_string(text, v > 0.5f ? "On " : "Off", kVstMaxParamStrLen); break;
    case kParamUISize:
        std::snprintf(text, kParamText, "X %.2f", static_cast<double>(1.0f + std::fmin(std::fmax(v, 0.0f), 1.0f)));
        break;
    default: break;
    }
}

bool CPlug::getEffectName(char* text) {
    vst2_copy_string(text, "Dunmere", kVstMaxEffectNameLen - 1);
    return true;
}

bool CPlug::getVendorString(char* text) {
    vst2_copy_string(text, "VeltraneDSP", kVstMaxVendorStrLen - 1);
    return true;
}

bool CPlug::getProductString(char* text) {
    vst2_copy_string(text, "Stereo Program EQ", kVstMaxProductStrLen - 1);
    return true;
}

VstInt32 CPlug::canDo(char* text) {
    return vst2_string_equals(text, "bypass") ? 1 : 0;
}
