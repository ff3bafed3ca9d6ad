/*
 * Writes the text of a parameter value from one format's row of words: the parameter's kind picks
 * digits of ten times the value, a frequency label reached through the shared switch-position
 * arithmetic, a switch word, or the UI-size format, and a word the row lacks makes the call report
 * false.
 */
#include "model/dunmere_texts.h"

#include <cstdio>

const DunmereParamNames kDunmereHostSwitchNames = {nullptr, "Host Bypass", nullptr, "Master Bypass"};

namespace {

// A null word returns false so the caller can report that the row has no text; a size of zero
// still returns true but writes nothing.
bool write(const char* word, char* text, size_t size) {
    if (!word) return false;
    if (size > 0) std::snprintf(text, size, "%s", word);
    return true;
}

} // namespace

const char* dunmere_frequency_text(const DunmereValueTexts& texts, int param, int position) {
    if (param < 0 || param >= kDunmereParamCount) return texts.out_of_list;
    const DunmereLabels& labels = kDunmereParams[param].labels;
    if (position < 0 || position >= labels.count) return texts.out_of_list;
    return labels.text[position];
}

bool dunmere_value_text(const DunmereValueTexts& texts, int param, double value, char* text, size_t size) {
    const float v = static_cast<float>(value);
    // An index outside the parameter table maps to -1, falls to default and returns false, so
    // kDunmereParams is never read out of range.
    switch (param < 0 || param >= kDunmereParamCount ? -1 : kDunmereParams[param].kind) {
    case kDunmereKindAmount:
        // 10 x a float is exact in double: one rounding, as in single precision.
        if (size > 0) std::snprintf(text, size, "%.*f", texts.amount_decimals, static_cast<float>(10.0 * value));
        return true;
    case kDunmereKindFrequency:
        // For example, with 10 positions and v = 0.5: 0.5 x 99 = 49.5, divided by 100 is 0.495,
        // times 10 is 4.95, truncated to position 4.
        return write(dunmere_frequency_text(texts, param, dunmere_switch_position(dunmere_switch_positions(param), v)),
                     text, size);
    case kDunmereKindEffect: return write(v > 0.5f ? texts.effect_in : texts.effect_out, text, size);
    case kDunmereKindPower: return write(v > 0.5f ? texts.power_on : texts.power_off, text, size);
    case kDunmereKindUISize:
        if (!texts.ui_size_format) return false;
        if (size > 0) std::snprintf(text, size, texts.ui_size_format, static_cast<double>(dunmere_ui_scale(v)));
        return true;
    default: return false;
    }
}

const char* dunmere_host_switch_text(const DunmereValueTexts& texts, float value) {
    return value > 0.5f ? texts.host_on : texts.host_off;
}
