#pragma once
// The product's parameters: the one table that describes each of them (its
// kind, its positions with their labels, its names per format, its banner
// text and the editor control it drives), read by every binding and editor,
// and the conversions between normalised values (0..1), dial settings
// (0..10), switch positions and engine units.
#include <cstddef>

#include "model/dunmere_switch_position.h"

// Parameter indexes as VST2, VST3 (ids 0-7) and the Audio Unit view number
// them. A format whose ids differ maps onto these at its edge.
enum DunmereParam : int {
    kDunmereParamLFPeak = 0,
    kDunmereParamLFFreq = 1,
    kDunmereParamMidDip = 2,
    kDunmereParamMidFreq = 3,
    kDunmereParamHFPeak = 4,
    kDunmereParamHFFreq = 5,
    kDunmereParamEffect = 6, // 1 = EQ in
    kDunmereParamPower = 7,  // 1 = on
    kDunmereParamUISize = 8, // editor size only
    kDunmereParamCount = 9,
};

// Parameters 0-7 make a program; the UI size, the last, is not part of one.
constexpr int kDunmereProgramParams = kDunmereParamUISize;
static_assert(kDunmereParamUISize == kDunmereParamCount - 1, "the UI size is the last parameter");

enum DunmereParamKind : int {
    kDunmereKindAmount,    // peak or dip, engine amount 0..10
    kDunmereKindFrequency, // switch of 5 or 11 positions
    kDunmereKindEffect,    // EQ in/out
    kDunmereKindPower,
    kDunmereKindUISize,
};

// The editors' controls in creation and drawing order (their places are
// the editor's layout table).
enum EditorControl : int {
    kControlFrontPanel,
    kControlBypassSwitch,
    kControlLFPeak,
    kControlLFFreq,
    kControlMidDip,
    kControlMidFreq,
    kControlHFPeak,
    kControlHFFreq,
    kControlLamp,
    kControlPowerSwitch,
    kControlStatusButton,
    kControlLeftButton,
    kControlRightButton,
    kControlPowerButton, // the Audio Unit view's, in place of the right button
    kEditorControlCount,
    kControlNone = -1,
};

// One text per switch position.
struct DunmereLabels {
    const char* const* text;
    int count;
};

template <size_t N> constexpr DunmereLabels dunmere_labels(const char* const (&list)[N]) {
    return {list, static_cast<int>(N)};
}

// The names one parameter goes by; null where a format has no such parameter.
struct DunmereParamNames {
    const char* vst2;     // VST2 parameter name
    const char* vst3;     // VST3 parameter title
    const char* aax_id;   // AAX parameter identifier
    const char* aax_name; // AAX parameter name
};

// How an editor's banner words the amounts: each amount row has a format for
// each.
enum DunmereBannerWording : int {
    kDunmereBannerLong,  // " Low Peak  5.0": the X11 and the Windows VST2 and VST3 editors
    kDunmereBannerShort, // " LF Peak  5.0": the Windows AAX editor
    kDunmereBannerView,  // "LF Peak  5.0": the Cocoa views
    kDunmereBannerWordingCount,
};

struct DunmereParamInfo {
    DunmereParamKind kind;
    int positions;               // frequency switches only, else 0
    DunmereLabels labels;        // short position texts ("200 CPS")
    DunmereLabels banner_labels; // the banner's position texts (" Low Frequency  200 Cycles")
    DunmereParamNames names;
    // Amounts: the banner's format per wording, taking the amount 0..10 as
    // a double; null for the others.
    const char* banner_format[kDunmereBannerWordingCount];
    EditorControl control; // the panel control it drives; kControlNone for none
};

// The switches' position texts, as the rows below hold them.
inline constexpr const char* kDunmereLFFreqLabels[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS"};
inline constexpr const char* kDunmereMidFreqLabels[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS",
                                                        "1.0 KCS", "1.5 KCS", "2.0 KCS", "3.0 KCS",
                                                        "4.0 KCS", "5.0 KCS", "7.0 KCS"};
inline constexpr const char* kDunmereHFFreqLabels[] = {"1.5 KCS", "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS"};

inline constexpr const char* kDunmereLFFreqBannerLabels[] = {
    " Low Frequency  200 Cycles", " Low Frequency  300 Cycles",  " Low Frequency  500 Cycles",
    " Low Frequency  700 Cycles", " Low Frequency  1000 Cycles",
};
inline constexpr const char* kDunmereMidFreqBannerLabels[] = {
    " Mid Frequency  200 Cycles",  " Mid Frequency  300 Cycles",  " Mid Frequency  500 Cycles",
    " Mid Frequency  700 Cycles",  " Mid Frequency  1.0K Cycles", " Mid Frequency  1.5K Cycles",
    " Mid Frequency  2.0K Cycles", " Mid Frequency  3.0K Cycles", " Mid Frequency  4.0K Cycles",
    " Mid Frequency  5.0K Cycles", " Mid Frequency  7.0K Cycles",
};
inline constexpr const char* kDunmereHFFreqBannerLabels[] = {
    " High Frequency  1.5K Cycles", " High Frequency  2.0K Cycles", " High Frequency  3.0K Cycles",
    " High Frequency  4.0K Cycles", " High Frequency  5.0K Cycles",
};

inline constexpr DunmereLabels kDunmereNoLabels = {nullptr, 0};

// clang-format off
inline constexpr DunmereParamInfo kDunmereParams[kDunmereParamCount] = {
    {kDunmereKindAmount, 0, kDunmereNoLabels, kDunmereNoLabels,
     {"LF Peak", "LFPeak", "LFPeak", "LF Peak"},
     {" Low Peak  %.1f", " LF Peak  %.1f", "LF Peak  %.1f"}, kControlLFPeak},
    {kDunmereKindFrequency, 5, dunmere_labels(kDunmereLFFreqLabels), dunmere_labels(kDunmereLFFreqBannerLabels),
     {"LF Freq", "LFFreq", "LFFreq", "LF Freq"},
     {}, kControlLFFreq},
    {kDunmereKindAmount, 0, kDunmereNoLabels, kDunmereNoLabels,
     {"Mid Dip", "MidDip", "MidDip", "Mid Dip"},
     {" Mid Dip  %.1f", " Mid Dip  %.1f", "Mid Dip  %.1f"}, kControlMidDip},
    {kDunmereKindFrequency, 11, dunmere_labels(kDunmereMidFreqLabels), dunmere_labels(kDunmereMidFreqBannerLabels),
     {"Mid Freq", "MidFreq", "MidFreq", "Mid Freq"},
     {}, kControlMidFreq},
    {kDunmereKindAmount, 0, kDunmereNoLabels, kDunmereNoLabels,
     {"HF Peak", "HFPeak", "HFPeak", "HF Peak"},
     {" High Peak  %.1f", " HF Peak  %.1f", "HF Peak  %.1f"}, kControlHFPeak},
    {kDunmereKindFrequency, 5, dunmere_labels(kDunmereHFFreqLabels), dunmere_labels(kDunmereHFFreqBannerLabels),
     {"HF Freq", "HFFreq", "HFFreq", "HF Freq"},
     {}, kControlHFFreq},
    {kDunmereKindEffect, 0, kDunmereNoLabels, kDunmereNoLabels,
     {"Effect", "Bypass", "EQIn", "EQ In"},
     {}, kControlBypassSwitch},
    {kDunmereKindPower, 0, kDunmereNoLabels, kDunmereNoLabels,
     {"Power", "Power", "Power", "Power"},
     {}, kControlPowerSwitch},
    {kDunmereKindUISize, 0, kDunmereNoLabels, kDunmereNoLabels,
     {"UI Size", nullptr, nullptr, nullptr},
     {}, kControlNone},
};
// clang-format on

// The band parameters, 0-5: an amount and a frequency switch for each of
// the three bands.
constexpr int kDunmereBandParamCount = 6;
// The panel's rotary controls in parameter order: the knobs of the band
// parameters, then the power switch. The editors hit-test them in this order,
// but for the Windows VST3 editor, which tests mid frequency before mid dip
// (each editor's EditorProfile::knob_order).
constexpr int kDunmereKnobCount = kDunmereBandParamCount + 1;
inline constexpr int kDunmereKnobParams[kDunmereKnobCount] = {
    kDunmereParamLFPeak, kDunmereParamLFFreq, kDunmereParamMidDip, kDunmereParamMidFreq,
    kDunmereParamHFPeak, kDunmereParamHFFreq, kDunmereParamPower,
};

// What a parameter holds before anything sets it: the bands flat and the
// effect in; the power switch starts as the binding or editor says
// (`power`). 0 for the UI size and any other index.
constexpr float dunmere_start_value(int param, float power) {
    return param == kDunmereParamEffect ? 1.0f : param == kDunmereParamPower ? power : 0.0f;
}

// Number of positions of a frequency switch parameter; 0 for the others.
int dunmere_switch_positions(int param);

// A normalised value held to 0..1; NaN gives 0.
float dunmere_clamp_unit(float value);
// The same for a host's double, converted after clamping.
float dunmere_clamp_unit(double value);

// Engine amount 0..10 of a normalised peak or dip value.
inline float dunmere_amount(float value) {
    return 10.0f * value;
}
// Normalised value of a dial setting 0..10.
inline float dunmere_dial_value(float dial) {
    return dial * 0.1f;
}
// Normalised value of switch position p of n: p / (n - 1), or n itself for n <= 1.
float dunmere_position_value(int position, int positions);

// Editor scale of a UI size value: 1 + the value held to 0..1.
float dunmere_ui_scale(float ui_size);
