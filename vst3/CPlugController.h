// The VST3 edit controller: parameters and their texts, the five factory
// presets as a program list, MIDI mapping, the open editor views and the
// editor size they report.
#pragma once

#include <atomic>
#include <vector>

#include "editor/editor_layout.h"
#include "sdk/vst3/editcontroller.h"
#include "vst3/CPlugPresets.h"

namespace Steinberg {
namespace Vst {

class CPlugEditorView;

class CPlugController : public EditControllerEx1, public IMidiMapping {
public:
    CPlugController();
    ~CPlugController() override;

    // The factory's create function: the IEditController side, or null.
    static FUnknown* createInstance(void* context);

    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    tresult receiveText(const char8* text) override;
    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;
    tresult PLUGIN_API setComponentState(IBStream* state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;
    tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
    tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
    IPlugView* PLUGIN_API createView(FIDString name) override;
    void editorDestroyed(EditorView* view) override;
    void editorAttached(EditorView* view) override;
    void editorRemoved(EditorView* view) override;
    int32 PLUGIN_API getProgramListCount() override;
    tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
    tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                   ParamID& id) override;

    // The name of preset clamp(index, 0, n - 1) of the n presets into a buffer of 64 bytes.
    void getPresetName(int32 index, char* name);
    // An editor's choice of preset: setParamNormalized of the preset
    // parameter, except that the recall's reports to the host stop once
    // `stopped` is set (the editor is torn down meanwhile, maybe by the host
    // inside one of those reports).
    tresult select_preset(ParamValue value, const std::atomic<bool>& stopped);

private:
    void declare_unit_and_parameters();
    tresult set_normalized(ParamID id, ParamValue value, const std::atomic<bool>* stopped);
    // The preset's values into every program parameter, each reported to the
    // host as an edit of its own, until `stopped` (null: never) is set; an
    // edit whose begin was reported is reported to its end.
    void recall_preset(ParamValue value, const std::atomic<bool>* stopped);
    void forget_view(EditorView* view);

    std::vector<CPlugEditorView*> openViews; // attached views; not owned
    int32 viewHeight = kEditorPanelHeight;
    int32 viewWidth = kEditorWindowWidth;
};

} // namespace Vst
} // namespace Steinberg
