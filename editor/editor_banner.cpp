#include "editor/editor_banner.h"

#include "editor/editor_layout.h"
#include "model/dunmere_texts.h"

#include <cstdio>
#include <cstring>

namespace {

void write_amount(const char* format, float k, char* buf, size_t size) {
    std::snprintf(buf, size, format, static_cast<double>(k / 99.0f * 10.0f));
}

void write_position(const char* const* table, int parameter, float k, char* buf, size_t size) {
    const int positions = dunmere_switch_positions(parameter);
    const int position = dunmere_control_switch_position(positions, k);
    if (position < 0 || position >= positions) {
        buf[0] = '\0';
        return;
    }
    editor_copy_text(table[position], buf, size);
}

} // namespace

const EditorBannerTexts kEditorBannerTexts = {
    " Low Peak  %.1f",
    " Mid Dip  %.1f",
    " High Peak  %.1f",
    kDunmereBannerLFFreqTexts,
    kDunmereBannerMidFreqTexts,
    kDunmereBannerHFFreqTexts,
    "Effect In ",
    "Effect Out",
    "Power On",
    "Power Off",
    "VeltraneDSP  :  Dunmere  Mid Range EQ  V%s - 64Bit",
    "                                             ", // 45 spaces
};

void editor_knob_text(const EditorBannerTexts& texts, int parameter, float k, char* buf, size_t size) {
    if (size == 0) return;
    switch (parameter) {
    case kDunmereParamLFPeak: write_amount(texts.lf_peak_format, k, buf, size); break;
    case kDunmereParamMidDip: write_amount(texts.mid_dip_format, k, buf, size); break;
    case kDunmereParamHFPeak: write_amount(texts.hf_peak_format, k, buf, size); break;
    case kDunmereParamLFFreq: write_position(texts.lf_freq, parameter, k, buf, size); break;
    case kDunmereParamMidFreq: write_position(texts.mid_freq, parameter, k, buf, size); break;
    case kDunmereParamHFFreq: write_position(texts.hf_freq, parameter, k, buf, size); break;
    default: buf[0] = '\0'; break;
    }
}

const char* editor_effect_text(const EditorBannerTexts& texts, bool effect_in) {
    return effect_in ? texts.effect_in : texts.effect_out;
}

const char* editor_power_text(const EditorBannerTexts& texts, bool power_on) {
    return power_on ? texts.power_on : texts.power_off;
}

void editor_title_text(const EditorBannerTexts& texts, char* buf, size_t size) {
    if (size > 0) std::snprintf(buf, size, texts.title_format, kEditorVersion);
}

void editor_copy_text(const char* text, char* buf, size_t size) {
    if (size == 0) return;
    std::snprintf(buf, size, "%s", text ? text : "");
}

EditorBannerStep editor_banner_tick(const EditorBannerTiming& timing, int32_t* countdown) {
    if (*countdown == 0) return kBannerStepNone;
    *countdown -= 1;
    if (*countdown == timing.title_at) return kBannerStepTitle;
    if (*countdown == timing.blank_at) return kBannerStepBlank;
    return kBannerStepNone;
}
