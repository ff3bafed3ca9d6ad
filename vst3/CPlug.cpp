#include "vst3/CPlug.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "eq/CLFx.h"
#include "vst3/CPlugIDs.h"
#include "vst3/CPlugState.h"

namespace Steinberg {
namespace Vst {

namespace {

constexpr int32 kBlockFrames = 64;
constexpr int32 kMaxChannels = 64;

// Host values outside 0..1 (or NaN) never reach the engine.
float clamp_normalized(double value) {
    if (!(value >= 0.0)) return 0.0f;
    return value > 1.0 ? 1.0f : static_cast<float>(value);
}

// The mirror slot of a parameter id; -1 for ids the processor ignores.
int slot_of(ParamID id) {
    if (id <= kParamPower) return static_cast<int>(id);
    if (id == kParamHostBypass) return 8;
    return -1;
}

} // namespace

CPlug::CPlug() : engine(nullptr), engine_sample_rate(48000.0f) {
    setControllerClass(CPlugControllerUID);
    engine = new CLFx();
    init_audio_engine(48000.0f);
    for (int i = 0; i < kSlotCount; ++i) {
        mirror[i].store(0.0f, std::memory_order_relaxed);
        posted[i].store(0.0f, std::memory_order_relaxed);
    }
    mirror[kSlotBypass].store(1.0f, std::memory_order_relaxed);
    mirror[kSlotPower].store(1.0f, std::memory_order_relaxed);
}

CPlug::~CPlug() {
    delete engine;
}

FUnknown* CPlug::createInstance(void*) {
    // Out of memory gives the host null, never an exception.
    try {
        return static_cast<IAudioProcessor*>(new CPlug());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CPlug::init_audio_engine(float rate) {
    engine->vq_srate(rate);
    engine->vqs_eq_in_value(true);
    engine->vqs_power_on_value(true);
    engine->vqs_lf_peak(0);
    engine->vqs_mid_dip(0);
    engine->vqs_hf_peak(0);
    engine->vqs_lf_freq(0);
    engine->vqs_hf_freq(0);
    engine->vqs_mid_freq(0);
    engine->vq_init();
}

tresult CPlug::receiveText(const char8* text) {
    std::fprintf(stderr, "[Dunmere-VST3] received: %s\n", text != nullptr ? text : "");
    return kResultOk;
}

tresult PLUGIN_API CPlug::initialize(FUnknown* context) {
    const tresult result = AudioEffect::initialize(context);
    if (result != kResultOk) return result;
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
    if (!state) {
        apply_posted_values();
        engine->vq_clear();
    }
    return AudioEffect::setActive(state);
}

tresult PLUGIN_API CPlug::setProcessing(TBool state) {
    if (!state) {
        apply_posted_values();
        engine->vq_clear();
    }
    return AudioEffect::setProcessing(state);
}

tresult PLUGIN_API CPlug::setupProcessing(ProcessSetup& setup) {
    const float rate = static_cast<float>(setup.sampleRate);
    if (!(rate == engine_sample_rate)) {
        engine_sample_rate = rate;
        apply_posted_values();
        engine->vq_srate(rate);
        engine->vq_init();
    }
    return AudioEffect::setupProcessing(setup);
}

void CPlug::apply_eq_in_rule() {
    const float bypass = mirror[kSlotBypass].load(std::memory_order_relaxed);
    const float host_bypass = mirror[kSlotHostBypass].load(std::memory_order_relaxed);
    engine->vqs_eq_in_value(bypass * (1.0f - host_bypass) > 0.5f);
}

void CPlug::apply_value(int slot, float v) {
    mirror[slot].store(v, std::memory_order_relaxed);
    switch (slot) {
    case kParamLFPeak: engine->vqs_lf_peak(10.0f * v); break;
    case kParamLFFreq: engine->vqs_lf_freq(CLFx::vq_convert_switch_value(5, v)); break;
    case kParamMidDip: engine->vqs_mid_dip(10.0f * v); break;
    case kParamMidFreq: engine->vqs_mid_freq(CLFx::vq_convert_switch_value(11, v)); break;
    case kParamHFPeak: engine->vqs_hf_peak(10.0f * v); break;
    case kParamHFFreq: engine->vqs_hf_freq(CLFx::vq_convert_switch_value(5, v)); break;
    case kSlotPower: engine->vqs_power_on_value(v > 0.5f); break;
    case kSlotBypass:
    case kSlotHostBypass: apply_eq_in_rule(); break;
    default: break;
    }
}

void CPlug::post_value(int slot, float v) {
    mirror[slot].store(v, std::memory_order_relaxed);
    posted[slot].store(v, std::memory_order_relaxed);
    posted_slots.fetch_or(1u << slot, std::memory_order_release);
}

void CPlug::apply_posted_values() {
    const uint32 slots = posted_slots.exchange(0, std::memory_order_acquire);
    if (slots == 0) return;
    // The order setState gives them: host bypass, the bands, power, bypass.
    static const int kOrder[kSlotCount] = {kSlotHostBypass, 0, 1, 2, 3, 4, 5, kSlotPower, kSlotBypass};
    for (int slot : kOrder)
        if (slots & (1u << slot)) apply_value(slot, posted[slot].load(std::memory_order_relaxed));
}

tresult PLUGIN_API CPlug::setState(IBStream* stream) {
    CPlugState state;
    if (!read_cplug_state(stream, state)) return kResultFalse;
    if (state.hasHostBypass) post_value(kSlotHostBypass, clamp_normalized(state.value[kStateHostBypass]));
    for (int i = kStateLFPeak; i <= kStateHFFreq; ++i) post_value(i, clamp_normalized(state.value[i]));
    post_value(kSlotPower, clamp_normalized(state.value[kStatePower]));
    post_value(kSlotBypass, clamp_normalized(state.value[kStateBypass]));
    return kResultOk;
}

tresult PLUGIN_API CPlug::getState(IBStream* stream) {
    float values[kStateFieldCount];
    for (int i = kStateLFPeak; i <= kStateHFFreq; ++i) values[i] = mirror[i].load(std::memory_order_relaxed);
    values[kStatePower] = mirror[kSlotPower].load(std::memory_order_relaxed);
    values[kStateBypass] = mirror[kSlotBypass].load(std::memory_order_relaxed);
    values[kStateHostBypass] = mirror[kSlotHostBypass].load(std::memory_order_relaxed);
    write_cplug_state(stream, values);
    return kResultOk;
}

tresult PLUGIN_API CPlug::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                             int32 numOuts) {
    if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr) return kResultFalse;
    Bus* input = getBus(kAudio, kInput, 0);
    const int32 ins = SpeakerArr::getChannelCount(inputs[0]);
    const int32 outs = SpeakerArr::getChannelCount(outputs[0]);
    if (input == nullptr) return kResultFalse;
    if (ins == 1 && outs == 1) {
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
        const int slot = slot_of(id);
        if (slot < 0 || points <= 0) continue; // the preset (8) is the controller's
        int32 offset = 0;
        ParamValue value = 0.0;
        if (queue->getPoint(points - 1, offset, value) != kResultOk) continue;
        apply_value(slot, clamp_normalized(value));
    }
}

tresult PLUGIN_API CPlug::process(ProcessData& data) {
    apply_posted_values();
    if (data.inputParameterChanges != nullptr) apply_parameter_changes(data.inputParameterChanges);
    if (data.numInputs == 0 || data.numOutputs == 0 || data.inputs == nullptr || data.outputs == nullptr)
        return kResultOk;
    process_audio(data);
    data.outputs[0].silenceFlags = 0;
    return kResultOk;
}

void CPlug::process_audio(ProcessData& data) {
    const AudioBusBuffers& inBus = data.inputs[0];
    const AudioBusBuffers& outBus = data.outputs[0];
    Sample32* inPtr[kMaxChannels];
    Sample32* outPtr[kMaxChannels];
    int32 ins = inBus.channelBuffers32 != nullptr ? inBus.numChannels : 0;
    int32 outs = outBus.channelBuffers32 != nullptr ? outBus.numChannels : 0;
    ins = ins < 0 ? 0 : ins > kMaxChannels ? kMaxChannels : ins;
    outs = outs < 0 ? 0 : outs > kMaxChannels ? kMaxChannels : outs;
    for (int32 c = 0; c < ins; ++c) inPtr[c] = inBus.channelBuffers32[c];
    for (int32 c = 0; c < outs; ++c) outPtr[c] = outBus.channelBuffers32[c];

    // The common case, stereo in and out with every buffer present, runs
    // without the per-channel staging below (same engine calls, same result).
    if (ins == 2 && outs == 2 && inPtr[0] && inPtr[1] && outPtr[0] && outPtr[1]) {
        int32 f = 0;
        for (int32 remaining = data.numSamples; remaining > 0;) {
            const int32 n = remaining < kBlockFrames ? remaining : kBlockFrames;
            engine->vq_recalc(n);
            for (const int32 end = f + n; f < end; ++f)
                engine->vq_prc(inPtr[0][f], inPtr[1][f], &outPtr[0][f], &outPtr[1][f]);
            remaining -= n;
        }
        return;
    }

    // Two slots more than the channels so the engine's stereo pair always exists.
    float in[kMaxChannels + 2] = {};
    float out[kMaxChannels + 2] = {};
    int32 done = 0;
    for (int32 remaining = data.numSamples; remaining > 0;) {
        const int32 n = remaining < kBlockFrames ? remaining : kBlockFrames;
        engine->vq_recalc(n);
        for (int32 f = done; f < done + n; ++f) {
            for (int32 c = 0; c < ins; ++c)
                if (inPtr[c] != nullptr) in[c] = inPtr[c][f];
            for (int32 c = 0; c < outs; ++c) out[c] = in[c];
            engine->vq_prc(in[0], in[1], &out[0], &out[1]);
            for (int32 c = 0; c < outs; ++c)
                if (outPtr[c] != nullptr) outPtr[c][f] = out[c];
        }
        done += n;
        remaining -= n;
    }
}

} // namespace Vst
} // namespace Steinberg
