// Init and process callbacks: they drive the CLFx engine that lives in the
// host's private block from the packet values in the context.
#include <cstdio>

#include "Dunmere_Alg.h"
#include "Dunmere_EngineBlock.h"
#include "model/dunmere_engine_driver.h"

namespace {

// The context's values by engine input; the master bypass is the host's switch.
DunmereEngineValues values_of(const SDunmere_Alg_Context& context) {
    const float* const fields[kDunmereProgramParams] = {context.mLFPeakP,  context.mLFFreqP, context.mMidDipP,
                                                        context.mMidFreqP, context.mHFPeakP, context.mHFFreqP,
                                                        context.mEQInP,    context.mPowerP};
    DunmereEngineValues values;
    // Host packets are not trusted to stay within 0..1; NaN counts as 0.
    for (int i = 0; i < kDunmereProgramParams; ++i) values.value[i] = dunmere_clamp_unit(*fields[i]);
    values.value[kDunmereInputHostSwitch] = *context.mMasterBypassP != 0 ? 1.0f : 0.0f;
    return values;
}

template <int Channels>
void process_instances(SDunmere_Alg_Context* const inInstancesBegin[], const void* inInstancesEnd) {
    for (SDunmere_Alg_Context* const* instance = inInstancesBegin; static_cast<const void*>(instance) < inInstancesEnd;
         ++instance) {
        const SDunmere_Alg_Context& context = **instance;
        CLFx& engine = Dunmere_EngineIn(context.mEngineBlockP);
        dunmere_engine_set_all(engine, kDunmereAaxBinding, values_of(context));

        const int32_t frames = *context.mBufferLengthP;
        if (frames <= 0) continue;
        const bool bypassed = *context.mMasterBypassP != 0;
        const float* in0 = context.mInputPP[0];
        const float* in1 = Channels == 2 ? context.mInputPP[1] : nullptr;
        float* out0 = context.mOutputPP[0];
        float* out1 = Channels == 2 ? context.mOutputPP[1] : nullptr;

        if (Channels == 2 && !bypassed) {
            dunmere_engine_run_stereo(engine, in0, in1, out0, out1, frames);
            continue;
        }
        dunmere_engine_run(engine, frames, [&](int32_t k) {
            // Read both inputs first: the host may process in place.
            const float left = in0[k];
            const float right = Channels == 2 ? in1[k] : 0.0f;
            float out_left = 0.0f, out_right = 0.0f;
            engine.vq_prc(left, right, &out_left, &out_right);
            // Under the host's bypass the engine keeps running (its filters fade
            // out) while the outputs carry the inputs unchanged.
            out0[k] = bypassed ? left : out_left;
            if (Channels == 2) out1[k] = bypassed ? right : out_right;
        });
    }
}

} // namespace

int32_t AAX_CALLBACK Dunmere_AlgorithmInitFunction(const SDunmere_Alg_Context* inInstanceContextPtr,
                                                   AAX_EComponentInstanceInitAction inAction) {
    const SDunmere_Alg_Context& context = *inInstanceContextPtr;
    if (inAction == AAX_eComponentInstanceInitAction_RemovingInstance) {
        Dunmere_EngineIn(context.mEngineBlockP).vq_delegate_dctor();
        return 0;
    }
    if (inAction != AAX_eComponentInstanceInitAction_AddingNewInstance) return 0;

    const float sample_rate = *context.mSampleRateP;
#ifndef _WIN32
    std::printf("** INFO: Dunmere Init with srate %f\n", static_cast<double>(sample_rate));
    std::fflush(stdout);
#endif
    CLFx& engine = Dunmere_EngineIn(context.mEngineBlockP);
    engine.vq_delegate_ctor();
    dunmere_engine_set_up(engine, kDunmereAaxBinding, sample_rate, values_of(context));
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
