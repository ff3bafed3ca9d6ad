// The edit controller: parameters, the host's component handler and the
// editor views it hands out. EditControllerEx1 adds units and program lists.
#pragma once

#include <vector>

#include "sdk/vst3/componentbase.h"
#include "sdk/vst3/iplugview.h"
#include "sdk/vst3/ivsteditcontroller.h"
#include "sdk/vst3/parameters.h"

namespace Steinberg {
namespace Vst {

// Only declared, because the hooks below take it by pointer.
class EditorView;

// Combines ComponentBase with both controller interfaces. All of them share one reference count
// through FObject.
class EditController : public ComponentBase, public IEditController, public IEditController2 {
public:
    EditController();
    ~EditController() override;

    // Routes addRef and release from every base to FObject's single count, so the object is
    // deleted only once.
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;

    tresult PLUGIN_API setComponentState(IBStream* state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;
    int32 PLUGIN_API getParameterCount() override;
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
    tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
    ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
    ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
    IPlugView* PLUGIN_API createView(FIDString name) override;

    tresult PLUGIN_API setKnobMode(KnobMode mode) override;
    tresult PLUGIN_API openHelp(TBool onlyCheck) override;
    tresult PLUGIN_API openAboutBox(TBool onlyCheck) override;

    // Edits reported to the host; kResultFalse without a handler.
    tresult beginEdit(ParamID id);
    tresult performEdit(ParamID id, ParamValue valueNormalized);
    tresult endEdit(ParamID id);

    // Told by the editor views of their life.
    virtual void editorDestroyed(EditorView* view);
    virtual void editorAttached(EditorView* view);
    virtual void editorRemoved(EditorView* view);

    // Returns the raw pointer without adding a reference. It stays valid only while this
    // controller holds it.
    IComponentHandler* getComponentHandler() const { return componentHandler; }

protected:
    // Protected so that derived controllers can add parameters. terminate empties it.
    ParameterContainer parameters;

private:
    // Holds one reference, taken in setComponentHandler and released on replacement, in terminate
    // or in the destructor.
    IComponentHandler* componentHandler = nullptr;
    // Last mode given to setKnobMode; 0 until then.
    KnobMode knobMode = 0;
};

// Adds IUnitInfo. It answers units from its own list, while program lists stay empty.
class EditControllerEx1 : public EditController, public IUnitInfo {
public:
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    tresult PLUGIN_API terminate() override;

    // Appends with no duplicate check. A unit's index is its position in the order it was added.
    void addUnit(const UnitInfo& info) { units.push_back(info); }
    // Tells the host (through IUnitHandler, when its handler has one).
    tresult notifyProgramListChange(ProgramListID listId, int32 programIndex);

    int32 PLUGIN_API getUnitCount() override;
    tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) override;
    int32 PLUGIN_API getProgramListCount() override;
    tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
    tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                      String128 attributeValue) override;
    tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
    tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                           String128 name) override;
    UnitID PLUGIN_API getSelectedUnit() override;
    tresult PLUGIN_API selectUnit(UnitID unitId) override;
    tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                    UnitID& unitId) override;
    tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;

private:
    // Filled only by addUnit and cleared by terminate.
    std::vector<UnitInfo> units;
    // Starts at the root unit until selectUnit changes it.
    UnitID selectedUnit = kRootUnitId;
};

} // namespace Vst
} // namespace Steinberg
