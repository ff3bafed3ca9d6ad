/*
 * A Parameter holds its ParameterInfo and a current value on the 0..1 scale. Every conversion,
 * whether to a plain value, to text or back, first clamps into that range. ParameterContainer owns
 * its parameters through unique_ptr in the order they were added. It finds them by index directly
 * and by id with a linear scan.
 */
#include "sdk/vst3/parameters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sdk/vst3/ustring.h"

namespace Steinberg {
namespace Vst {

namespace {
ParamValue clamp_normalized(ParamValue value) {
    // The negated comparison is false for NaN as well as for negatives, so both map to 0.
    if (!(value >= 0.0)) return 0.0;
    return value > 1.0 ? 1.0 : value;
}
} // namespace

Parameter::Parameter(const ParameterInfo& parameterInfo)
    : info(parameterInfo), valueNormalized(clamp_normalized(parameterInfo.defaultNormalizedValue)) {}

bool Parameter::setNormalized(ParamValue value) {
    value = clamp_normalized(value);
    // The comparison runs after clamping. Setting 1.5 when the value is already 1.0 reports no
    // change.
    if (value == valueNormalized) return false;
    valueNormalized = value;
    return true;
}

ParamValue Parameter::toPlain(ParamValue value) const {
    value = clamp_normalized(value);
    if (info.stepCount <= 0) return value;
    // There are stepCount + 1 positions. With stepCount 4, 0.5 * 5 = 2.5 floors to 2, and 1.0 * 5
    // = 5 is capped at 4.
    return std::min<ParamValue>(info.stepCount, std::floor(value * (info.stepCount + 1)));
}

ParamValue Parameter::toNormalized(ParamValue plain) const {
    if (info.stepCount <= 0) return clamp_normalized(plain);
    // This inverts toPlain. With stepCount 4, plain 2 gives 0.5, and toPlain(0.5) returns 2.
    return clamp_normalized(plain / info.stepCount);
}

void Parameter::toString(ParamValue value, String128 string) const {
    char8 text[128];
    if (info.stepCount > 0)
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(toPlain(value)));
    else
        std::snprintf(text, sizeof(text), "%.4f", clamp_normalized(value));
    // The 8-bit text is widened into at most 127 units plus the terminator.
    str8_to_16(string, text, 128);
}

bool Parameter::fromString(const TChar* string, ParamValue& value) const {
    char8 text[128];
    str16_to_8(text, string, 128);
    char8* end = nullptr;
    const double parsed = std::strtod(text, &end);
    // end == text means no number was read. Text after a number is accepted. With stepCount 4, "3"
    // gives 0.75.
    if (end == text || std::isnan(parsed)) return false;
    value = info.stepCount > 0 ? toNormalized(parsed) : clamp_normalized(parsed);
    return true;
}

Parameter* ParameterContainer::addParameter(const TChar* title, const TChar* units, int32 stepCount,
                                            ParamValue defaultValue, int32 flags, ParamID id, UnitID unitId,
                                            const TChar* shortTitle) {
    ParameterInfo info{};
    info.id = id;
    str16_copy(info.title, title, 128);
    str16_copy(info.shortTitle, shortTitle, 128);
    str16_copy(info.units, units, 128);
    info.stepCount = stepCount;
    info.defaultNormalizedValue = defaultValue;
    info.unitId = unitId;
    info.flags = flags;
    // Ids are not checked for duplicates. getParameter then returns the first one added.
    params.push_back(std::make_unique<Parameter>(info));
    // Each Parameter lives on the heap, so its pointer survives later growth of the vector. It is
    // invalidated only by removeAll.
    return params.back().get();
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const {
    if (index < 0 || index >= getParameterCount()) return nullptr;
    return params[static_cast<size_t>(index)].get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const {
    for (const auto& p : params)
        if (p->getInfo().id == id) return p.get();
    return nullptr;
}

} // namespace Vst
} // namespace Steinberg
