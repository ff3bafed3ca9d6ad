// The algorithm context the host fills for each instance, and the callbacks
// that run the CLFx engine on it.
#pragma once

#include "AAX.h"

// Every field is a pointer set by the host; the order fixes the field indexes.
struct SDunmere_Alg_Context {
    int32_t* mMasterBypassP; // non-zero while the host bypasses the effect
    float* mLFPeakP;         // normalised 0..1
    float* mLFFreqP;
    float* mMidDipP;
    float* mMidFreqP;
    float* mHFPeakP;
    float* mHFFreqP;
    float* mEQInP;          // 1 = EQ in
    float* mPowerP;         // 1 = on
    float* mSampleRateP;    // Hz
    void* mEngineBlockP;    // the engine's block (Dunmere_EngineBlock.h), owned by the host
    float* const* mInputPP; // one channel (mono) or two (stereo)
    float* const* mOutputPP;
    int32_t* mBufferLengthP; // frames in this call
    float* const* mMetersPP; // input and output meter; never written
};

enum EDunmere_AlgFieldIndices : AAX_CFieldIndex {
    eAlgFieldID_MasterBypass = AAX_FIELD_INDEX(SDunmere_Alg_Context, mMasterBypassP),
    eAlgFieldID_LFPeak = AAX_FIELD_INDEX(SDunmere_Alg_Context, mLFPeakP),
    eAlgFieldID_LFFreq = AAX_FIELD_INDEX(SDunmere_Alg_Context, mLFFreqP),
    eAlgFieldID_MidDip = AAX_FIELD_INDEX(SDunmere_Alg_Context, mMidDipP),
    eAlgFieldID_MidFreq = AAX_FIELD_INDEX(SDunmere_Alg_Context, mMidFreqP),
    eAlgFieldID_HFPeak = AAX_FIELD_INDEX(SDunmere_Alg_Context, mHFPeakP),
    eAlgFieldID_HFFreq = AAX_FIELD_INDEX(SDunmere_Alg_Context, mHFFreqP),
    eAlgFieldID_EQIn = AAX_FIELD_INDEX(SDunmere_Alg_Context, mEQInP),
    eAlgFieldID_Power = AAX_FIELD_INDEX(SDunmere_Alg_Context, mPowerP),
    eAlgFieldID_SampleRate = AAX_FIELD_INDEX(SDunmere_Alg_Context, mSampleRateP),
    eAlgFieldID_PrivateData = AAX_FIELD_INDEX(SDunmere_Alg_Context, mEngineBlockP),
    eAlgFieldID_AudioIn = AAX_FIELD_INDEX(SDunmere_Alg_Context, mInputPP),
    eAlgFieldID_AudioOut = AAX_FIELD_INDEX(SDunmere_Alg_Context, mOutputPP),
    eAlgFieldID_BufferLength = AAX_FIELD_INDEX(SDunmere_Alg_Context, mBufferLengthP),
    eAlgFieldID_Meters = AAX_FIELD_INDEX(SDunmere_Alg_Context, mMetersPP)
};

static_assert(eAlgFieldID_Power == 8 && eAlgFieldID_PrivateData == 10 && eAlgFieldID_Meters == 14,
              "the description's field indexes follow the context layout");
// Fields 1-8 hold parameters 0-7 in the model's order (EQIn is the effect switch).
static_assert(eAlgFieldID_MidFreq == eAlgFieldID_LFPeak + 3 && eAlgFieldID_EQIn == eAlgFieldID_LFPeak + 6 &&
                  eAlgFieldID_Power == eAlgFieldID_LFPeak + 7,
              "the context's parameter fields follow the model's parameter order");

int32_t AAX_CALLBACK Dunmere_AlgorithmInitFunction(const SDunmere_Alg_Context* inInstanceContextPtr,
                                                   AAX_EComponentInstanceInitAction inAction);
void AAX_CALLBACK Dunmere_AlgorithmProcessFunctionM(SDunmere_Alg_Context* const inInstancesBegin[],
                                                    const void* inInstancesEnd);
void AAX_CALLBACK Dunmere_AlgorithmProcessFunctionS(SDunmere_Alg_Context* const inInstancesBegin[],
                                                    const void* inInstancesEnd);
