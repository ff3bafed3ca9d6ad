#include "model/dunmere_parameters.h"

#include <cmath>

namespace {

const char* const kLFFreqLabels[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS"};
const char* const kMidFreqLabels[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1.0 KCS", "1.5 KCS",
                                      "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS", "7.0 KCS"};
const char* const kHFFreqLabels[] = {"1.5 KCS", "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS"};

const char* const kLFFreqBannerLabels[] = {
    " Low Frequency  200 Cycles", " Low Frequency  300 Cycles",  " Low Frequency  500 Cycles",
    " Low Frequency  700 Cycles", " Low Frequency  1000 Cycles",
};
const char* const kMidFreqBannerLabels[] = {
    " Mid Frequency  200 Cycles",  " Mid Frequency  300 Cycles",  " Mid Frequency  500 Cycles",
    " Mid Frequency  700 Cycles",  " Mid Frequency  1.0K Cycles", " Mid Frequency  1.5K Cycles",
    " Mid Frequency  2.0K Cycles", " Mid Frequency  3.0K Cycles", " Mid Frequency  4.0K Cycles",
    " Mid Frequency  5.0K Cycles", " Mid Frequency  7.0K Cycles",
};
const char* const kHFFreqBannerLabels[] = {
    " High Frequency  1.5K Cycles", " High Frequency  2.0K Cycles", " High Frequency  3.0K Cycles",
    " High Frequency  4.0K Cycles", " High Frequency  5.0K Cycles",
};

constexpr DunmereLabels kNoLabels = {nullptr, 0};

} // namespace

// clang-format off
constexpr DunmereParamInfo kDunmereParams[kDunmereParamCount] = {
    {kDunmereKindAmount, 0, kNoLabels, kNoLabels,
     {"LF Peak", "LFPeak", "LFPeak", "LF Peak"},
     {" Low Peak  %.1f", " LF Peak  %.1f", "LF Peak  %.1f"}, kControlLFPeak},
    {kDunmereKindFrequency, 5, dunmere_labels(kLFFreqLabels), dunmere_labels(kLFFreqBannerLabels),
     {"LF Freq", "LFFreq", "LFFreq", "LF Freq"},
     {}, kControlLFFreq},
    {kDunmereKindAmount, 0, kNoLabels, kNoLabels,
     {"Mid Dip", "MidDip", "MidDip", "Mid Dip"},
     {" Mid Dip  %.1f", " Mid Dip  %.1f", "Mid Dip  %.1f"}, kControlMidDip},
    {kDunmereKindFrequency, 11, dunmere_labels(kMidFreqLabels), dunmere_labels(kMidFreqBannerLabels),
     {"Mid Freq", "MidFreq", "MidFreq", "Mid Freq"},
     {}, kControlMidFreq},
    {kDunmereKindAmount, 0, kNoLabels, kNoLabels,
     {"HF Peak", "HFPeak", "HFPeak", "HF Peak"},
     {" High Peak  %.1f", " HF Peak  %.1f", "HF Peak  %.1f"}, kControlHFPeak},
    {kDunmereKindFrequency, 5, dunmere_labels(kHFFreqLabels), dunmere_labels(kHFFreqBannerLabels),
     {"HF Freq", "HFFreq", "HFFreq", "HF Freq"},
     {}, kControlHFFreq},
    {kDunmereKindEffect, 0, kNoLabels, kNoLabels,
     {"Effect", "Bypass", "EQIn", "EQ In"},
     {}, kControlBypassSwitch},
    {kDunmereKindPower, 0, kNoLabels, kNoLabels,
     {"Power", "Power", "Power", "Power"},
     {}, kControlPowerSwitch},
    {kDunmereKindUISize, 0, kNoLabels, kNoLabels,
     {"UI Size", nullptr, nullptr, nullptr},
     {}, kControlNone},
};
// clang-format on

namespace {

// Every label list has one text per position, and only switches have them.
constexpr bool labels_fit(const DunmereParamInfo& row) {
    return row.labels.count == row.positions && row.banner_labels.count == row.positions &&
           (row.positions > 0) == (row.kind == kDunmereKindFrequency);
}
// Amounts, and only amounts, have a banner format in every wording.
constexpr bool banner_formats_fit(const DunmereParamInfo& row) {
    for (const char* format : row.banner_format)
        if ((format != nullptr) != (row.kind == kDunmereKindAmount)) return false;
    return true;
}
constexpr bool table_fits() {
    for (const DunmereParamInfo& row : kDunmereParams)
        if (!labels_fit(row) || !banner_formats_fit(row)) return false;
    return true;
}
static_assert(table_fits(), "a parameter row's labels or banner formats do not match its kind and positions");

} // namespace

int dunmere_switch_positions(int param) {
    if (param < 0 || param >= kDunmereParamCount) return 0;
    return kDunmereParams[param].positions;
}

float dunmere_clamp_unit(float value) {
    if (!(value >= 0.0f)) return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

float dunmere_clamp_unit(double value) {
    if (!(value >= 0.0)) return 0.0f;
    return value > 1.0 ? 1.0f : static_cast<float>(value);
}

float dunmere_position_value(int position, int positions) {
    if (positions <= 1) return static_cast<float>(positions);
    return static_cast<float>(position) / static_cast<float>(positions - 1);
}

float dunmere_ui_scale(float ui_size) {
    return 1.0f + std::fmin(std::fmax(ui_size, 0.0f), 1.0f);
}
