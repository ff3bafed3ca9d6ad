// Display texts of the VST3 parameters.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Steinberg {
namespace Vst {

// Writes the text of parameter id at a normalised value into text (size
// bytes). False for ids without a text of their own.
bool cplug_param_text(std::uint32_t id, double value, char* text, std::size_t size);

} // namespace Vst
} // namespace Steinberg
