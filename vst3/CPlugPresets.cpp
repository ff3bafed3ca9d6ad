/*
 * Maps a normalised preset parameter value to a preset index by scaling, flooring and clamping it
 * into range.
 */
#include "vst3/CPlugPresets.h"

#include <cmath>

namespace Steinberg {
namespace Vst {

int preset_index_of_scaled(double scaled) {
    const int last = kDunmereVst3Presets.count() - 1;
    if (std::isnan(scaled)) return 0;
    // With 4 presets, a value of 1 scales to 5, fmin caps it at 4, and the clamp below returns 3.
    const double index = std::floor(std::fmin(static_cast<double>(kDunmereVst3Presets.count()), scaled));
    if (index < 0.0) return 0;
    return index > last ? last : static_cast<int>(index);
}

int preset_index_of(double value) {
    return preset_index_of_scaled(static_cast<double>(kDunmereVst3Presets.count() + 1) * value);
}

} // namespace Vst
} // namespace Steinberg
