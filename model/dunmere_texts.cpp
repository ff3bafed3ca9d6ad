#include "model/dunmere_texts.h"

#include <cstdio>

const DunmereParamNames kDunmereParamNames[kDunmereParamCount] = {
    {"LF Peak", "LFPeak", "LFPeak", "LF Peak"}, {"LF Freq", "LFFreq", "LFFreq", "LF Freq"},
    {"Mid Dip", "MidDip", "MidDip", "Mid Dip"}, {"Mid Freq", "MidFreq", "MidFreq", "Mid Freq"},
    {"HF Peak", "HFPeak", "HFPeak", "HF Peak"}, {"HF Freq", "HFFreq", "HFFreq", "HF Freq"},
    {"Effect", "Bypass", "EQIn", "EQ In"},      {"Power", "Power", "Power", "Power"},
    {"UI Size", nullptr, nullptr, nullptr},
};

const DunmereParamNames kDunmereHostSwitchNames = {nullptr, "Host Bypass", nullptr, "Master Bypass"};

namespace {

const char* const kLFFreqTexts[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS"};
const char* const kMidFreqTexts[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1.0 KCS", "1.5 KCS",
                                     "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS", "7.0 KCS"};
const char* const kHFFreqTexts[] = {"1.5 KCS", "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS"};

const char* const* frequency_texts(int param) {
    switch (param) {
    case kDunmereParamLFFreq: return kLFFreqTexts;
    case kDunmereParamMidFreq: return kMidFreqTexts;
    case kDunmereParamHFFreq: return kHFFreqTexts;
    default: return nullptr;
    }
}

bool write(const char* word, char* text, size_t size) {
    if (!word) return false;
    if (size > 0) std::snprintf(text, size, "%s", word);
    return true;
}

} // namespace

const char* const kDunmereBannerLFFreqTexts[5] = {
    " Low Frequency  200 Cycles", " Low Frequency  300 Cycles",  " Low Frequency  500 Cycles",
    " Low Frequency  700 Cycles", " Low Frequency  1000 Cycles",
};
const char* const kDunmereBannerMidFreqTexts[11] = {
    " Mid Frequency  200 Cycles",  " Mid Frequency  300 Cycles",  " Mid Frequency  500 Cycles",
    " Mid Frequency  700 Cycles",  " Mid Frequency  1.0K Cycles", " Mid Frequency  1.5K Cycles",
    " Mid Frequency  2.0K Cycles", " Mid Frequency  3.0K Cycles", " Mid Frequency  4.0K Cycles",
    " Mid Frequency  5.0K Cycles", " Mid Frequency  7.0K Cycles",
};
const char* const kDunmereBannerHFFreqTexts[5] = {
    " High Frequency  1.5K Cycles", " High Frequency  2.0K Cycles", " High Frequency  3.0K Cycles",
    " High Frequency  4.0K Cycles", " High Frequency  5.0K Cycles",
};

const char* dunmere_frequency_text(const DunmereValueTexts& texts, int param, int position) {
    const char* const* list = frequency_texts(param);
    if (!list || position < 0 || position >= dunmere_switch_positions(param)) return texts.out_of_list;
    return list[position];
}

bool dunmere_value_text(const DunmereValueTexts& texts, int param, double value, char* text, size_t size) {
    const float v = static_cast<float>(value);
    switch (param < 0 || param >= kDunmereParamCount ? -1 : kDunmereParams[param].kind) {
    case kDunmereKindAmount:
        // 10 x a float is exact in double: one rounding, as in single precision.
        if (size > 0) std::snprintf(text, size, "%.*f", texts.amount_decimals, static_cast<float>(10.0 * value));
        return true;
    case kDunmereKindFrequency:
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
