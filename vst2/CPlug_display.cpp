// CPlug: parameter names, display strings and fixed answers to the host.
#include "vst2/CPlug.h"

#include "model/dunmere_texts.h"
#include "sdk/vst2/vst2_strings.h"

#include <cstdio>

void CPlug::getParameterName(VstInt32 index, char* text) {
    // An index outside the parameters leaves text untouched.
    if (index >= 0 && index < kDunmereParamCount)
        vst2_copy_string(text, kDunmereParams[index].names.vst2, kVstMaxParamStrLen);
}

void CPlug::getParameterDisplay(VstInt32 index, char* text) {
    if (index < 0 || index >= kDunmereParamCount) return;
    // The text comes from the value getParameter reports (mirror or UI size), not from the current
    // program slot; the size passed is the length plus its terminator.
    dunmere_value_text(kDunmereVst2Texts, index, getParameter(index), text, kVstMaxParamStrLen + 1);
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
    vst2_copy_string(text, build.product, kVstMaxProductStrLen - 1);
    return true;
}

VstInt32 CPlug::canDo(char* text) {
    if (vst2_string_equals(text, "bypass")) return 1;
    // The extra answer is given only when the build carries a notice, and that notice is printed
    // and flushed to stdout each time the host asks.
    if (build.cockos_view_notice && vst2_string_equals(text, "hasCockosViewAsConfig")) {
        std::puts(build.cockos_view_notice);
        std::fflush(stdout);
        return static_cast<VstInt32>(kDunmereCockosViewAsConfig);
    }
    // Any other capability answers 0, which a VST2 host reads as not known.
    return 0;
}
