/*
 * Adds the audio-processor side of a component. Bus arrangements are accepted only when their
 * counts match the audio buses already added. Only 32-bit samples are accepted, and a setup that
 * passes that check is stored whole for getProcessSetup. Processing, latency and tail have neutral
 * defaults for a derived class to override.
 */
#include "sdk/vst3/audioeffect.h"

namespace Steinberg {
namespace Vst {

// These defaults hold until setupProcessing accepts a setup from the host.
AudioEffect::AudioEffect() {
    processSetup.processMode = kRealtime;
    processSetup.symbolicSampleSize = kSample32;
    processSetup.maxSamplesPerBlock = 1024;
    processSetup.sampleRate = 44100.0;
}

tresult PLUGIN_API AudioEffect::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    // IAudioProcessor is answered here, and every other interface is left to Component.
    if (answer<IAudioProcessor>(iid, this, obj)) return kResultOk;
    return Component::queryInterface(iid, obj);
}

tresult PLUGIN_API AudioEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                   SpeakerArrangement* outputs, int32 numOuts) {
    // Counts are checked before pointers. For example, with one input bus, an offer of two inputs
    // returns kResultFalse and changes nothing.
    if (numIns != getBusCount(kAudio, kInput) || numOuts != getBusCount(kAudio, kOutput)) return kResultFalse;
    if ((numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr)) return kInvalidArgument;
    for (int32 i = 0; i < numIns; ++i) getBus(kAudio, kInput, i)->setArrangement(inputs[i]);
    for (int32 i = 0; i < numOuts; ++i) getBus(kAudio, kOutput, i)->setArrangement(outputs[i]);
    return kResultTrue;
}

tresult PLUGIN_API AudioEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) {
    Bus* bus = getBus(kAudio, dir, index);
    if (bus == nullptr) return kInvalidArgument;
    arr = bus->getArrangement();
    return kResultTrue;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize(int32 symbolicSampleSize) {
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API AudioEffect::getLatencySamples() {
    return 0;
}

tresult PLUGIN_API AudioEffect::setupProcessing(ProcessSetup& setup) {
    // A 64-bit setup is refused and leaves the stored setup as it was.
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue) return kResultFalse;
    processSetup = setup;
    return kResultOk;
}

tresult PLUGIN_API AudioEffect::setProcessing(TBool) {
    return kResultOk;
}
tresult PLUGIN_API AudioEffect::process(ProcessData&) {
    return kResultOk;
}
uint32 PLUGIN_API AudioEffect::getTailSamples() {
    return kNoTail;
}

} // namespace Vst
} // namespace Steinberg
