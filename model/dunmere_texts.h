#pragma once
// The texts of parameter values, as data: one row of value words per format
// (a per-format difference is a row here, not a second function). The names
// and position labels of each parameter are its row of kDunmereParams.
#include <cstddef>

#include "model/dunmere_parameters.h"

// The host's own bypass switch: VST3 parameter 97 and the AAX master bypass,
// whose identifier is the AAX SDK's standard one (so none is given here).
extern const DunmereParamNames kDunmereHostSwitchNames;
// VST3 parameter 8 (a program change).
constexpr const char* kDunmereVst3PresetTitle = "Preset";

// How a format writes parameter values.
struct DunmereValueTexts {
    int amount_decimals;     // peaks and dip as 10 x value
    const char* out_of_list; // a frequency position outside its list
    const char* effect_in;   // "In " and "Out" keep one width
    const char* effect_out;
    const char* power_on;
    const char* power_off;
    const char* host_on; // the host's bypass switch, where a format shows it
    const char* host_off;
    const char* ui_size_format; // takes the editor scale 1..2; null where there is no UI size
};

inline constexpr DunmereValueTexts kDunmereVst2Texts = {1, "", "In ", "Out", "On ", "Off", nullptr, nullptr, "X %.2f"};
inline constexpr DunmereValueTexts kDunmereVst3Texts = {1, "", "In ", "Out", "On ", "Off", "On", "Off", nullptr};
// The AAX switches show their words through the SDK's two-state display.
inline constexpr DunmereValueTexts kDunmereAaxTexts = {2, "[---]", "On", "Off", "On", "Off", "on", "bypass", nullptr};

// Short text of position p of a frequency parameter ("200 CPS", "1.5 KCS"),
// or the row's out-of-list text.
const char* dunmere_frequency_text(const DunmereValueTexts& texts, int param, int position);

// Writes the text of parameter param at a normalised value into text (at
// most size bytes, terminated). False, writing nothing, where the row has no
// text for the parameter. Switch words follow "above 0.5".
bool dunmere_value_text(const DunmereValueTexts& texts, int param, double value, char* text, size_t size);

// Word of the host's bypass switch at a normalised value ("above 0.5").
const char* dunmere_host_switch_text(const DunmereValueTexts& texts, float value);
