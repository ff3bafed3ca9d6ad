/*
 * Builds the parameters the host shows and the packets that carry their values into the algorithm
 * context, and builds the engine object inside the private block. EffectInit adds the master
 * bypass first, then the switch rows, then the band rows, and registers nine packets whose field
 * indexes follow SDunmere_Alg_Context. ResetFieldData only constructs the CLFx object; the init
 * callback's vq_delegate_ctor and dunmere_engine_set_up then prepare it, so the two must run in
 * that order.
 */
#include "Dunmere_Parameters.h"

#include <new>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CParameter.h"
#include "Dunmere_Alg.h"
#include "Dunmere_Defs.h"
#include "Dunmere_DisplayDelegates.h"
#include "Dunmere_EngineBlock.h"
#include "model/dunmere_rules.h"

namespace {

// Linear 0..1 without rounding.
typedef AAX_CLinearTaperDelegate<float, 0> NormalizedTaper;
// Amounts with the decimals of the AAX texts.
typedef Dunmere_GenDisplayDelegate<float, kDunmereAaxTexts.amount_decimals, 0> AmountDisplay;
// Frequency switches (their texts take no decimals).
typedef Dunmere_FreqDisplayDelegate<float, 2, 0> FrequencyDisplay;

// The context field of parameters 0-7 follows the model's order.
AAX_CFieldIndex field_of(DunmereParam param) {
    // For example, parameter 3 maps to field 1 + 3 = 4, which the static_assert in Dunmere_Alg.h
    // ties to eAlgFieldID_MidFreq.
    return static_cast<AAX_CFieldIndex>(eAlgFieldID_LFPeak + static_cast<AAX_CFieldIndex>(param));
}

// A two-state parameter: the off text comes first, then the on text. Its default is the binding's
// start value, and the final true makes it automatable.
AAX_IParameter* make_switch(int param, const char* off, const char* on) {
    const DunmereParamNames& names = kDunmereParams[param].names;
    AAX_CParameter<float>* parameter =
        new AAX_CParameter<float>(names.aax_id, AAX_CString(names.aax_name), kDunmereAaxBinding.start[param],
                                  AAX_CBinaryTaperDelegate<float>(), AAX_CBinaryDisplayDelegate<float>(off, on), true);
    // Two steps and the discrete type make the host treat it as a switch, not a fader.
    parameter->SetNumberOfSteps(2);
    parameter->SetType(AAX_eParameterType_Discrete);
    return parameter;
}

// A band parameter: linear 0..1 with no rounding, shown through the given display delegate, with
// its default taken from the binding.
template <typename Display> AAX_IParameter* make_band(int param, const Display& display) {
    const DunmereParamNames& names = kDunmereParams[param].names;
    AAX_CParameter<float>* parameter =
        new AAX_CParameter<float>(names.aax_id, AAX_CString(names.aax_name), kDunmereAaxBinding.start[param],
                                  NormalizedTaper(0.0f, 1.0f), display, true);
    parameter->SetType(AAX_eParameterType_Continuous);
    return parameter;
}

} // namespace

AAX_CEffectParameters* AAX_CALLBACK Dunmere_Parameters::Create() {
    return new Dunmere_Parameters();
}

AAX_Result Dunmere_Parameters::EffectInit() {
    const DunmereValueTexts& texts = kDunmereAaxTexts;
    // The bypass is on by default only when the binding's host-switch start value is above 0.5.
    AAX_CParameter<bool>* bypass = new AAX_CParameter<bool>(
        DunmereID_MasterBypass, AAX_CString(kDunmereHostSwitchNames.aax_name),
        kDunmereAaxBinding.start[kDunmereInputHostSwitch] > 0.5f, AAX_CBinaryTaperDelegate<bool>(),
        AAX_CBinaryDisplayDelegate<bool>(texts.host_off, texts.host_on), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    mParameterManager.AddParameter(bypass);
    // The switches, then the bands, each in the model's order; a row without
    // an AAX identifier (the UI size) is no AAX parameter.
    for (int param = 0; param < kDunmereParamCount; ++param) {
        // Both loops walk every row but skip those without an AAX identifier. Each loop adds only
        // its own kinds, so the host sees the switches ahead of the bands.
        if (!kDunmereParams[param].names.aax_id) continue;
        switch (kDunmereParams[param].kind) {
        case kDunmereKindEffect:
            mParameterManager.AddParameter(make_switch(param, texts.effect_out, texts.effect_in));
            break;
        case kDunmereKindPower:
            mParameterManager.AddParameter(make_switch(param, texts.power_off, texts.power_on));
            break;
        default: break;
        }
    }
    for (int param = 0; param < kDunmereParamCount; ++param) {
        if (!kDunmereParams[param].names.aax_id) continue;
        switch (kDunmereParams[param].kind) {
        case kDunmereKindAmount: mParameterManager.AddParameter(make_band(param, AmountDisplay())); break;
        case kDunmereKindFrequency: mParameterManager.AddParameter(make_band(param, FrequencyDisplay(param))); break;
        default: break;
        }
    }

    // Packets in context order: the master bypass, then parameters 0-7.
    mPacketDispatcher.RegisterPacket(DunmereID_MasterBypass, eAlgFieldID_MasterBypass);
    // Only rows 0 to kDunmereProgramParams - 1 get packets; field_of places each one after the
    // bypass field.
    for (int param = 0; param < kDunmereProgramParams; ++param)
        mPacketDispatcher.RegisterPacket(kDunmereParams[param].names.aax_id,
                                         field_of(static_cast<DunmereParam>(param)));
    return 0;
}

AAX_Result Dunmere_Parameters::ResetFieldData(AAX_CFieldIndex inFieldIndex, void* outData, uint32_t inDataSize) const {
    // Every field other than the private block gets the base class's reset.
    if (inFieldIndex != eAlgFieldID_PrivateData)
        return AAX_CEffectParameters::ResetFieldData(inFieldIndex, outData, inDataSize);
    // The size must equal the described block size exactly; a mismatch builds nothing.
    if (!outData || inDataSize != cDunmere_EngineBlockSize) return cDunmere_ResetFieldData_BadBlock;
    // The object only: the init callback's vq_delegate_ctor sets the engine up.
    new (Dunmere_EnginePlace(outData)) CLFx();
    return 0;
}
