#pragma once
// The product's parameters: the one index table every binding and editor
// uses, what kind of value each is, and the conversions between normalised
// values (0..1), dial settings (0..10), switch positions and engine units.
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

// Parameters 0-7 make a program; the UI size is not part of one.
constexpr int kDunmereProgramParams = 8;

enum DunmereParamKind : int {
    kDunmereKindAmount,    // peak or dip, engine amount 0..10
    kDunmereKindFrequency, // switch of 5 or 11 positions
    kDunmereKindEffect,    // EQ in/out
    kDunmereKindPower,
    kDunmereKindUISize,
};

struct DunmereParamInfo {
    DunmereParamKind kind;
    int positions; // frequency switches only, else 0
};

extern const DunmereParamInfo kDunmereParams[kDunmereParamCount];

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
