// The VST3 controller's presets are the model's kDunmereVst3Presets; here,
// which preset a value of the preset parameter recalls.
#pragma once

#include "model/dunmere_programs.h"

namespace Steinberg {
namespace Vst {

// The preset a normalised value of the preset parameter recalls, for the n
// presets: clamp(floor(min(n, (n + 1) x value)), 0, n - 1); NaN gives 0.
int preset_index_of(double value);
// The same from the product (n + 1) x value, taken by the caller in its precision.
int preset_index_of_scaled(double scaled);

} // namespace Vst
} // namespace Steinberg
