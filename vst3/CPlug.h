// The VST3 audio processor: one CLFx engine driven from the host's parameter
// queues in blocks of at most 64 frames, saved as the 36-byte CPlugState.
#pragma once

#include <atomic>

#include "sdk/vst3/audioeffect.h"

class CLFx;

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
    // Mirror slots: the six band values, then the switches and the host bypass.
    enum Slot { kSlotBypass = 6, kSlotPower = 7, kSlotHostBypass = 8, kSlotCount = 9 };

    void init_audio_engine(float rate);
    void apply_parameter_changes(IParameterChanges* changes);
    // Sets the mirror and the engine; only where engine calls may run.
    void apply_value(int slot, float value);
    void apply_eq_in_rule();
    // setState hands its values over; they reach the engine here, at the
    // start of the next block (or before the engine is re-initialised).
    void post_value(int slot, float value);
    void apply_posted_values();
    void process_audio(ProcessData& data);

    CLFx* engine;
    float engine_sample_rate;
    // The last normalised value of each parameter (what getState writes).
    std::atomic<float> mirror[kSlotCount];
    std::atomic<float> posted[kSlotCount];
    std::atomic<uint32> posted_slots{0};
};

} // namespace Vst
} // namespace Steinberg
