#include "vst3/CPlugParamText.h"

#include <cstdio>

namespace Steinberg {
namespace Vst {

namespace {

const char* const kLFFreqTexts[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS"};
const char* const kMidFreqTexts[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1.0 KCS", "1.5 KCS",
                                     "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS", "7.0 KCS"};
const char* const kHFFreqTexts[] = {"1.5 KCS", "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS"};

// The switch position of a value, truncated; -1 where it is no position
// (values beyond the top position, NaN, or too large to convert).
int position_of(float v, int n) {
    const float scaled = ((v * 99.0f) / 100.0f) * static_cast<float>(n);
    if (!(scaled > -1.0f && scaled < static_cast<float>(n))) return -1;
    return static_cast<int>(scaled);
}

const char* position_text(const char* const* texts, int n, float v) {
    const int p = position_of(v, n);
    return p >= 0 ? texts[p] : "";
}

} // namespace

bool cplug_param_text(std::uint32_t id, double value, char* text, std::size_t size) {
    const float v = static_cast<float>(value);
    switch (id) {
    case 0:
    case 2:
    case 4: std::snprintf(text, size, "%.1f", static_cast<float>(10.0 * value)); return true;
    case 1: std::snprintf(text, size, "%s", position_text(kLFFreqTexts, 5, v)); return true;
    case 3: std::snprintf(text, size, "%s", position_text(kMidFreqTexts, 11, v)); return true;
    case 5: std::snprintf(text, size, "%s", position_text(kHFFreqTexts, 5, v)); return true;
    case 6: std::snprintf(text, size, "%s", v > 0.5f ? "In " : "Out"); return true;
    case 7: std::snprintf(text, size, "%s", v > 0.5f ? "On " : "Off"); return true;
    case 97: std::snprintf(text, size, "%s", v > 0.5f ? "On" : "Off"); return true;
    default: return false;
    }
}

} // namespace Vst
} // namespace Steinberg
