// The effect's data model as the host and the editors call it.
#pragma once

#include "AAX.h"
#include "AAX_CString.h"

class AAX_IController;

// Tells UpdateParameterNormalizedValue where a new value came from.
enum AAX_EUpdateSource : int32_t {
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3
};

class AAX_IEffectParameters {
public:
    virtual ~AAX_IEffectParameters() {}

    // AAX_CEffectParameters keeps the controller and then calls EffectInit, so the controller is
    // available there.
    virtual AAX_Result Initialize(AAX_IController* inController) = 0;
    virtual AAX_Result Uninitialize() = 0;

    virtual AAX_Result GetNumberOfParameters(int32_t* outNumParameters) const = 0;
    // Gives the identifier of the parameter that bypasses the effect.
    virtual AAX_Result GetMasterBypassParameter(AAX_CString* outIdentifier) const = 0;
    virtual AAX_Result GetParameterIDFromIndex(int32_t inIndex, AAX_CString* outIdentifier) const = 0;
    virtual AAX_Result GetParameterIndex(AAX_CParamID inIdentifier, int32_t* outIndex) const = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID inIdentifier, AAX_CString* outName) const = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID inIdentifier, bool* outAutomatable) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID inIdentifier, int32_t* outNumSteps) const = 0;
    virtual AAX_Result GetParameterType(AAX_CParamID inIdentifier, AAX_EParameterType* outType) const = 0;
    // The text is limited to inMaxLength characters.
    virtual AAX_Result GetParameterValueString(AAX_CParamID inIdentifier, AAX_CString* outValueString,
                                               int32_t inMaxLength) const = 0;
    // Formats the given normalised value; AAX_CParameter does this without changing the stored
    // value.
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID inIdentifier, double inNormalizedValue,
                                                   AAX_CString* outValueString, int32_t inMaxLength) const = 0;
    // Parses text into a normalised value without applying it.
    virtual AAX_Result GetParameterValueFromString(AAX_CParamID inIdentifier, double* outNormalizedValue,
                                                   const AAX_CString& inValueString) const = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const = 0;
    // AAX_CEffectParameters clamps the value to 0..1 and refuses NaN with
    // AAX_ERROR_INVALID_ARGUMENT.
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue) = 0;
    // Touches nest: AAX_CParameter stays touched until each touch is matched by a release.
    virtual AAX_Result TouchParameter(AAX_CParamID inIdentifier) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID inIdentifier) = 0;
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue,
                                                      AAX_EUpdateSource inSource) = 0;

    // In AAX_CEffectParameters, this posts the packets of every parameter changed since the last
    // call.
    virtual AAX_Result GenerateCoefficients() = 0;
    // Fills the inDataSize bytes at outData with the field's initial contents.
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex inFieldIndex, void* outData, uint32_t inDataSize) const = 0;

    // Chunks are listed by index, then addressed by type identifier for size, read and write.
    virtual AAX_Result GetNumberOfChunks(int32_t* outNumChunks) const = 0;
    virtual AAX_Result GetChunkIDFromIndex(int32_t inIndex, AAX_CTypeID* outChunkID) const = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID inChunkID, uint32_t* outSize) const = 0;
    virtual AAX_Result GetChunk(AAX_CTypeID inChunkID, AAX_SPlugInChunk* outChunk) const = 0;
    // AAX_CEffectParameters refuses a malformed chunk as a whole and skips unknown identifiers in
    // it.
    virtual AAX_Result SetChunk(AAX_CTypeID inChunkID, const AAX_SPlugInChunk* inChunk) = 0;
};
