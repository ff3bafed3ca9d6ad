// The five factory presets of the VST3 controller, built from the model's
// factory settings.
#pragma once

#include "model/dunmere_programs.h"

namespace Steinberg {
namespace Vst {

struct CPlugPreset {
    // Normalised values in the order of parameter ids 0..7 (LFPeak, LFFreq,
    // MidDip, MidFreq, HFPeak, HFFreq, Bypass, Power).
    float value[kDunmereProgramParams];
    char name[64];
};

constexpr int kPresetCount = 5;

// Factory preset index 0..4.
CPlugPreset cplug_factory_preset(int index);

// The value of parameter id 0..7 in a preset; 0 for other ids.
float preset_value(const CPlugPreset& preset, int id);
// The preset a normalised value of the preset parameter recalls:
// clamp(floor(min(5, 6 x value)), 0, 4); NaN gives 0.
int preset_index_of(double value);
// The same from the product 6 x value, taken by the caller in its precision.
int preset_index_of_scaled(double scaled);

} // namespace Vst
} // namespace Steinberg
