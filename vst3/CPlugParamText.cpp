#include "vst3/CPlugParamText.h"

#include <cstdio>

#include "model/dunmere_texts.h"
#include "vst3/CPlugIDs.h"

namespace Steinberg {
namespace Vst {

bool cplug_param_text(std::uint32_t id, double value, char* text, std::size_t size) {
    if (id == kParamHostBypass) {
        if (size > 0)
            std::snprintf(text, size, "%s", dunmere_host_switch_text(kDunmereVst3Texts, static_cast<float>(value)));
        return true;
    }
    // Ids 0-7 are the model's parameters; 8, the preset, has no text here.
    if (id >= static_cast<std::uint32_t>(kDunmereParamCount)) return false;
    return dunmere_value_text(kDunmereVst3Texts, static_cast<int>(id), value, text, size);
}

} // namespace Vst
} // namespace Steinberg
