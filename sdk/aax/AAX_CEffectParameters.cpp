/*
 * Answers the parameter object's host calls on top of a parameter manager and a packet dispatcher.
 * Initialize hands the controller and the manager to the dispatcher before EffectInit, and
 * Uninitialize detaches the controller again. The getters look a parameter up by identifier or by
 * index and report a null output or an unknown parameter as an error code. Every value change goes
 * through UpdateParameterNormalizedValue, which clamps the value and marks the parameter dirty in
 * the dispatcher that GenerateCoefficients runs. State is saved and restored as one controls chunk
 * that leaves out the master bypass parameter.
 */
#include "AAX_CEffectParameters.h"

#include <cstring>

#include "AAX_CControlsChunk.h"
#include "AAX_Errors.h"

// The dispatcher gets the controller before EffectInit runs, and EffectInit's result becomes
// Initialize's result.
AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* inController) {
    mController = inController;
    mPacketDispatcher.Initialize(inController, &mParameterManager);
    return EffectInit();
}

// The dispatcher is given a null controller but keeps the same manager, so the parameters keep
// their values.
AAX_Result AAX_CEffectParameters::Uninitialize() {
    mPacketDispatcher.Initialize(nullptr, &mParameterManager);
    mController = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* outNumParameters) const {
    if (!outNumParameters) return AAX_ERROR_NULL_OBJECT;
    *outNumParameters = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

// Always reports cDefaultMasterBypassID, whether or not the manager holds a parameter with that
// identifier.
AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_CString* outIdentifier) const {
    if (!outIdentifier) return AAX_ERROR_NULL_OBJECT;
    outIdentifier->Set(cDefaultMasterBypassID);
    return AAX_SUCCESS;
}

// An index the manager has no parameter for gives AAX_ERROR_INVALID_PARAMETER_INDEX.
AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t inIndex, AAX_CString* outIdentifier) const {
    if (!outIdentifier) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameter(inIndex);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_INDEX;
    outIdentifier->Set(parameter->Identifier());
    return AAX_SUCCESS;
}

// A negative index from the manager means an unknown identifier, and outIndex is then left
// unchanged.
AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID inIdentifier, int32_t* outIndex) const {
    if (!outIndex) return AAX_ERROR_NULL_OBJECT;
    int32_t index = mParameterManager.GetParameterIndex(inIdentifier);
    if (index < 0) return AAX_ERROR_INVALID_PARAMETER_ID;
    *outIndex = index;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID inIdentifier, AAX_CString* outName) const {
    if (!outName) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    *outName = parameter->Name();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID inIdentifier, bool* outAutomatable) const {
    if (!outAutomatable) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    *outAutomatable = parameter->Automatable();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID inIdentifier, int32_t* outNumSteps) const {
    if (!outNumSteps) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    *outNumSteps = static_cast<int32_t>(parameter->GetNumberOfSteps());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID inIdentifier, AAX_EParameterType* outType) const {
    if (!outType) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    *outType = parameter->GetType();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID inIdentifier, AAX_CString* outValueString,
                                                          int32_t inMaxLength) const {
    if (!outValueString) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    // A conversion that the parameter refuses is reported as AAX_ERROR_INVALID_STRING_CONVERSION.
    return parameter->GetValueString(inMaxLength, outValueString) ? AAX_SUCCESS : AAX_ERROR_INVALID_STRING_CONVERSION;
}

// Formats the normalised value passed in, not the parameter's current value.
AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID inIdentifier, double inNormalizedValue,
                                                              AAX_CString* outValueString, int32_t inMaxLength) const {
    if (!outValueString) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    return parameter->GetNormalizedValueString(inNormalizedValue, inMaxLength, outValueString)
               ? AAX_SUCCESS
               : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID inIdentifier, double* outNormalizedValue,
                                                              const AAX_CString& inValueString) const {
    if (!outNormalizedValue) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    return parameter->GetNormalizedValueFromString(inValueString, outNormalizedValue)
               ? AAX_SUCCESS
               : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const {
    if (!outValue) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    *outValue = parameter->GetNormalizedValue();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID inIdentifier,
                                                                     double* outValue) const {
    if (!outValue) return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    *outValue = parameter->GetNormalizedDefaultValue();
    return AAX_SUCCESS;
}

// Takes the same NaN check, clamp and dirty marking as every other update, tagged with the
// parameter source.
AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue) {
    return UpdateParameterNormalizedValue(inIdentifier, inValue, AAX_eUpdateSource_Parameter);
}

// Touch and release go straight to the parameter; an unknown identifier is the only failure.
AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID inIdentifier) {
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->Touch();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID inIdentifier) {
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->Release();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue,
                                                                 AAX_EUpdateSource) {
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    if (inValue != inValue) return AAX_ERROR_INVALID_ARGUMENT;
    if (inValue < 0.0) inValue = 0.0;
    if (inValue > 1.0) inValue = 1.0;
    parameter->SetNormalizedValue(inValue);
    mPacketDispatcher.SetDirty(inIdentifier);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients() {
    return mPacketDispatcher.Dispatch();
}

// Every field is filled with zero bytes, whatever its index; a null buffer or a zero size writes
// nothing.
AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* outData, uint32_t inDataSize) const {
    if (outData && inDataSize > 0) std::memset(outData, 0, inDataSize);
    return AAX_SUCCESS;
}

// Exactly one chunk exists, the controls chunk at index 0.
AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* outNumChunks) const {
    if (!outNumChunks) return AAX_ERROR_NULL_OBJECT;
    *outNumChunks = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t inIndex, AAX_CTypeID* outChunkID) const {
    if (!outChunkID) return AAX_ERROR_NULL_OBJECT;
    if (inIndex != 0) return AAX_ERROR_INVALID_CHUNK_INDEX;
    *outChunkID = AAX_cControlsChunkID;
    return AAX_SUCCESS;
}

// The size comes from building the whole chunk with the master bypass left out, as GetChunk does,
// so the two agree for the same parameter set.
AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID inChunkID, uint32_t* outSize) const {
    if (!outSize) return AAX_ERROR_NULL_OBJECT;
    if (inChunkID != AAX_cControlsChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
    *outSize = static_cast<uint32_t>(AAX_ControlsChunk::Build(mParameterManager, cDefaultMasterBypassID).size());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID inChunkID, AAX_SPlugInChunk* outChunk) const {
    if (!outChunk) return AAX_ERROR_NULL_OBJECT;
    if (inChunkID != AAX_cControlsChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
    std::vector<unsigned char> data = AAX_ControlsChunk::Build(mParameterManager, cDefaultMasterBypassID);
    // The host sized the block from GetChunkSize, which depends only on the
    // parameter set, never on the values.
    outChunk->fSize = static_cast<int32_t>(data.size());
    // The name field is zeroed first, so the eight letters of Controls are followed by zeros to
    // the end of its 32 bytes.
    outChunk->fVersion = AAX_cControlsChunkVersion;
    outChunk->fChunkID = AAX_cControlsChunkID;
    std::memset(outChunk->fName, 0, sizeof outChunk->fName);
    std::memcpy(outChunk->fName, "Controls", 8);
    if (!data.empty()) std::memcpy(outChunk->fData, data.data(), data.size());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID inChunkID, const AAX_SPlugInChunk* inChunk) {
    if (!inChunk) return AAX_ERROR_NULL_OBJECT;
    if (inChunkID != AAX_cControlsChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
    // A negative size is refused before it would be converted to a huge unsigned length.
    if (inChunk->fSize < 0) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    AAX_ControlsChunk::Entries entries;
    // Nothing is applied unless the whole block parses, so a damaged chunk changes no parameter.
    if (!AAX_ControlsChunk::Parse(inChunk->fData, static_cast<uint32_t>(inChunk->fSize), &entries))
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    for (const auto& entry : entries) {
        // Saved bypass entries and unknown identifiers are skipped, so a chunk from a different
        // parameter set still restores the parameters that match. Each goes through the clamping
        // update with the chunk source, and its result is not checked, so a NaN value leaves that
        // parameter unchanged.
        if (entry.first == cDefaultMasterBypassID) continue;
        if (!mParameterManager.GetParameterByID(entry.first.c_str())) continue;
        UpdateParameterNormalizedValue(entry.first.c_str(), entry.second, AAX_eUpdateSource_Chunk);
    }
    return AAX_SUCCESS;
}
