#include "vst3/CPlugPresets.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Steinberg {
namespace Vst {

namespace {
// The stored value of "Warm Vox"'s mid dip is the one these presets have
// always carried, bits 0x3F170A3E: one unit in the last place above the float
// nearest 0.59 (0x3F170A3D).
float from_bits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
} // namespace

const CPlugPreset kFactoryPresets[kPresetCount] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, "Factory Defaults"},
    {0.8f, 0.25f, 0.4f, 0.0f, 0.4f, 0.25f, 1.0f, 1.0f, "Warm Acoustic"},
    {0.0f, 0.25f, from_bits(0x3F170A3Eu), 0.6f, 0.4f, 0.25f, 1.0f, 1.0f, "Warm Vox"},
    {0.0f, 0.25f, 0.0f, 0.6f, 0.6f, 0.75f, 1.0f, 1.0f, "Vox Air"},
    {0.7f, 0.0f, 0.0f, 0.0f, 0.7f, 0.75f, 1.0f, 1.0f, "Bass Direct"},
};

float preset_value(const CPlugPreset& p, int id) {
    switch (id) {
    case 0: return p.LFPeak;
    case 1: return p.LFFreq;
    case 2: return p.MidDip;
    case 3: return p.MidFreq;
    case 4: return p.HFPeak;
    case 5: return p.HFFreq;
    case 6: return p.Bypass;
    case 7: return p.Power;
    default: return 0.0f;
    }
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
