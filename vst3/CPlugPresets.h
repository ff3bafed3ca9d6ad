// The five factory presets of the VST3 controller.
#pragma once

namespace Steinberg {
namespace Vst {

struct CPlugPreset {
    // Normalised values in the order of parameter ids 0..7.
    float LFPeak, LFFreq, MidDip, MidFreq, HFPeak, HFFreq, Bypass, Power;
    char name[64];
};

constexpr int kPresetCount = 5;

extern const CPlugPreset kFactoryPresets[kPresetCount];

// The value of parameter id 0..7 in a preset.
float preset_value(const CPlugPreset& preset, int id);
// The preset a normalised value of the preset parameter recalls:
// clamp(floor(min(5, 6 x value)), 0, 4); NaN gives 0.
int preset_index_of(double value);
// The same from the product 6 x value, taken by the caller in its precision.
int preset_index_of_scaled(double scaled);

} // namespace Vst
} // namespace Steinberg
