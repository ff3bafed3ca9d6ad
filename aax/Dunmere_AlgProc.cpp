// Init and process callbacks: they drive the CLFx engine that lives in the
// host's private block from the packet values in the context.
#include <cstdio>

#include "Dunmere_Alg.h"
#include "eq/CLFx.h"

namespace {

// Host packets are not trusted to stay within 0..1; NaN counts as 0.
float clamp_normalized(float value) {
    if (!(value >= 0.0f)) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

float value_of(const float* field) {
    return clamp_normalized(*field);
}

bool eq_in_of(const SDunmere_Alg_Context& context) {
    return *context.mMasterBypassP == 0 && value_of(context.mEQInP) >= 0.5f;
}

bool power_of(const SDunmere_Alg_Context& context) {
    return value_of(context.mPowerP) > 0.5f;
}

void apply_context(CLFx& engine, const SDunmere_Alg_Context& context) {
    engine.vqs_lf_peak(10.0f * value_of(context.mLFPeakP));
    engine.vqs_lf_freq(CLFx::vq_convert_switch_value(5, value_of(context.mLFFreqP)));
    engine.vqs_mid_dip(10.0f * value_of(context.mMidDipP));
    engine.vqs_mid_freq(CLFx::vq_convert_switch_value(11, value_of(context.mMidFreqP)));
    engine.vqs_hf_peak(10.0f * value_of(context.mHFPeakP));
    engine.vqs_hf_freq(CLFx::vq_convert_switch_value(5, value_of(context.mHFFreqP)));
    engine.vqs_power_on_value(power_of(context));
    engine.vqs_eq_in_value(eq_in_of(context));
}

template <int Channels>
void process_instances(SDunmere_Alg_Context* const inInstancesBegin[], const void* inInstancesEnd) {
    for (SDunmere_Alg_Context* const* instance = inInstancesBegin; static_cast<const void*>(instance) < inInstancesEnd;
         ++instance) {
        const SDunmere_Alg_Context& context = **instance;
        CLFx& engine = *context.mEngineP;
        apply_context(engine, context);

        const int32_t frames = *context.mBufferLengthP;
        if (frames <= 0) continue;
        const bool bypassed = *context.mMasterBypassP != 0;
        const float* in0 = context.mInputPP[0];
        const float* in1 = Channels == 2 ? context.mInputPP[1] : nullptr;
        float* out0 = context.mOutputPP[0];
        float* out1 = Channels == 2 ? context.mOutputPP[1] : nullptr;

        for (int32_t start = 0; start < frames; start += cDunmere_MaxChunkFrames) {
            const int32_t chunk = frames - start < cDunmere_MaxChunkFrames ? frames - start : cDunmere_MaxChunkFrames;
            engine.vq_recalc(chunk);
            for (int32_t k = start; k < start + chunk; ++k) {
                // Read both inputs first: the host may process in place.
                const float left = in0[k];
                const float right = Channels == 2 ? in1[k] : 0.0f;
                float out_left = 0.0f, out_right = 0.0f;
                engine.vq_prc(left, right, &out_left, &out_right);
                // Under the host's bypass the engine keeps running (its filters fade
                // out) while the outputs carry the inputs unchanged.
                out0[k] = bypassed ? left : out_left;
                if (Channels == 2) out1[k] = bypassed ? right : out_right;
            }
        }
    }
}

} // namespace

int32_t AAX_CALLBACK Dunmere_AlgorithmInitFunction(const SDunmere_Alg_Context* inInstanceContextPtr,
                                                   AAX_EComponentInstanceInitAction inAction) {
    const SDunmere_Alg_Context& context = *inInstanceContextPtr;
    if (inAction == AAX_eComponentInstanceInitAction_RemovingInstance) {
        context.mEngineP->vq_delegate_dctor();
        return 0;
    }
    if (inAction != AAX_eComponentInstanceInitAction_AddingNewInstance) return 0;

    const float sample_rate = *context.mSampleRateP;
#ifndef _WIN32
    std::printf("** INFO: Dunmere Init with srate %f\n", static_cast<double>(sample_rate));
    std::fflush(stdout);
#endif
    CLFx& engine = *context.mEngineP;
    engine.vq_delegate_ctor();
    engine.vq_srate(sample_rate);
    engine.vqs_power_on_value(power_of(context));
    engine.vqs_lf_peak(10.0f * value_of(context.mLFPeakP));
    engine.vqs_mid_dip(10.0f * value_of(context.mMidDipP));
    engine.vqs_hf_peak(10.0f * value_of(context.mHFPeakP));
    engine.vqs_lf_freq(CLFx::vq_convert_switch_value(5, value_of(context.mLFFreqP)));
    engine.vqs_hf_freq(CLFx::vq_convert_switch_value(5, value_of(context.mHFFreqP)));
    engine.vqs_mid_freq(CLFx::vq_convert_switch_value(11, value_of(context.mMidFreqP)));
    engine.vqs_eq_in_value(eq_in_of(context));
    engine.vq_init();
    return 0;
}

void AAX_CALLBACK Dunmere_AlgorithmProcessFunctionM(SDunmere_Alg_Context* const inInstancesBegin[],
                                                    const void* inInstancesEnd) {
    process_instances<1>(inInstancesBegin, inInstancesEnd);
}

void AAX_CALLBACK Dunmere_AlgorithmProcessFunctionS(SDunmere_Alg_Context* const inInstancesBegin[],
                                                    const void* inInstancesEnd) {
    process_instances<2>(inInstancesBegin, inInstancesEnd);
}
