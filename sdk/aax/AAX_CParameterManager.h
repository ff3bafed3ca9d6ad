// Owns an effect's parameters, in the order they were added.
#pragma once

#include <memory>
#include <vector>

#include "AAX_IParameter.h"

class AAX_CParameterManager {
public:
    // Takes ownership. A null parameter or a duplicate identifier is refused.
    AAX_Result AddParameter(AAX_IParameter* inParameter);
    int32_t NumParameters() const { return static_cast<int32_t>(mParameters.size()); }
    AAX_IParameter* GetParameter(int32_t inIndex) const;
    AAX_IParameter* GetParameterByID(AAX_CParamID inIdentifier) const;
    int32_t GetParameterIndex(AAX_CParamID inIdentifier) const;
    void RemoveAllParameters() { mParameters.clear(); }

private:
    std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
};
