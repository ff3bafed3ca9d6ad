// The audio processor interface, process data and parameter-change queues.
#pragma once

#include "sdk/vst3/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

// Processing modes the host names in ProcessSetup and ProcessData.
enum ProcessModes : int32 { kRealtime = 0, kPrefetch = 1, kOffline = 2 };
// Selects which member of the AudioBusBuffers union holds valid channel pointers.
enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 = 1 };

// A tail length of zero samples.
constexpr uint32 kNoTail = 0;

struct ProcessSetup {
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

// Bit n of silenceFlags marks channel n as silent. channelBuffers32 is used for kSample32 and
// channelBuffers64 for kSample64.
struct AudioBusBuffers {
    int32 numChannels;
    uint64 silenceFlags;
    union {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

// The points of one parameter in one block, each at a sample offset within the block.
struct IParamValueQueue : FUnknown {
    static constexpr UID iid = make_uid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
    virtual ParamID PLUGIN_API getParameterId() = 0;
    virtual int32 PLUGIN_API getPointCount() = 0;
    virtual tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
};

// One value queue per changed parameter, indexed from 0 to getParameterCount() - 1.
struct IParameterChanges : FUnknown {
    static constexpr UID iid = make_uid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
    virtual int32 PLUGIN_API getParameterCount() = 0;
    virtual IParamValueQueue* PLUGIN_API getParameterData(int32 index) = 0;
    virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) = 0;
};

struct Event; // note and data events; this plug-in never reads them

struct IEventList : FUnknown {
    static constexpr UID iid = make_uid(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
    virtual int32 PLUGIN_API getEventCount() = 0;
    virtual tresult PLUGIN_API getEvent(int32 index, Event& e) = 0;
    virtual tresult PLUGIN_API addEvent(Event& e) = 0;
};

struct ProcessContext; // transport information; this plug-in never reads it

// numInputs and numOutputs give the number of entries in the inputs and outputs arrays.
struct ProcessData {
    int32 processMode;
    int32 symbolicSampleSize;
    int32 numSamples;
    int32 numInputs;
    int32 numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

struct IAudioProcessor : FUnknown {
    static constexpr UID iid = make_uid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
    virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                                  int32 numOuts) = 0;
    virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
    virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 PLUGIN_API getLatencySamples() = 0;
    virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
    virtual tresult PLUGIN_API process(ProcessData& data) = 0;
    virtual uint32 PLUGIN_API getTailSamples() = 0;
};

// Three int32 take 12 bytes, and 4 bytes of padding align the double, so sampleRate sits at 16 and
// the size is 24.
static_assert(sizeof(ProcessSetup) == 24, "ProcessSetup layout");
static_assert(offsetof(ProcessSetup, sampleRate) == 16, "ProcessSetup layout");
// After numChannels, 4 bytes of padding align silenceFlags to 8.
static_assert(sizeof(AudioBusBuffers) == 24, "AudioBusBuffers layout");
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8, "AudioBusBuffers layout");
static_assert(offsetof(AudioBusBuffers, channelBuffers32) == 16, "AudioBusBuffers layout");
#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
// With 8-byte pointers, five int32 (20 bytes) are padded to 24. Seven pointers then take 56, so
// the size is 80 and processContext sits at 24 + 48 = 72.
static_assert(sizeof(ProcessData) == 80, "ProcessData layout");
static_assert(offsetof(ProcessData, inputs) == 24, "ProcessData layout");
static_assert(offsetof(ProcessData, processContext) == 72, "ProcessData layout");
#else
// With 4-byte pointers there is no padding: 20 + 7 × 4 = 48, and processContext sits at 20 + 24 =
// 44.
static_assert(sizeof(ProcessData) == 48, "ProcessData layout");
static_assert(offsetof(ProcessData, inputs) == 20, "ProcessData layout");
static_assert(offsetof(ProcessData, processContext) == 44, "ProcessData layout");
#endif

} // namespace Vst
} // namespace Steinberg
