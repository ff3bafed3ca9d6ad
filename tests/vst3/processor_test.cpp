/*
 * Drives the audio processor through the test host and compares its output sample for sample with
 * a CLFx engine run directly with the settings the processor should have derived. ReferenceEngine
 * repeats the processor's engine setup, and its run replays a block as the processor splits it
 * into chunks of at most 64 frames, recalculating before each chunk. Other tests cover bus layouts
 * and arrangement negotiation, the nine-value state that parameter queues fill, clamping, empty
 * and odd blocks, sample rate changes, and the text messages exchanged with the controller. Every
 * comparison is exact, so any change in parameter mapping or chunk boundaries shows up as a
 * mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eq/CLFx.h"
#include "model/dunmere_sample_rate.h"
#include "tools/testhosts/vst3_test_host.h"

namespace vst3test {
namespace {

// This is the default rate for start_processing; ReferenceEngine sets the same 48000 as a float.
constexpr double kRate = 48000.0;

// The engine as the processor sets it up, driven directly.
struct ReferenceEngine {
    CLFx eq;
    // Every band value starts at 0 with the effect switch and power on, then vq_init runs. Tests
    // then call only the setters whose values differ from these defaults.
    ReferenceEngine() {
        eq.vq_srate(48000.0f);
        eq.vqs_eq_in_value(true);
        eq.vqs_power_on_value(true);
        eq.vqs_lf_peak(0);
        eq.vqs_mid_dip(0);
        eq.vqs_hf_peak(0);
        eq.vqs_lf_freq(0);
        eq.vqs_hf_freq(0);
        eq.vqs_mid_freq(0);
        eq.vq_init();
    }
    // Runs frames [from, from + n) as the given chunk sizes.
    void run(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
             std::vector<float>& outR, int from, std::initializer_list<int> chunks) {
        int f = from;
        for (int n : chunks) {
            // vq_recalc takes the chunk length before that chunk's frames, so the chunk split
            // changes the result; a 150-frame block runs as {64, 64, 22}.
            eq.vq_recalc(n);
            for (int i = 0; i < n; ++i, ++f) eq.vq_prc(inL[f], inR[f], &outL[f], &outR[f]);
        }
    }
};

void start_processing(IAudioProcessor* p, IComponent* c, double rate = kRate) {
    // Block size 1024 with 32-bit samples.
    ProcessSetup setup{kRealtime, kSample32, 1024, rate};
    // An ASSERT inside a void helper ends only the helper, and the calling test continues after a
    // fatal failure.
    ASSERT_EQ(p->setupProcessing(setup), kResultOk);
    // Setup comes before activation, and activation before setProcessing.
    ASSERT_EQ(c->setActive(true), kResultOk);
    ASSERT_EQ(p->setProcessing(true), kResultOk);
}

std::vector<float> state_of(IComponent* c) {
    Ref<MemoryStream> s(new MemoryStream);
    EXPECT_EQ(c->getState(s.get()), kResultOk);
    // The state is nine 32-bit floats, 36 bytes in all.
    std::vector<uint8> bytes = stream_bytes(s.get());
    EXPECT_EQ(bytes.size(), 36u);
    std::vector<float> values(bytes.size() / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        // Bytes are read least significant first, and the top byte is cast to uint32 so the shift
        // by 24 stays unsigned.
        uint32 bits =
            bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 | static_cast<uint32>(bytes[4 * i + 3]) << 24;
        std::memcpy(&values[i], &bits, 4);
    }
    return values;
}

TEST(Vst3Processor, BusesAfterInitialize) {
    PluginPair plug;
    IComponent* c = plug.component.get();
    // These are ASSERTs because the loop below reads bus 0 of each kind.
    ASSERT_EQ(c->getBusCount(kAudio, kInput), 1);
    ASSERT_EQ(c->getBusCount(kAudio, kOutput), 1);
    ASSERT_EQ(c->getBusCount(kEvent, kInput), 1);
    EXPECT_EQ(c->getBusCount(kEvent, kOutput), 0);
    struct {
        MediaType type;
        BusDirection dir;
        const char* name;
        int32 channels;
    } buses[] = {{kAudio, kInput, "Stereo In", 2}, {kAudio, kOutput, "Stereo Out", 2}, {kEvent, kInput, "Event In", 1}};
    for (const auto& b : buses) {
        BusInfo info{};
        ASSERT_EQ(c->getBusInfo(b.type, b.dir, 0, info), kResultTrue);
        EXPECT_EQ(to_utf8(info.name), b.name);
        EXPECT_EQ(info.channelCount, b.channels);
        EXPECT_EQ(info.mediaType, b.type);
        EXPECT_EQ(info.direction, b.dir);
        EXPECT_EQ(info.busType, kMain);
        EXPECT_EQ(info.flags, BusInfo::kDefaultActive);
    }
    SpeakerArrangement arr = 0;
    EXPECT_EQ(plug.processor->getBusArrangement(kOutput, 0, arr), kResultTrue);
    EXPECT_EQ(arr, SpeakerArr::kStereo);
    EXPECT_EQ(plug.processor->canProcessSampleSize(kSample32), kResultTrue);
    // Only 32-bit processing is offered; 64-bit is refused.
    EXPECT_EQ(plug.processor->canProcessSampleSize(kSample64), kResultFalse);
    EXPECT_EQ(plug.processor->getLatencySamples(), 0u);
    EXPECT_EQ(plug.processor->getTailSamples(), 0u);
}

TEST(Vst3Processor, BusArrangements) {
    PluginPair plug;
    IAudioProcessor* p = plug.processor.get();
    IComponent* c = plug.component.get();
    const SpeakerArrangement mono = SpeakerArr::kMono, stereo = SpeakerArr::kStereo;
    const SpeakerArrangement surround = 0x3F; // six channels
    // Each case gives the requested arrangements, the expected result, and the bus names and
    // arrangements afterwards. Cases run in order on one plugin. A refused request leaves the
    // buses stereo even right after mono was accepted, as in the mono-in, stereo-out case.
    struct Case {
        std::vector<SpeakerArrangement> ins, outs;
        tresult result;
        const char* inName;
        const char* outName;
        SpeakerArrangement inArr, outArr;
    } cases[] = {
        {{mono}, {mono}, kResultOk, "Mono In", "Mono Out", mono, mono},
        {{mono}, {mono}, kResultOk, "Mono In", "Mono Out", mono, mono},
        {{mono}, {stereo}, kResultFalse, "Stereo In", "Stereo Out", stereo, stereo},
        {{stereo}, {stereo}, kResultOk, "Stereo In", "Stereo Out", stereo, stereo},
        {{stereo}, {mono}, kResultFalse, "Stereo In", "Stereo Out", stereo, stereo},
        {{surround}, {surround}, kResultFalse, "Stereo In", "Stereo Out", stereo, stereo},
        {{mono, mono}, {mono}, kResultFalse, "Stereo In", "Stereo Out", stereo, stereo},
        {{}, {stereo}, kResultFalse, "Stereo In", "Stereo Out", stereo, stereo},
    };
    int index = 0;
    for (auto& k : cases) {
        SCOPED_TRACE(index++);
        // For the empty input case, data() of an empty vector may be null and is passed with a
        // count of 0.
        EXPECT_EQ(p->setBusArrangements(k.ins.data(), static_cast<int32>(k.ins.size()), k.outs.data(),
                                        static_cast<int32>(k.outs.size())),
                  k.result);
        BusInfo in{}, out{};
        ASSERT_EQ(c->getBusInfo(kAudio, kInput, 0, in), kResultTrue);
        ASSERT_EQ(c->getBusInfo(kAudio, kOutput, 0, out), kResultTrue);
        EXPECT_EQ(to_utf8(in.name), k.inName);
        EXPECT_EQ(to_utf8(out.name), k.outName);
        SpeakerArrangement inArr = 0, outArr = 0;
        // Return values are ignored; only the arrangements read back matter.
        p->getBusArrangement(kInput, 0, inArr);
        p->getBusArrangement(kOutput, 0, outArr);
        EXPECT_EQ(inArr, k.inArr);
        EXPECT_EQ(outArr, k.outArr);
        // The event input bus is unaffected by audio arrangement changes.
        EXPECT_EQ(c->getBusCount(kEvent, kInput), 1);
    }
    // Mono asked with a different output arrangement: the output takes the input's.
    SpeakerArrangement in = mono, out = 1u << 2; // one centre speaker
    EXPECT_EQ(p->setBusArrangements(&in, 1, &out, 1), kResultOk);
    SpeakerArrangement outArr = 0;
    p->getBusArrangement(kOutput, 0, outArr);
    EXPECT_EQ(outArr, mono);
}

TEST(Vst3Processor, AudioMatchesTheEngineIn64FrameChunks) {
    PluginPair plug;
    start_processing(plug.processor.get(), plug.component.get());
    const int frames = 450;
    // Two input and two output channels of 450 frames, processed as three blocks of 150.
    Audio audio(2, 2, frames);

    Ref<ParamChanges> changes(new ParamChanges);
    changes->add(1, {0.2, 1.0}); // only the last point counts: LF position 4
    // Parameter 0 at 0.7 reaches the engine as an LF peak of 10 x 0.7 = 7, and ids 2 and 4 scale
    // the same way for the mid dip and the HF peak.
    changes->add(0, {0.7});
    changes->add(3, {0.5}); // mid position (int)(49.5 / 100 x 11) = 5
    changes->add(2, {0.3});
    changes->add(5, {0.75}); // HF position 3
    changes->add(4, {0.45});
    changes->add(8, {0.9});  // the preset is no business of the processor
    changes->add(42, {1.0}); // unknown ids are skipped
    // Changes arrive only with the first block, and the next two blocks carry none, so the
    // settings must persist across blocks.
    ASSERT_EQ(audio.process(plug.processor.get(), 0, 150, changes.get()), kResultOk);
    // The output silence flags must be cleared after processing.
    EXPECT_EQ(audio.outBus.silenceFlags, 0u);
    ASSERT_EQ(audio.process(plug.processor.get(), 150, 150, nullptr), kResultOk);
    ASSERT_EQ(audio.process(plug.processor.get(), 300, 150, nullptr), kResultOk);

    // The reference takes every setting before its first frame, matching a processor that applies
    // the queues at the start of the first block.
    ReferenceEngine ref;
    ref.eq.vqs_lf_freq(4);
    ref.eq.vqs_lf_peak(10.0f * 0.7f);
    ref.eq.vqs_mid_freq(5);
    ref.eq.vqs_mid_dip(10.0f * 0.3f);
    ref.eq.vqs_hf_freq(3);
    ref.eq.vqs_hf_peak(10.0f * 0.45f);
    std::vector<float> outL(frames), outR(frames);
    // Each 150-frame block is replayed as 64 + 64 + 22, the processor's chunking.
    for (int block = 0; block < 3; ++block) ref.run(audio.in[0], audio.in[1], outL, outR, 150 * block, {64, 64, 22});
    for (int i = 0; i < frames; ++i) {
        // ASSERT stops at the first differing frame instead of reporting up to 900 failures.
        ASSERT_EQ(audio.out[0][i], outL[i]) << "frame " << i;
        ASSERT_EQ(audio.out[1][i], outR[i]) << "frame " << i;
    }
    // The equaliser did something: the output is not the input.
    EXPECT_NE(audio.out[0][300], audio.in[0][300]);
}

TEST(Vst3Processor, HostBypassAndEffectSwitchDecideTogether) {
    // bypass goes to id 6 and hostBypass to id 97, and eqIn is the effect switch the engine must
    // end up with. The effect stays in with id 6 at 0.6 or 1 and id 97 at 0 or 0.4. It drops out
    // with id 6 at 0.4 or id 97 at 0.5 or more.
    struct Case {
        double bypass, hostBypass;
        bool eqIn;
    } cases[] = {{1.0, 1.0, false}, {0.6, 0.0, true}, {1.0, 0.4, true}, {1.0, 0.5, false}, {0.4, 0.0, false}};
    const int frames = 4096;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bypass << " " << k.hostBypass);
        PluginPair plug;
        start_processing(plug.processor.get(), plug.component.get());
        Audio audio(2, 2, frames);
        Ref<ParamChanges> changes(new ParamChanges);
        // Parameter 0 at 1 sets an LF peak of 10, so the effect switch changes the output.
        changes->add(0, {1.0});
        changes->add(6, {k.bypass});
        changes->add(97, {k.hostBypass});
        audio.process(plug.processor.get(), 0, 64, changes.get());
        for (int f = 64; f < frames; f += 64) audio.process(plug.processor.get(), f, 64, nullptr);

        ReferenceEngine ref;
        ref.eq.vqs_lf_peak(10.0f);
        ref.eq.vqs_eq_in_value(k.eqIn);
        std::vector<float> outL(frames), outR(frames);
        for (int f = 0; f < frames; f += 64) ref.run(audio.in[0], audio.in[1], outL, outR, f, {64});
        EXPECT_EQ(audio.out[0], outL);
        EXPECT_EQ(audio.out[1], outR);

        // The opposite switch setting must give different output, so a case cannot pass just
        // because the switch has no effect.
        ReferenceEngine other;
        other.eq.vqs_lf_peak(10.0f);
        other.eq.vqs_eq_in_value(!k.eqIn);
        std::vector<float> otherL(frames), otherR(frames);
        for (int f = 0; f < frames; f += 64) other.run(audio.in[0], audio.in[1], otherL, otherR, f, {64});
        EXPECT_NE(audio.out[0], otherL);
    }
}

TEST(Vst3Processor, MonoProcessesTheLeftChannelWithSilenceOnTheRight) {
    PluginPair plug;
    SpeakerArrangement mono = SpeakerArr::kMono;
    // The arrangement is negotiated before start_processing.
    ASSERT_EQ(plug.processor->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    start_processing(plug.processor.get(), plug.component.get());
    const int frames = 200;
    // One input and one output channel of 200 frames, run as a single block that splits 64 + 64 +
    // 64 + 8.
    Audio audio(1, 1, frames);
    Ref<ParamChanges> changes(new ParamChanges);
    changes->add(4, {0.8});
    audio.process(plug.processor.get(), 0, frames, changes.get());

    ReferenceEngine ref;
    ref.eq.vqs_hf_peak(8.0f);
    std::vector<float> silence(frames, 0.0f), outL(frames), outR(frames);
    // The reference gets silence as its right input, and only the left output is compared.
    ref.run(audio.in[0], silence, outL, outR, 0, {64, 64, 64, 8});
    EXPECT_EQ(audio.out[0], outL);
}

TEST(Vst3Processor, InPlaceBuffers) {
    for (int channels : {2, 1}) {
        SCOPED_TRACE(channels);
        PluginPair plug;
        SpeakerArrangement mono = SpeakerArr::kMono;
        if (channels == 1) {
            ASSERT_EQ(plug.processor->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
        }
        start_processing(plug.processor.get(), plug.component.get());
        Audio audio(channels, channels, 100);
        // Copies of the input are taken first because processing overwrites the shared buffers.
        const std::vector<float> inL = audio.in[0];
        // For mono, the reference right input is silence.
        const std::vector<float> inR = channels == 2 ? audio.in[1] : std::vector<float>(100, 0.0f);
        audio.out = audio.in; // the output buffers are the input buffers
        Ref<ParamChanges> changes(new ParamChanges);
        changes->add(0, {0.9});
        std::vector<float*> ptrs;
        for (auto& c : audio.out) ptrs.push_back(c.data());
        AudioBusBuffers bus{};
        bus.numChannels = channels;
        // The same AudioBusBuffers serves as input and output, so each channel is read and written
        // in the same memory.
        bus.channelBuffers32 = ptrs.data();
        ProcessData data{};
        data.numSamples = 100;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &bus;
        data.outputs = &bus;
        // Parameter 0 at 0.9 becomes an LF peak of 9 in the reference.
        data.inputParameterChanges = changes.get();
        ASSERT_EQ(plug.processor->process(data), kResultOk);

        ReferenceEngine ref;
        ref.eq.vqs_lf_peak(9.0f);
        std::vector<float> outL(100), outR(100);
        // 100 frames run as 64 + 36.
        ref.run(inL, inR, outL, outR, 0, {64, 36});
        EXPECT_EQ(audio.out[0], outL);
        if (channels == 2) {
            EXPECT_EQ(audio.out[1], outR);
        }
    }
}

TEST(Vst3Processor, ExtraOutputChannelsCarryTheirInputUnprocessed) {
    PluginPair plug;
    start_processing(plug.processor.get(), plug.component.get());
    // With three input and four output channels, the first two are processed, the third output
    // copies input 3 unchanged, and the fourth has no input and is zeroed.
    Audio audio(3, 4, 64);
    audio.process(plug.processor.get(), 0, 64, nullptr);
    EXPECT_EQ(audio.out[2], audio.in[2]);
    EXPECT_EQ(audio.out[3], std::vector<float>(64, 0.0f));
}

TEST(Vst3Processor, ParameterQueuesSetTheMirrorsInStateOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Defaults are 0 for state indices 0 to 5 and 8, and 1 for indices 6 and 7. Id 6 lands in
    // index 7, id 7 in index 6 and id 97 in index 8. Id 8, unknown id 50, a failing queue and a
    // NaN all leave the state unchanged.
    struct Case {
        ParamID id;
        double value;
        bool failGetPoint;
        std::vector<float> state;
    } cases[] = {
        {6, 0.3, false, {0, 0, 0, 0, 0, 0, 1, 0.3f, 0}},
        {7, 0.2, false, {0, 0, 0, 0, 0, 0, 0.2f, 1, 0}},
        {97, 0.9, false, {0, 0, 0, 0, 0, 0, 1, 1, 0.9f}},
        {5, 0.25, false, {0, 0, 0, 0, 0, 0.25f, 1, 1, 0}},
        {8, 0.5, false, {0, 0, 0, 0, 0, 0, 1, 1, 0}},
        {50, 0.5, false, {0, 0, 0, 0, 0, 0, 1, 1, 0}},
        {0, 0.5, true, {0, 0, 0, 0, 0, 0, 1, 1, 0}},
        // Host values outside 0..1 are clamped before they reach the engine.
        {0, 1.7, false, {1, 0, 0, 0, 0, 0, 1, 1, 0}},
        {7, -0.5, false, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {2, nan, false, {0, 0, 0, 0, 0, 0, 1, 1, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << k.id << " value " << k.value);
        PluginPair plug;
        Ref<ParamChanges> changes(new ParamChanges);
        // add returns the queue, whose failGetPoint makes reading its point fail.
        changes->add(k.id, {k.value})->failGetPoint = k.failGetPoint;
        // A parameter flush: no buses, no frames.
        ProcessData data{};
        // With no buses and zero frames, process only reads the parameter queues.
        data.inputParameterChanges = changes.get();
        EXPECT_EQ(plug.processor->process(data), kResultOk);
        // getState reports what the queues set, so state_of shows what process applied.
        EXPECT_EQ(state_of(plug.component.get()), k.state);
    }
}

TEST(Vst3Processor, ClampedHostValuesDriveTheEngineAsTheirLimits) {
    PluginPair plug;
    start_processing(plug.processor.get(), plug.component.get());
    Audio audio(2, 2, 128);
    Ref<ParamChanges> changes(new ParamChanges);
    // 3.0 clamps to 1 (LF peak 10), 1e30 clamps to 1 (LF position 4) and -2 clamps to 0 (mid
    // position 0).
    changes->add(0, {3.0});
    changes->add(1, {1e30});
    changes->add(3, {-2.0});
    audio.process(plug.processor.get(), 0, 128, changes.get());

    ReferenceEngine ref;
    ref.eq.vqs_lf_peak(10.0f);
    ref.eq.vqs_lf_freq(4);
    ref.eq.vqs_mid_freq(0);
    std::vector<float> outL(128), outR(128);
    ref.run(audio.in[0], audio.in[1], outL, outR, 0, {64, 64});
    EXPECT_EQ(audio.out[0], outL);
}

TEST(Vst3Processor, BlocksWithoutAudioWork) {
    PluginPair plug;
    start_processing(plug.processor.get(), plug.component.get());
    Audio audio(2, 2, 64);
    // A zero-frame block clears the silence flags but must not overwrite the 9.0 the test expects
    // in the first output sample.
    audio.process(plug.processor.get(), 0, 0, nullptr);
    EXPECT_EQ(audio.outBus.silenceFlags, 0u); // cleared even without frames
    EXPECT_EQ(audio.out[0][0], 9.0f);

    ProcessData data{};
    data.numSamples = 64;
    data.numInputs = 0;
    data.numOutputs = 1;
    // The flags are preset to 3 to show whether process touches the output bus when numInputs is
    // 0.
    audio.outBus.silenceFlags = 3;
    data.outputs = &audio.outBus;
    EXPECT_EQ(plug.processor->process(data), kResultOk);
    EXPECT_EQ(audio.outBus.silenceFlags, 3u); // untouched without an input bus

    // An input bus without channels: the engine runs on silence.
    std::vector<float> out0(64, 9.0f), out1(64, 9.0f);
    float* outs[] = {out0.data(), out1.data()};
    // in is value-initialised, with zero channels and no buffers.
    AudioBusBuffers in{}, out{};
    out.numChannels = 2;
    out.channelBuffers32 = outs;
    data.inputs = &in;
    data.outputs = &out;
    data.numInputs = 1;
    EXPECT_EQ(plug.processor->process(data), kResultOk);
    // The 9.0 fill must be overwritten with zeros.
    EXPECT_EQ(out0, std::vector<float>(64, 0.0f));
}

TEST(Vst3Processor, SampleRateChangesAndDeactivationReachTheEngine) {
    PluginPair plug;
    start_processing(plug.processor.get(), plug.component.get());
    const int frames = 512;
    Audio audio(2, 2, frames);
    ReferenceEngine ref;
    std::vector<float> outL(frames), outR(frames);

    Ref<ParamChanges> changes(new ParamChanges);
    // Parameter 2 at 1 corresponds to a mid dip of 10 in the reference.
    changes->add(2, {1.0});
    audio.process(plug.processor.get(), 0, 128, changes.get());
    ref.eq.vqs_mid_dip(10.0f);
    ref.run(audio.in[0], audio.in[1], outL, outR, 0, {64, 64});

    // The same rate again: the smoothing in progress goes on undisturbed.
    ProcessSetup same{kRealtime, kSample32, 1024, kRate};
    // setProcessing(true) while already processing, followed by a setup at the unchanged rate,
    // must not reset the engine, so the reference continues without vq_init or vq_clear.
    plug.processor->setProcessing(true);
    ASSERT_EQ(plug.processor->setupProcessing(same), kResultOk);
    audio.process(plug.processor.get(), 128, 128, nullptr);
    ref.run(audio.in[0], audio.in[1], outL, outR, 128, {64, 64});

    // A new rate re-initialises the engine.
    ProcessSetup other{kRealtime, kSample32, 1024, 44100.0};
    // At 44100 the reference calls vq_srate then vq_init, keeping the mid dip of 10 it already
    // holds.
    ASSERT_EQ(plug.processor->setupProcessing(other), kResultOk);
    audio.process(plug.processor.get(), 256, 128, nullptr);
    ref.eq.vq_srate(44100.0f);
    ref.eq.vq_init();
    ref.run(audio.in[0], audio.in[1], outL, outR, 256, {64, 64});

    // Stopping clears the filters.
    plug.processor->setProcessing(false);
    // Restarting processing is matched by vq_clear on the reference rather than vq_init, so the
    // rate and parameters stay.
    plug.processor->setProcessing(true);
    audio.process(plug.processor.get(), 384, 128, nullptr);
    ref.eq.vq_clear();
    ref.run(audio.in[0], audio.in[1], outL, outR, 384, {64, 64});

    // One comparison over all 512 frames checks the four phases together.
    EXPECT_EQ(audio.out[0], outL);
    EXPECT_EQ(audio.out[1], outR);
}

// A rate past the highest one the band design serves is refused as NaN is:
// the engine keeps its rate. The highest itself is taken.
TEST(Vst3Processor, RatesPastTheDesignBoundKeepThePreviousRate) {
    PluginPair plug;
    start_processing(plug.processor.get(), plug.component.get());
    const int frames = 384;
    Audio audio(2, 2, frames);
    ReferenceEngine ref;
    std::vector<float> outL(frames), outR(frames);

    // A boost of the lowest band frequency (LF 200 Hz) smoothing in.
    Ref<ParamChanges> changes(new ParamChanges);
    changes->add(0, {1.0});
    audio.process(plug.processor.get(), 0, 128, changes.get());
    ref.eq.vqs_lf_peak(10.0f);
    ref.run(audio.in[0], audio.in[1], outL, outR, 0, {64, 64});

    // Refused: the smoothing goes on at the rate the engine had.
    const double past_the_bound = std::nextafter(kDunmereMaxSampleRate, 1e9f);
    // The first value is the next double above kDunmereMaxSampleRate. Each refused rate still
    // returns kResultOk from setupProcessing, and only the engine's rate stays as it was.
    for (double rate : {past_the_bound, 4.0e6, 1.0e8, std::numeric_limits<double>::quiet_NaN()}) {
        ProcessSetup setup{kRealtime, kSample32, 1024, rate};
        ASSERT_EQ(plug.processor->setupProcessing(setup), kResultOk);
    }
    audio.process(plug.processor.get(), 128, 128, nullptr);
    // The reference continues at 48000 with no vq_init.
    ref.run(audio.in[0], audio.in[1], outL, outR, 128, {64, 64});

    // The bound itself is accepted and re-initialises the engine like any new rate.
    ProcessSetup highest{kRealtime, kSample32, 1024, static_cast<double>(kDunmereMaxSampleRate)};
    ASSERT_EQ(plug.processor->setupProcessing(highest), kResultOk);
    audio.process(plug.processor.get(), 256, 128, nullptr);
    ref.eq.vq_srate(kDunmereMaxSampleRate);
    ref.eq.vq_init();
    ref.run(audio.in[0], audio.in[1], outL, outR, 256, {64, 64});

    EXPECT_EQ(audio.out[0], outL);
    EXPECT_EQ(audio.out[1], outR);
    // Every output value must be finite.
    for (float v : audio.out[0]) ASSERT_TRUE(std::isfinite(v));
}

TEST(Vst3Processor, TalksToTheControllerThroughTextMessages) {
    PluginPair plug;
    testing::internal::CaptureStderr();
    // Each setActive call sends a text message that the controller prints to stderr, so the
    // captured text shows that both messages arrived in order.
    plug.component->setActive(true);
    plug.component->setActive(false);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[Dunmere-VST3 Controller] received: [Dunmere-VST3] setActive (true)\n"
                   "[Dunmere-VST3 Controller] received: [Dunmere-VST3] setActive (false)\n");

    auto cp = query<IConnectionPoint>(plug.component.get());
    // A null message is refused as an invalid argument.
    EXPECT_EQ(cp->notify(nullptr), kInvalidArgument);
    IMessage* message = nullptr;
    TUID cid, iid;
    std::memcpy(cid, IMessage::iid.data(), 16);
    std::memcpy(iid, IMessage::iid.data(), 16);
    // The message comes from the host's createInstance, with the IMessage iid used as both the
    // class id and the interface id.
    ASSERT_EQ(plug.host->createInstance(cid, iid, reinterpret_cast<void**>(&message)), kResultOk);
    Ref<IMessage> msg(message);
    msg->setMessageID("BinaryMessage");
    // A BinaryMessage is accepted only once it carries a MyData binary attribute, here 3 bytes.
    EXPECT_NE(cp->notify(msg.get()), kResultOk); // no "MyData"
    const char data[3] = {1, 2, 3};
    msg->getAttributes()->setBinary("MyData", data, 3);
    EXPECT_EQ(cp->notify(msg.get()), kResultOk);

    msg->setMessageID("TextMessage");
    msg->getAttributes()->setString("Text", u"hello");
    testing::internal::CaptureStderr();
    EXPECT_EQ(cp->notify(msg.get()), kResultOk);
    // The component prints a TextMessage's Text attribute with its own prefix.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Dunmere-VST3] received: hello\n");
}

} // namespace
} // namespace vst3test
