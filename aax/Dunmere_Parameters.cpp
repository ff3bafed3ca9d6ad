#include "Dunmere_Parameters.h"

#include <new>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CParameter.h"
#include "Dunmere_Alg.h"
#include "Dunmere_Defs.h"
#include "Dunmere_DisplayDelegates.h"
#include "eq/CLFx.h"

namespace {

// Linear 0..1 without rounding.
typedef AAX_CLinearTaperDelegate<float, 0> NormalizedTaper;

AAX_IParameter* make_switch(AAX_CParamID id, const char* name, float default_value) {
    AAX_CParameter<float>* parameter =
        new AAX_CParameter<float>(id, AAX_CString(name), default_value, AAX_CBinaryTaperDelegate<float>(),
                                  AAX_CBinaryDisplayDelegate<float>("Off", "On"), true);
    parameter->SetNumberOfSteps(2);
    parameter->SetType(AAX_eParameterType_Discrete);
    return parameter;
}

template <typename Display> AAX_IParameter* make_band(AAX_CParamID id, const char* name) {
    AAX_CParameter<float>* parameter =
        new AAX_CParameter<float>(id, AAX_CString(name), 0.0f, NormalizedTaper(0.0f, 1.0f), Display(), true);
    parameter->SetType(AAX_eParameterType_Continuous);
    return parameter;
}

} // namespace

AAX_CEffectParameters* AAX_CALLBACK Dunmere_Parameters::Create() {
    return new Dunmere_Parameters();
}

AAX_Result Dunmere_Parameters::EffectInit() {
    AAX_CParameter<bool>* bypass = new AAX_CParameter<bool>(DunmereID_MasterBypass, AAX_CString("Master Bypass"), false,
                                                            AAX_CBinaryTaperDelegate<bool>(),
                                                            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    mParameterManager.AddParameter(bypass);
    mParameterManager.AddParameter(make_switch(DunmereID_EQIn, "EQ In", 1.0f));
    mParameterManager.AddParameter(make_switch(DunmereID_Power, "Power", 0.0f));
    mParameterManager.AddParameter(make_band<Dunmere_GenDisplayDelegate<float, 2, 0>>(DunmereID_LFPeak, "LF Peak"));
    mParameterManager.AddParameter(make_band<Dunmere_LFFreqDisplayDelegate<float, 2, 0>>(DunmereID_LFFreq, "LF Freq"));
    mParameterManager.AddParameter(make_band<Dunmere_GenDisplayDelegate<float, 2, 0>>(DunmereID_MidDip, "Mid Dip"));
    mParameterManager.AddParameter(
        make_band<Dunmere_MidFreqDisplayDelegate<float, 2, 0>>(DunmereID_MidFreq, "Mid Freq"));
    mParameterManager.AddParameter(make_band<Dunmere_GenDisplayDelegate<float, 2, 0>>(DunmereID_HFPeak, "HF Peak"));
    mParameterManager.AddParameter(make_band<Dunmere_HFFreqDisplayDelegate<float, 2, 0>>(DunmereID_HFFreq, "HF Freq"));

    mPacketDispatcher.RegisterPacket(DunmereID_MasterBypass, eAlgFieldID_MasterBypass);
    mPacketDispatcher.RegisterPacket(DunmereID_LFPeak, eAlgFieldID_LFPeak);
    mPacketDispatcher.RegisterPacket(DunmereID_LFFreq, eAlgFieldID_LFFreq);
    mPacketDispatcher.RegisterPacket(DunmereID_MidDip, eAlgFieldID_MidDip);
    mPacketDispatcher.RegisterPacket(DunmereID_MidFreq, eAlgFieldID_MidFreq);
    mPacketDispatcher.RegisterPacket(DunmereID_HFPeak, eAlgFieldID_HFPeak);
    mPacketDispatcher.RegisterPacket(DunmereID_HFFreq, eAlgFieldID_HFFreq);
    mPacketDispatcher.RegisterPacket(DunmereID_EQIn, eAlgFieldID_EQIn);
    mPacketDispatcher.RegisterPacket(DunmereID_Power, eAlgFieldID_Power);
    return 0;
}

AAX_Result Dunmere_Parameters::ResetFieldData(AAX_CFieldIndex inFieldIndex, void* outData, uint32_t inDataSize) const {
    if (inFieldIndex != eAlgFieldID_PrivateData)
        return AAX_CEffectParameters::ResetFieldData(inFieldIndex, outData, inDataSize);
    if (!outData || inDataSize != sizeof(CLFx)) return cDunmere_ResetFieldData_BadBlock;
    // The object only: the init callback's vq_delegate_ctor sets the engine up.
    new (outData) CLFx();
    return 0;
}
