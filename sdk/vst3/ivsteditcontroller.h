// The edit controller, its host handler, units, program lists and MIDI mapping.
#pragma once

#include "sdk/vst3/ivstcomponent.h"

namespace Steinberg {

// Only a pointer to this type is used here, as the return of createView, so a forward declaration
// is enough.
struct IPlugView;

namespace Vst {

using KnobMode = int32;

// The root unit takes id 0. The value -1 marks a unit without a parent or without a program list,
// as UnitInfo's parentUnitId and programListId carry them.
constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;

// A named controller number of the same 16-bit width as the midiControllerNumber argument of
// getMidiControllerAssignment.
enum ControllerNumbers : int16 { kCtrlVolume = 7 };

// Describes one parameter to the host, and is returned by getParameterInfo for an index from 0 to
// getParameterCount() - 1.
struct ParameterInfo {
    // The flags are single bits ORed into the flags field. For example, an automatable list
    // parameter is kCanAutomate | kIsList = 1 | 8 = 9. Bits 5 to 14 are not named here.
    enum ParameterFlags : int32 {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16
    };
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // Parameter treats a count of 0 or less as continuous. A positive count gives count + 1
    // discrete positions.
    int32 stepCount;
    // This value lies on the 0..1 scale. Parameter clamps it into that range when it is built.
    ParamValue defaultNormalizedValue;
    // Places the parameter in a unit reported by IUnitInfo. ParameterContainer::addParameter
    // defaults it to kRootUnitId.
    UnitID unitId;
    int32 flags;
};

// Host-side interface through which the controller reports user edits. By the VST3 rules a gesture
// is beginEdit, then any number of performEdit calls, then endEdit, for the same id.
struct IComponentHandler : FUnknown {
    // The four 32-bit words form the identifier that queryInterface compares against.
    static constexpr UID iid = make_uid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
    virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
    virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
    virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;
};

// Every value that crosses this interface is normalised to 0..1. normalizedParamToPlain and
// plainParamToNormalized convert to and from the parameter's own scale.
struct IEditController : IPluginBase {
    static constexpr UID iid = make_uid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
    // Receives the processor component's state so the controller can mirror it. setState and
    // getState carry the controller's own state.
    virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
    virtual tresult PLUGIN_API setState(IBStream* state) = 0;
    virtual tresult PLUGIN_API getState(IBStream* state) = 0;
    virtual int32 PLUGIN_API getParameterCount() = 0;
    virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    // The output buffer is a String128, which holds 128 UTF-16 units including the terminator.
    virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
    virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
    virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
    // Gives the controller the host's handler. Edits reported through IComponentHandler need it to
    // be set first.
    virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;
};

// A separate interface found through queryInterface. With onlyCheck set, openHelp and openAboutBox
// only report whether they are supported.
struct IEditController2 : FUnknown {
    static constexpr UID iid = make_uid(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
    virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
    virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
    virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;
};

// Maps a bus, channel and MIDI controller number to a parameter. The ParamID comes back through
// the reference argument.
struct IMidiMapping : FUnknown {
    static constexpr UID iid = make_uid(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
    virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                           CtrlNumber midiControllerNumber, ParamID& id) = 0;
};

// Units form a tree through parentUnitId. A unit without a list carries kNoProgramListId.
struct UnitInfo {
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

// programCount gives the valid range of programIndex, 0 to programCount - 1, in the IUnitInfo
// calls.
struct ProgramListInfo {
    ProgramListID id;
    String128 name;
    int32 programCount;
};

// Units and program lists are counted and listed by index, but the other calls name them by id.
// listId takes a ProgramListID from ProgramListInfo, not an index.
struct IUnitInfo : FUnknown {
    static constexpr UID iid = make_uid(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
    virtual int32 PLUGIN_API getUnitCount() = 0;
    virtual tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 PLUGIN_API getProgramListCount() = 0;
    virtual tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    virtual tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
    virtual tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                              String128 attributeValue) = 0;
    virtual tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                                   String128 name) = 0;
    virtual UnitID PLUGIN_API getSelectedUnit() = 0;
    virtual tresult PLUGIN_API selectUnit(UnitID unitId) = 0;
    virtual tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                            UnitID& unitId) = 0;
    // The first argument takes either a program list id or a unit id.
    virtual tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;
};

// Host-side counterpart that the controller calls when the selected unit or a program list
// changes.
struct IUnitHandler : FUnknown {
    static constexpr UID iid = make_uid(0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56);
    virtual tresult PLUGIN_API notifyUnitSelection(UnitID unitId) = 0;
    virtual tresult PLUGIN_API notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;
};

// These checks pin the layout the binary interface expects. ParamID is 4 bytes at 0, and each
// String128 is 128 two-byte units, so 256 bytes: title 4, shortTitle 260, units 516. stepCount
// sits at 772, the double at 8-aligned 776, unitId at 784 and flags at 788, for 792 in all.
static_assert(sizeof(ParameterInfo) == 792, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, title) == 4, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, shortTitle) == 260, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, units) == 516, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, stepCount) == 772, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, unitId) == 784, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, flags) == 788, "ParameterInfo layout");
// The fields are id 0, parentUnitId 4, name 8 to 263 and programListId 264. All are 4-aligned, so
// there is no padding and the total is 268.
static_assert(sizeof(UnitInfo) == 268, "UnitInfo layout");
static_assert(offsetof(UnitInfo, programListId) == 264, "UnitInfo layout");
// The 4-byte id plus the 256-byte name puts programCount at 260, for a total of 264.
static_assert(sizeof(ProgramListInfo) == 264, "ProgramListInfo layout");
static_assert(offsetof(ProgramListInfo, programCount) == 260, "ProgramListInfo layout");

} // namespace Vst
} // namespace Steinberg
