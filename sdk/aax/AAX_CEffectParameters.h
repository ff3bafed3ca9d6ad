// Base of an effect's data model: parameter storage, host parameter calls,
// packets to the algorithm and the default controls chunk. An effect adds its
// parameters and packets in EffectInit and may reset its private data.
#pragma once

#include "AAX_CModuleObject.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameterManager.h"
#include "AAX_IEffectParameters.h"

class AAX_CEffectParameters : public AAX_IEffectParameters {
public:
    AAX_CEffectParameters() = default;
    ~AAX_CEffectParameters() override = default;
    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;

    // Calls EffectInit once the controller is known.
    AAX_Result Initialize(AAX_IController* inController) override;
    AAX_Result Uninitialize() override;

    AAX_Result GetNumberOfParameters(int32_t* outNumParameters) const override;
    AAX_Result GetMasterBypassParameter(AAX_CString* outIdentifier) const override;
    AAX_Result GetParameterIDFromIndex(int32_t inIndex, AAX_CString* outIdentifier) const override;
    AAX_Result GetParameterIndex(AAX_CParamID inIdentifier, int32_t* outIndex) const override;
    AAX_Result GetParameterName(AAX_CParamID inIdentifier, AAX_CString* outName) const override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID inIdentifier, bool* outAutomatable) const override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID inIdentifier, int32_t* outNumSteps) const override;
    AAX_Result GetParameterType(AAX_CParamID inIdentifier, AAX_EParameterType* outType) const override;
    AAX_Result GetParameterValueString(AAX_CParamID inIdentifier, AAX_CString* outValueString,
                                       int32_t inMaxLength) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID inIdentifier, double inNormalizedValue,
                                           AAX_CString* outValueString, int32_t inMaxLength) const override;
    AAX_Result GetParameterValueFromString(AAX_CParamID inIdentifier, double* outNormalizedValue,
                                           const AAX_CString& inValueString) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const override;
    // Values are clamped to 0..1; NaN is refused with AAX_ERROR_INVALID_ARGUMENT.
    AAX_Result SetParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue) override;
    AAX_Result TouchParameter(AAX_CParamID inIdentifier) override;
    AAX_Result ReleaseParameter(AAX_CParamID inIdentifier) override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue,
                                              AAX_EUpdateSource inSource) override;

    // Posts the packets of every parameter changed since the last call.
    AAX_Result GenerateCoefficients() override;
    // Clears the field's block.
    AAX_Result ResetFieldData(AAX_CFieldIndex inFieldIndex, void* outData, uint32_t inDataSize) const override;

    AAX_Result GetNumberOfChunks(int32_t* outNumChunks) const override;
    AAX_Result GetChunkIDFromIndex(int32_t inIndex, AAX_CTypeID* outChunkID) const override;
    AAX_Result GetChunkSize(AAX_CTypeID inChunkID, uint32_t* outSize) const override;
    AAX_Result GetChunk(AAX_CTypeID inChunkID, AAX_SPlugInChunk* outChunk) const override;
    // A malformed chunk is refused whole; unknown identifiers in it are skipped.
    AAX_Result SetChunk(AAX_CTypeID inChunkID, const AAX_SPlugInChunk* inChunk) override;

    AAX_IController* Controller() const { return mController; }

protected:
    virtual AAX_Result EffectInit() { return 0; }

    AAX_CParameterManager mParameterManager;
    AAX_CPacketDispatcher mPacketDispatcher;
    AAX_IController* mController = nullptr;

private:
    AAX_CModuleObject mModuleObject;
};
