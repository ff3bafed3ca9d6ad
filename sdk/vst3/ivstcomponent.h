// The processor-side component interface, its buses and the VST types it uses.
#pragma once

#include "sdk/vst3/ibstream.h"
#include "sdk/vst3/ipluginbase.h"
#include "sdk/vst3/ivstmessage.h"

namespace Steinberg {
namespace Vst {

using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using TSamples = int64;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using CtrlNumber = int16;
using SpeakerArrangement = uint64;
using Speaker = uint64;

// All bits set marks "no parameter".
constexpr ParamID kNoParamId = 0xFFFFFFFFu;

enum MediaTypes : int32 { kAudio = 0, kEvent = 1 };
enum BusDirections : int32 { kInput = 0, kOutput = 1 };
enum BusTypes : int32 { kMain = 0, kAux = 1 };
enum IoModes : int32 { kSimple = 0, kAdvanced = 1, kOfflineProcessing = 2 };

namespace SpeakerArr {
// An arrangement is a bitmask with one bit per speaker. kStereo is bits 0 and 1, and kMono is bit
// 19 alone.
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = 1ull << 19;
constexpr SpeakerArrangement kStereo = 0x3;

inline int32 getChannelCount(SpeakerArrangement arr) {
    int32 count = 0;
    // Each pass clears the lowest set bit, so kStereo (0x3) loops twice and gives 2.
    for (; arr != 0; arr &= arr - 1) ++count;
    return count;
}
} // namespace SpeakerArr

struct BusInfo {
    // Bit flags stored in the flags field.
    enum BusFlags : uint32 { kDefaultActive = 1u << 0, kIsControlVoltage = 1u << 1 };
    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo {
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

// A component is also an IPluginBase, so it is initialized and terminated the same way.
struct IComponent : IPluginBase {
    static constexpr UID iid = make_uid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
    virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
    virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
    virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
    virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
    virtual tresult PLUGIN_API setActive(TBool state) = 0;
    virtual tresult PLUGIN_API setState(IBStream* state) = 0;
    virtual tresult PLUGIN_API getState(IBStream* state) = 0;
};

// The id byte order of the platform, pinned on one id (E831FF31 F2D54301 ...).
#if DUNMERE_VST3_COM_COMPATIBLE
static_assert(IComponent::iid.bytes[0] == char8(0x31) && IComponent::iid.bytes[3] == char8(0xE8) &&
                  IComponent::iid.bytes[4] == char8(0xD5) && IComponent::iid.bytes[7] == char8(0x43) &&
                  IComponent::iid.bytes[8] == char8(0x92) && IComponent::iid.bytes[15] == char8(0x02),
              "GUID byte order on Windows");
#else
// Traced through make_uid: E831FF31 in plain order gives bytes 0..3 as E8 31 FF 31, and F2D54301
// gives F2 D5 43 01. The Windows branch yields 31 FF 31 E8 and D5 F2 01 43 instead.
static_assert(IComponent::iid.bytes[0] == char8(0xE8) && IComponent::iid.bytes[3] == char8(0x31) &&
                  IComponent::iid.bytes[4] == char8(0xF2) && IComponent::iid.bytes[7] == char8(0x01) &&
                  IComponent::iid.bytes[8] == char8(0x92) && IComponent::iid.bytes[15] == char8(0x02),
              "plain byte order");
#endif

// Three int32 take 12 bytes and name runs from 12 to 268. busType and flags add 4 bytes each, for
// 276.
static_assert(sizeof(BusInfo) == 276, "BusInfo layout");
static_assert(offsetof(BusInfo, name) == 12, "BusInfo layout");
static_assert(offsetof(BusInfo, busType) == 268, "BusInfo layout");
static_assert(offsetof(BusInfo, flags) == 272, "BusInfo layout");
// Three int32 with no padding.
static_assert(sizeof(RoutingInfo) == 12, "RoutingInfo layout");

} // namespace Vst
} // namespace Steinberg
