#include "vst3/CPlugPresets.h"

#include <cmath>

namespace Steinberg {
namespace Vst {

static_assert(kPresetCount == 5, "the controller's program list has five presets");

CPlugPreset cplug_factory_preset(int index) {
    CPlugPreset preset{};
    dunmere_program_values(kDunmereVst3Presets, index, preset.value);
    dunmere_program_name(kDunmereVst3Presets, index, preset.name, sizeof preset.name);
    return preset;
}

float preset_value(const CPlugPreset& p, int id) {
    return id >= 0 && id < kDunmereProgramParams ? p.value[id] : 0.0f;
}

int preset_index_of_scaled(double scaled) {
    if (std::isnan(scaled)) return 0;
    const double index = std::floor(std::fmin(5.0, scaled));
    if (index < 0.0) return 0;
    return index > 4.0 ? 4 : static_cast<int>(index);
}

int preset_index_of(double value) {
    return preset_index_of_scaled(6.0 * value);
}

} // namespace Vst
} // namespace Steinberg
