/*
 * Turns control values and switch states into banner texts, and steps the banner's countdown. Knob
 * texts follow the parameter table. Amount rows format k scaled to 0..10 in the wording the editor
 * picks. Frequency rows pick a label by switch position. Every writer bounds its output to the
 * caller's size and terminates it. The tick only reports which text to show; the editor does the
 * showing.
 */
#include "editor/editor_banner.h"

#include <cstdio>
#include <cstring>

namespace {

// Scales control value k (0..99) to 0..10: k = 49.5 gives 5.0, and k = 99 gives 10.0.
void write_amount(const char* format, float k, char* buf, size_t size) {
    std::snprintf(buf, size, format, static_cast<double>(k / 99.0f * 10.0f));
}

void write_position(const DunmereLabels& labels, int positions, float k, char* buf, size_t size) {
    const int position = dunmere_control_switch_position(positions, k);
    // A position below zero or past the label count leaves the buffer empty rather than reading
    // beyond the labels.
    if (position < 0 || position >= labels.count) {
        buf[0] = '\0';
        return;
    }
    editor_copy_text(labels.text[position], buf, size);
}

const EditorSwitchTexts kSwitchTexts = {"Effect In ", "Effect Out", "Power On", "Power Off"};

} // namespace

const EditorBannerTexts kEditorBannerTexts = {kDunmereBannerLong, &kSwitchTexts, 64, kEditorBlank45};

void editor_knob_text(const EditorBannerTexts& texts, int parameter, float k, char* buf, size_t size) {
    // With a zero size not even the terminator may be written, so the buffer is left untouched.
    if (size == 0) return;
    if (parameter < 0 || parameter >= kDunmereParamCount) {
        buf[0] = '\0';
        return;
    }
    const DunmereParamInfo& row = kDunmereParams[parameter];
    switch (row.kind) {
    case kDunmereKindAmount: write_amount(row.banner_format[texts.wording], k, buf, size); break;
    case kDunmereKindFrequency: write_position(row.banner_labels, row.positions, k, buf, size); break;
    default: buf[0] = '\0'; break;
    }
}

const char* editor_effect_text(const EditorBannerTexts& texts, bool effect_in) {
    return effect_in ? texts.switches->effect_in : texts.switches->effect_out;
}

const char* editor_power_text(const EditorBannerTexts& texts, bool power_on) {
    return power_on ? texts.switches->power_on : texts.switches->power_off;
}

void editor_title_text(const EditorBannerTexts& texts, char* buf, size_t size) {
    if (size > 0) std::snprintf(buf, size, kEditorTitleFormat, kEditorVersion, texts.title_bits);
}

void editor_copy_text(const char* text, char* buf, size_t size) {
    if (size == 0) return;
    // The text goes in as an argument to %s, so a '%' in a program name is never read as a
    // conversion; null becomes an empty string.
    std::snprintf(buf, size, "%s", text ? text : "");
}

EditorBannerStep editor_banner_tick(const EditorBannerTiming& timing, int32_t* countdown) {
    // Zero means stopped: the countdown stays at zero until a newly shown text sets it to start
    // again.
    if (*countdown == 0) return kBannerStepNone;
    *countdown -= 1;
    // With the 50 ms timing: 500 counts down to 450 after 50 ticks, giving the title. After 400
    // more ticks it reaches 50, giving the blank. It then runs on silently to 0.
    if (*countdown == timing.title_at) return kBannerStepTitle;
    if (*countdown == timing.blank_at) return kBannerStepBlank;
    return kBannerStepNone;
}
