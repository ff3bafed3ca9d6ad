/*
 * Connects the host's parameters to the editor views. initialize declares one root unit with
 * parameters 0-7, the preset and the host bypass. Host and editor writes go through
 * set_normalized, which keeps the view-size ids out of the parameter set, recalls presets and then
 * passes the value each parameter holds to every attached view. Views join the openViews list in
 * editorAttached and leave it when removed or destroyed. The processor's saved state reaches the
 * parameters through setComponentState, and the presets are also listed as the one program list.
 */
#include "vst3/CPlugController.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "editor/editor_geometry.h"
#include "sdk/vst3/ustring.h"
#include "vst3/CPlugEditorPlatform.h"
#include "vst3/CPlugEditorView.h"
#include "vst3/CPlugIDs.h"
#include "vst3/CPlugParamText.h"
#include "vst3/CPlugState.h"
#include "model/dunmere_texts.h"

namespace Steinberg {
namespace Vst {

namespace {

// The program list shares its id with the preset parameter, so the unit, getProgramName and
// notifyProgramListChange all use one id.
constexpr ProgramListID kPresetListId = kParamPreset;

// View sizes arrive as pixel counts; anything that is no sane pixel count
// keeps the size as it was.
bool pixel_count(ParamValue value, int32& pixels) {
    // The inverted test also rejects NaN, because every comparison with NaN is false; for example
    // -1 and 70000 are rejected too.
    if (!(value >= 0.0 && value <= 65535.0)) return false;
    // Rounds half up: 799.6 becomes 800 and 799.4 becomes 799.
    pixels = static_cast<int32>(value + 0.5);
    return true;
}

} // namespace

CPlugController::CPlugController() {
    // Leaves room for ten attached views before the list has to grow.
    openViews.reserve(10);
}

CPlugController::~CPlugController() = default;

FUnknown* CPlugController::createInstance(void*) {
    // Out of memory gives the host null, never an exception.
    try {
        // The cast picks the IEditController base; because IMidiMapping is a second FUnknown base,
        // converting straight to FUnknown would be ambiguous.
        return static_cast<IEditController*>(new CPlugController());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

tresult PLUGIN_API CPlugController::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    // MIDI mapping and unit info are answered here, and every other interface falls through to the
    // base class.
    if (answer<IMidiMapping>(iid, this, obj)) return kResultOk;
    if (answer<IUnitInfo>(iid, this, obj)) return kResultOk;
    return EditControllerEx1::queryInterface(iid, obj);
}

tresult CPlugController::receiveText(const char8* text) {
    // A null text is ignored without error.
    if (text != nullptr) std::fprintf(stderr, "[Dunmere-VST3 Controller] received: %s\n", text);
    return kResultOk;
}

tresult PLUGIN_API CPlugController::initialize(FUnknown* context) {
    // The base class must initialise first; any failure it reports is returned as it is.
    const tresult result = EditControllerEx1::initialize(context);
    if (result != kResultOk) return result;
    // Adding the unit and parameters can throw bad_alloc, which the host receives as kOutOfMemory.
    try {
        declare_unit_and_parameters();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    // The window at UI size 0 on this screen.
    const EditorGeometry start = editor_geometry(0.0f, editor_ui_scale());
    viewWidth = start.width;
    viewHeight = start.height;
    return kResultOk;
}

void CPlugController::declare_unit_and_parameters() {

    // The root unit points at the preset list, which is how hosts find the factory presets through
    // IUnitInfo.
    UnitInfo unit{};
    unit.id = kRootUnitId;
    unit.parentUnitId = kNoParentUnitId;
    str8_to_16(unit.name, "Root", 128);
    unit.programListId = kPresetListId;
    addUnit(unit);

    // Ids 0-7 with their titles, then the preset and the host's bypass. Ids
    // 0-7 default to, and start at, the processor's own start (Bypass and
    // Power on), so a fresh instance reports what its audio does.
    TChar title[128];
    for (ParamID id = 0; id < static_cast<ParamID>(kDunmereProgramParams); ++id) {
        str8_to_16(title, kDunmereParams[id].names.vst3, 128);
        parameters.addParameter(title, nullptr, 0, kDunmereVst3Binding.start[id], ParameterInfo::kCanAutomate, id,
                                kRootUnitId);
    }
    str8_to_16(title, kDunmereVst3PresetTitle, 128);
    // The preset parameter has a step count equal to the number of presets and starts at 0.
    parameters.addParameter(title, nullptr, kDunmereVst3Presets.count(), 0.0,
                            ParameterInfo::kCanAutomate | ParameterInfo::kIsProgramChange, kParamPreset, kRootUnitId);
    str8_to_16(title, kDunmereHostSwitchNames.vst3, 128);
    // Step count 1 makes the host bypass a toggle, and it starts off.
    parameters.addParameter(title, nullptr, 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
                            kParamHostBypass, kRootUnitId);
}

tresult PLUGIN_API CPlugController::terminate() {
    // Views are not owned, so this only drops the pointers.
    openViews.clear();
    return EditControllerEx1::terminate();
}

tresult PLUGIN_API CPlugController::setComponentState(IBStream* stream) {
    // A null stream counts as nothing to load.
    if (stream == nullptr) return kResultOk;
    // The stream is read from its start wherever its position was left.
    stream->seek(0, IBStream::kIBSeekSet, nullptr);
    CPlugState state;
    // When the read fails, no parameter is changed.
    if (!read_cplug_state(stream, state)) return kResultFalse;
    for_each_state_value(
        state, [this](DunmereEngineInput input, float value) { setParamNormalized(cplug_param_id(input), value); });
    return kResultOk;
}

// The controller keeps no state of its own: both calls accept any stream and do nothing, and
// everything lives in the component state.
tresult PLUGIN_API CPlugController::setState(IBStream*) {
    return kResultOk;
}
tresult PLUGIN_API CPlugController::getState(IBStream*) {
    return kResultOk;
}

tresult PLUGIN_API CPlugController::getParamStringByValue(ParamID id, ParamValue value, String128 string) {
    if (string == nullptr) return kInvalidArgument;
    char text[128];
    // Ids whose text cplug_param_text does not produce get the base class's text.
    if (!cplug_param_text(id, value, text, sizeof(text)))
        return EditControllerEx1::getParamStringByValue(id, value, string);
    str8_to_16(string, text, 128);
    return kResultOk;
}

tresult PLUGIN_API CPlugController::getParamValueByString(ParamID, TChar*, ParamValue&) {
    // Typed values are never parsed; hosts always get kResultFalse.
    return kResultFalse;
}

void CPlugController::recall_preset(ParamValue value, const std::atomic<bool>* stopped) {
    // With no flag given, reports never stop.
    const auto reporting = [stopped] { return stopped == nullptr || !stopped->load(); };
    // The controller takes every value; only the host's reports stop. Whether
    // a value is reported is decided once, at its begin: an edit that began
    // ends, even when the host removes the editor inside its beginEdit or
    // performEdit, and none begins after that.
    const auto edit = [&](ParamID id, ParamValue v) {
        const bool reported = reporting();
        if (reported) beginEdit(id);
        EditControllerEx1::setParamNormalized(id, v);
        if (!reported) return;
        performEdit(id, v);
        endEdit(id);
    };
    // The preset parameter is set and reported first, then each program value.
    edit(kParamPreset, value);

    const int index = preset_index_of(value);
    CPlugProgram preset;
    dunmere_fill_program(kDunmereVst3Presets, index, preset);
    // The edits call the base setParamNormalized, which skips the view updates in set_normalized,
    // so the views are told directly below.
    for (ParamID id = 0; id < static_cast<ParamID>(kDunmereProgramParams); ++id) edit(id, preset.value[id]);
    // A view may be removed by what it is told; walk a copy of the list.
    const std::vector<CPlugEditorView*> views = openViews;
    for (CPlugEditorView* view : views) {
        if (view == nullptr) continue;
        for (ParamID id = 0; id < static_cast<ParamID>(kDunmereProgramParams); ++id)
            view->setParameter(id, preset.value[id]);
        view->setProgramName(index, preset.name);
    }
    // The program list change is checked once more at the end and is sent only if reports have not
    // stopped.
    if (reporting()) notifyProgramListChange(kPresetListId, index);
}

tresult PLUGIN_API CPlugController::setParamNormalized(ParamID id, ParamValue value) {
    return set_normalized(id, value, nullptr);
}

tresult CPlugController::select_preset(ParamValue value, const std::atomic<bool>& stopped) {
    return set_normalized(kParamPreset, value, &stopped);
}

tresult CPlugController::set_normalized(ParamID id, ParamValue value, const std::atomic<bool>* stopped) {
    // The view-size ids never reach the base class or the views; a rejected pixel count leaves the
    // size unchanged but still returns kResultOk.
    if (id == kViewWidthId) {
        pixel_count(value, viewWidth);
        return kResultOk;
    }
    if (id == kViewHeightId) {
        pixel_count(value, viewHeight);
        return kResultOk;
    }
    // The recall sets the program parameters first; after that the preset value itself is set and
    // passed to the views like any other.
    if (id == kParamPreset) recall_preset(value, stopped);

    const tresult result = EditControllerEx1::setParamNormalized(id, value);
    // Views get the value the parameter holds (host values are clamped to 0..1).
    const ParamValue shown = result == kResultOk ? getParamNormalized(id) : value;
    // This is a copy for the same reason as in recall_preset.
    const std::vector<CPlugEditorView*> views = openViews;
    for (CPlugEditorView* view : views)
        if (view != nullptr) view->setParameter(id, shown);
    return result;
}

IPlugView* PLUGIN_API CPlugController::createView(FIDString name) {
    // Only the "editor" view type is made.
    if (name == nullptr || std::strcmp(name, ViewType::kEditor) != 0) return nullptr;
    // A new view opens at the size the last view reported.
    const ViewRect rect{0, 0, viewWidth, viewHeight};
    CPlugEditorView* view = new (std::nothrow) CPlugEditorView(this, &rect);
    // When allocation fails the host gets null.
    return view != nullptr ? static_cast<IPlugView*>(view) : nullptr;
}

void CPlugController::editorAttached(EditorView* view) {
    // Views of any other class are not tracked.
    CPlugEditorView* plugView = dynamic_cast<CPlugEditorView*>(view);
    if (plugView == nullptr) return;
    // A view attached twice is listed once.
    if (std::find(openViews.begin(), openViews.end(), plugView) == openViews.end()) openViews.push_back(plugView);
}

void CPlugController::forget_view(EditorView* view) {
    // Every copy of the pointer is erased; a pointer that is not listed changes nothing.
    openViews.erase(std::remove(openViews.begin(), openViews.end(), view), openViews.end());
}

void CPlugController::editorRemoved(EditorView* view) {
    forget_view(view);
}

// Both removal and destruction forget the view, so a view destroyed without being removed leaves
// no pointer behind.
void CPlugController::editorDestroyed(EditorView* view) {
    forget_view(view);
}

int32 PLUGIN_API CPlugController::getProgramListCount() {
    // The list exists only once initialize has declared the preset parameter.
    return parameters.getParameter(kParamPreset) != nullptr ? 1 : 0;
}

tresult PLUGIN_API CPlugController::getProgramListInfo(int32 listIndex, ProgramListInfo& info) {
    if (listIndex != 0 || parameters.getParameter(kParamPreset) == nullptr) return kResultFalse;
    info.id = kPresetListId;
    str8_to_16(info.name, "Factory Presets", 128);
    info.programCount = kDunmereVst3Presets.count();
    return kResultOk;
}

tresult PLUGIN_API CPlugController::getProgramName(ProgramListID listId, int32 programIndex, String128 name) {
    if (listId != kPresetListId || name == nullptr) return kResultFalse;
    char text[128];
    dunmere_preset_list_name(static_cast<int>(programIndex), text, sizeof(text));
    str8_to_16(name, text, 128);
    return kResultOk;
}

tresult PLUGIN_API CPlugController::getMidiControllerAssignment(int32 busIndex, int16, CtrlNumber number, ParamID& id) {
    // On bus 0 and on any channel, only the volume controller is mapped, and it maps to the LF
    // peak parameter.
    if (busIndex != 0 || number != kCtrlVolume) return kResultFalse;
    id = kDunmereParamLFPeak;
    return kResultTrue;
}

void CPlugController::getPresetName(int32 index, char* name) {
    if (name == nullptr) return;
    const int32 last = kDunmereVst3Presets.count() - 1;
    // The index is clamped to the presets; with five presets, -3 reads preset 0 and 7 reads preset
    // 4.
    dunmere_program_name(kDunmereVst3Presets, index < 0 ? 0 : index > last ? last : index, name, 64);
}

} // namespace Vst
} // namespace Steinberg
