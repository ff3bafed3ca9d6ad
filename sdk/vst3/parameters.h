// Parameters of an edit controller and the container that owns them.
#pragma once

#include <memory>
#include <vector>

#include "sdk/vst3/ivsteditcontroller.h"

namespace Steinberg {
namespace Vst {

class Parameter {
public:
    explicit Parameter(const ParameterInfo& info);

    const ParameterInfo& getInfo() const { return info; }
    ParamValue getNormalized() const { return valueNormalized; }
    // Clamps to 0..1 (NaN gives 0); true when the value changed.
    bool setNormalized(ParamValue value);

    // Continuous: the normalised value with four decimals; stepped: the step.
    void toString(ParamValue valueNormalized, String128 string) const;
    bool fromString(const TChar* string, ParamValue& valueNormalized) const;
    ParamValue toPlain(ParamValue valueNormalized) const;
    ParamValue toNormalized(ParamValue plainValue) const;

private:
    ParameterInfo info;
    ParamValue valueNormalized;
};

class ParameterContainer {
public:
    Parameter* addParameter(const TChar* title, const TChar* units, int32 stepCount, ParamValue defaultValueNormalized,
                            int32 flags, ParamID id, UnitID unitId = kRootUnitId, const TChar* shortTitle = nullptr);
    int32 getParameterCount() const { return static_cast<int32>(params.size()); }
    Parameter* getParameterByIndex(int32 index) const;
    Parameter* getParameter(ParamID id) const;
    void removeAll() { params.clear(); }

private:
    std::vector<std::unique_ptr<Parameter>> params;
};

} // namespace Vst
} // namespace Steinberg
