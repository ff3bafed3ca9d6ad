// The VST3 audio processor: one EQ engine, through the engine driver, set
// from the host's parameter queues and run in blocks of at most 64 frames;
// saved as the 36-byte CPlugState.
#pragma once

#include <atomic>

#include "model/dunmere_engine_driver.h"
#include "sdk/vst3/audioeffect.h"

namespace Steinberg {
namespace Vst {

class CPlug : public AudioEffect {
public:
    CPlug();
    ~CPlug() override;

    // The factory's create function: the IAudioProcessor side, or null.
    static FUnknown* createInstance(void* context);

    tresult receiveText(const char8* text) override;
    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;
    tresult PLUGIN_API notify(IMessage* message) override;
    tresult PLUGIN_API setActive(TBool state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) override;
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
    tresult PLUGIN_API setProcessing(TBool state) override;
    tresult PLUGIN_API process(ProcessData& data) override;

private:
    void apply_parameter_changes(IParameterChanges* changes);
    // Sets the mirror and the engine; only where engine calls may run.
    void apply_value(DunmereEngineInput input, float value);
    // setState hands its values to the driver; they reach the engine at the
    // start of the next block, or before the engine is re-initialised or
    // cleared, whichever comes first.
    void apply_posted_values();
    void process_audio(ProcessData& data);

    DunmereEngineDriver driver;
    float engine_sample_rate;
    // The last normalised value of each engine input (what getState writes).
    std::atomic<float> mirror[kDunmereInputCount];
};

} // namespace Vst
} // namespace Steinberg
