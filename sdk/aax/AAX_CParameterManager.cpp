/*
 * Keeps parameters as owning pointers in order of addition. Lookups by identifier are linear
 * strcmp scans.
 */
#include "AAX_CParameterManager.h"

#include <cstring>

#include "AAX_Errors.h"

AAX_Result AAX_CParameterManager::AddParameter(AAX_IParameter* inParameter) {
    if (!inParameter) return AAX_ERROR_NULL_OBJECT;
    // Ownership is taken before the duplicate check, so a refused duplicate is deleted here. The
    // caller's pointer is invalid after either outcome.
    std::unique_ptr<AAX_IParameter> owned(inParameter);
    if (GetParameterIndex(inParameter->Identifier()) >= 0) return AAX_ERROR_INVALID_PARAMETER_ID;
    mParameters.push_back(std::move(owned));
    return AAX_SUCCESS;
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t inIndex) const {
    // Any out-of-range index, including the -1 of a failed lookup, gives null. GetParameterByID
    // relies on this.
    if (inIndex < 0 || inIndex >= NumParameters()) return nullptr;
    return mParameters[static_cast<size_t>(inIndex)].get();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID inIdentifier) const {
    return GetParameter(GetParameterIndex(inIdentifier));
}

int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID inIdentifier) const {
    if (!inIdentifier) return -1;
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (std::strcmp(mParameters[i]->Identifier(), inIdentifier) == 0) return static_cast<int32_t>(i);
    return -1;
}
