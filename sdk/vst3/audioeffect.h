// A component that processes audio: arrangements, set-up and processing.
#pragma once

#include "sdk/vst3/component.h"
#include "sdk/vst3/ivstaudioprocessor.h"

namespace Steinberg {
namespace Vst {

// Adds IAudioProcessor on top of Component's buses and host connection.
class AudioEffect : public Component, public IAudioProcessor {
public:
    AudioEffect();

    // This macro is repeated in each class of the hierarchy that declares queryInterface.
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) override;
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
    // Only 32-bit samples.
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 PLUGIN_API getLatencySamples() override;
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
    tresult PLUGIN_API setProcessing(TBool state) override;
    tresult PLUGIN_API process(ProcessData& data) override;
    uint32 PLUGIN_API getTailSamples() override;

    // The returned reference sees each setup that setupProcessing later accepts.
    const ProcessSetup& getProcessSetup() const { return processSetup; }

private:
    // Starts with the constructor's defaults and is replaced whole on each accepted setup.
    ProcessSetup processSetup{};
};

} // namespace Vst
} // namespace Steinberg
