/*
 * The VST3 audio processor owns the engine driver and a mirror of every engine input, which
 * getState reads and every value path updates. setState posts values into the driver;
 * apply_posted_values hands them to the engine and copies each into the mirror. Deactivation,
 * stopping and setup apply pending posts before clearing or re-initialising the engine, so no
 * posted value is lost across them. process applies posts, then the block's queued changes, then
 * runs audio directly on a stereo pair or through per-sample staging of up to 64 channels.
 */
#include "vst3/CPlug.h"

#include "model/dunmere_sample_rate.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "vst3/CPlugIDs.h"
#include "vst3/CPlugState.h"

namespace Steinberg {
namespace Vst {

namespace {
constexpr int32 kMaxChannels = 64;
} // namespace

// The engine starts at 48 kHz until setupProcessing brings a different usable rate, and getState
// reports the binding's start values before anything changes.
CPlug::CPlug() : driver(kDunmereVst3Binding, 48000.0f), engine_sample_rate(48000.0f) {
    setControllerClass(CPlugControllerUID);
    for (int i = 0; i < kDunmereInputCount; ++i)
        mirror[i].store(kDunmereVst3Binding.start[i], std::memory_order_relaxed);
}

CPlug::~CPlug() = default;

FUnknown* CPlug::createInstance(void*) {
    // Out of memory gives the host null, never an exception.
    try {
        // Casting through IAudioProcessor names which FUnknown base the host receives.
        return static_cast<IAudioProcessor*>(new CPlug());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

tresult CPlug::receiveText(const char8* text) {
    std::fprintf(stderr, "[Dunmere-VST3] received: %s\n", text != nullptr ? text : "");
    return kResultOk;
}

tresult PLUGIN_API CPlug::initialize(FUnknown* context) {
    const tresult result = AudioEffect::initialize(context);
    if (result != kResultOk) return result;
    // Adding buses can allocate; a failed allocation becomes kOutOfMemory instead of an exception
    // leaving through the host's call.
    try {
        addAudioInput(u"Stereo In", SpeakerArr::kStereo);
        addAudioOutput(u"Stereo Out", SpeakerArr::kStereo);
        addEventInput(u"Event In", 1);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    return kResultOk;
}

tresult PLUGIN_API CPlug::terminate() {
    return AudioEffect::terminate();
}

tresult PLUGIN_API CPlug::notify(IMessage* message) {
    if (message == nullptr) return kInvalidArgument;
    const char8* id = message->getMessageID();
    // A BinaryMessage whose MyData attribute reads is accepted with its bytes ignored; any other
    // message, or one without that attribute, goes to the base.
    if (id != nullptr && std::strcmp(id, "BinaryMessage") == 0) {
        if (IAttributeList* attributes = message->getAttributes()) {
            const void* data = nullptr;
            uint32 size = 0;
            if (attributes->getBinary("MyData", data, size) == kResultOk) return kResultOk;
        }
    }
    return AudioEffect::notify(message);
}

tresult PLUGIN_API CPlug::setActive(TBool state) {
    sendTextMessage(state ? "[Dunmere-VST3] setActive (true)" : "[Dunmere-VST3] setActive (false)");
    // The host runs no block while it (de)activates: the engine is ours here.
    if (!state) {
        // Posts are applied before the clear, so the cleared engine and the mirror both hold the
        // latest values.
        apply_posted_values();
        driver.clear();
    }
    return AudioEffect::setActive(state);
}

tresult PLUGIN_API CPlug::setProcessing(TBool state) {
    // Stopping processing does the same as deactivation: pending posts first, then the clear.
    if (!state) {
        apply_posted_values();
        driver.clear();
    }
    return AudioEffect::setProcessing(state);
}

tresult PLUGIN_API CPlug::setupProcessing(ProcessSetup& setup) {
    const float rate = static_cast<float>(setup.sampleRate);
    // A rate the engine cannot design for keeps the previous one.
    if (dunmere_sample_rate_usable(rate) && rate != engine_sample_rate) {
        engine_sample_rate = rate;
        // Values the host set before the new rate are in place when it applies.
        apply_posted_values();
        driver.reinit(rate);
    }
    return AudioEffect::setupProcessing(setup);
}

void CPlug::apply_value(DunmereEngineInput input, float v) {
    // Used for the block's queued changes: the mirror and the engine change at once, with no post.
    mirror[input].store(v, std::memory_order_relaxed);
    driver.apply_value(input, v);
}

void CPlug::apply_posted_values() {
    driver.apply_posted(
        [this](DunmereEngineInput input, float v) { mirror[input].store(v, std::memory_order_relaxed); });
}

tresult PLUGIN_API CPlug::setState(IBStream* stream) {
    CPlugState state;
    // A stream that fails to read changes nothing and answers kResultFalse.
    if (!read_cplug_state(stream, state)) return kResultFalse;
    // getState answers with the new values at once; the engine takes them
    // from the driver, in this order.
    auto post = [this](DunmereEngineInput input, float value) {
        const float v = dunmere_clamp_unit(value);
        mirror[input].store(v, std::memory_order_relaxed);
        driver.post_value(input, v);
    };
    for_each_state_value(state, post);
    return kResultOk;
}

tresult PLUGIN_API CPlug::getState(IBStream* stream) {
    float values[kStateFieldCount];
    // Fields are gathered in state order through kStateFieldInput from the mirror alone, so
    // getState never touches the engine or the driver.
    for (int i = 0; i < kStateFieldCount; ++i) values[i] = mirror[kStateFieldInput[i]].load(std::memory_order_relaxed);
    write_cplug_state(stream, values);
    return kResultOk;
}

tresult PLUGIN_API CPlug::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                             int32 numOuts) {
    // Exactly one input and one output bus are accepted.
    if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr) return kResultFalse;
    Bus* input = getBus(kAudio, kInput, 0);
    const int32 ins = SpeakerArr::getChannelCount(inputs[0]);
    const int32 outs = SpeakerArr::getChannelCount(outputs[0]);
    if (input == nullptr) return kResultFalse;
    if (ins == 1 && outs == 1) {
        // An unchanged mono arrangement keeps the existing buses; a new one rebuilds both, the
        // output taking the input's arrangement.
        if (input->getArrangement() == inputs[0]) return kResultOk;
        removeAudioBusses();
        addAudioInput(u"Mono In", inputs[0]);
        addAudioOutput(u"Mono Out", inputs[0]);
        return kResultOk;
    }
    if (ins == 2 && outs == 2) {
        removeAudioBusses();
        addAudioInput(u"Stereo In", inputs[0]);
        addAudioOutput(u"Stereo Out", outputs[0]);
        return kResultOk;
    }
    // A refused layout still leaves stereo buses: they are rebuilt as stereo unless the input
    // already has two channels.
    if (SpeakerArr::getChannelCount(input->getArrangement()) != 2) {
        removeAudioBusses();
        addAudioInput(u"Stereo In", SpeakerArr::kStereo);
        addAudioOutput(u"Stereo Out", SpeakerArr::kStereo);
    }
    return kResultFalse;
}

void CPlug::apply_parameter_changes(IParameterChanges* changes) {
    const int32 queues = changes->getParameterCount();
    for (int32 i = 0; i < queues; ++i) {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (queue == nullptr) continue;
        const int32 points = queue->getPointCount();
        const ParamID id = queue->getParameterId();
        const int input = cplug_engine_input(id);
        if (input < 0 || points <= 0) continue; // the preset (8) is the controller's
        int32 offset = 0;
        ParamValue value = 0.0;
        // Only the last point counts, so a ramp lands on its final value for the whole block:
        // points 0.2 at offset 0 and 0.8 at offset 255 apply 0.8.
        if (queue->getPoint(points - 1, offset, value) != kResultOk) continue;
        apply_value(static_cast<DunmereEngineInput>(input), dunmere_clamp_unit(value));
    }
}

tresult PLUGIN_API CPlug::process(ProcessData& data) {
    // Posts go first and queued changes after, so a queued change wins over a post for the same
    // input within one block.
    apply_posted_values();
    if (data.inputParameterChanges != nullptr) apply_parameter_changes(data.inputParameterChanges);
    // With no buses or buffers the values still change but no audio is written.
    if (data.numInputs == 0 || data.numOutputs == 0 || data.inputs == nullptr || data.outputs == nullptr)
        return kResultOk;
    process_audio(data);
    // Only the first output bus is marked as not silent.
    data.outputs[0].silenceFlags = 0;
    return kResultOk;
}

void CPlug::process_audio(ProcessData& data) {
    const AudioBusBuffers& inBus = data.inputs[0];
    const AudioBusBuffers& outBus = data.outputs[0];
    Sample32* inPtr[kMaxChannels];
    Sample32* outPtr[kMaxChannels];
    // A bus without channel pointers counts as zero channels, and the counts are clamped to 0..64
    // to fit the pointer arrays.
    int32 ins = inBus.channelBuffers32 != nullptr ? inBus.numChannels : 0;
    int32 outs = outBus.channelBuffers32 != nullptr ? outBus.numChannels : 0;
    ins = ins < 0 ? 0 : ins > kMaxChannels ? kMaxChannels : ins;
    outs = outs < 0 ? 0 : outs > kMaxChannels ? kMaxChannels : outs;
    for (int32 c = 0; c < ins; ++c) inPtr[c] = inBus.channelBuffers32[c];
    for (int32 c = 0; c < outs; ++c) outPtr[c] = outBus.channelBuffers32[c];

    // The common case, stereo in and out with every buffer present, runs
    // without the per-channel staging below (same engine calls, same result).
    if (ins == 2 && outs == 2 && inPtr[0] && inPtr[1] && outPtr[0] && outPtr[1]) {
        driver.run_stereo(inPtr[0], inPtr[1], outPtr[0], outPtr[1], data.numSamples);
        return;
    }

    // Two slots more than the channels so the engine's stereo pair always exists.
    float in[kMaxChannels + 2] = {};
    float out[kMaxChannels + 2] = {};
    CLFx& engine = driver.engine();
    driver.run(data.numSamples, [&](int32 f) {
        // Channels past the input count stay 0, and a missing input buffer keeps its previous
        // frame's sample in its slot.
        for (int32 c = 0; c < ins; ++c)
            if (inPtr[c] != nullptr) in[c] = inPtr[c][f];
        // Each output starts as its input, so channels past the first two pass through while the
        // engine writes out[0] and out[1]; with mono in and out, in[1] stays 0 and only out[0] is
        // written back.
        for (int32 c = 0; c < outs; ++c) out[c] = in[c];
        engine.vq_prc(in[0], in[1], &out[0], &out[1]);
        for (int32 c = 0; c < outs; ++c)
            if (outPtr[c] != nullptr) outPtr[c][f] = out[c];
    });
}

} // namespace Vst
} // namespace Steinberg
