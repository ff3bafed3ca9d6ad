/*
 * Implements the controller side of a plug-in. Parameter queries are looked up by id or index in
 * the ParameterContainer, and unknown ids fall back to a neutral answer. The host's component
 * handler is kept with one reference and receives the edits the plug-in reports. EditControllerEx1
 * adds a list of units filled through addUnit. terminate empties the parameters and the units and
 * drops the handler, so lookups made after it fail or fall back.
 */
#include "sdk/vst3/editcontroller.h"

namespace Steinberg {
namespace Vst {

EditController::EditController() = default;

EditController::~EditController() {
    // The handler is released here only if terminate did not already release it and set it to
    // null.
    if (componentHandler != nullptr) componentHandler->release();
}

// Each answer adds a reference before returning the pointer. Interfaces not matched here go on to
// ComponentBase.
tresult PLUGIN_API EditController::queryInterface(const TUID iid, void** obj) {
    // A null out-pointer is refused before any interface is matched or any reference is taken.
    if (obj == nullptr) return kInvalidArgument;
    if (answer<IEditController>(iid, this, obj)) return kResultOk;
    // IPluginBase is answered with the pointer of the IEditController sub-object, so the host gets
    // one fixed pointer for it.
    if (answer<IPluginBase>(iid, static_cast<IEditController*>(this), obj)) return kResultOk;
    if (answer<IEditController2>(iid, this, obj)) return kResultOk;
    return ComponentBase::queryInterface(iid, obj);
}

tresult PLUGIN_API EditController::initialize(FUnknown* context) {
    return ComponentBase::initialize(context);
}

tresult PLUGIN_API EditController::terminate() {
    // Parameters are emptied before the handler goes, so later lookups return kResultFalse or
    // their fallback values.
    parameters.removeAll();
    if (componentHandler != nullptr) {
        componentHandler->release();
        componentHandler = nullptr;
    }
    return ComponentBase::terminate();
}

// The three state methods report kNotImplemented for any stream. A derived controller must
// override them to keep state.
tresult PLUGIN_API EditController::setComponentState(IBStream*) {
    return kNotImplemented;
}
tresult PLUGIN_API EditController::setState(IBStream*) {
    return kNotImplemented;
}
tresult PLUGIN_API EditController::getState(IBStream*) {
    return kNotImplemented;
}

int32 PLUGIN_API EditController::getParameterCount() {
    return parameters.getParameterCount();
}

tresult PLUGIN_API EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info) {
    Parameter* p = parameters.getParameterByIndex(paramIndex);
    // A parameter that cannot be found leaves info untouched.
    if (p == nullptr) return kResultFalse;
    info = p->getInfo();
    return kResultTrue;
}

tresult PLUGIN_API EditController::getParamStringByValue(ParamID id, ParamValue value, String128 string) {
    Parameter* p = parameters.getParameter(id);
    // The string buffer is checked as well as the id, because toString writes into it.
    if (p == nullptr || string == nullptr) return kResultFalse;
    p->toString(value, string);
    return kResultTrue;
}

tresult PLUGIN_API EditController::getParamValueByString(ParamID id, TChar* string, ParamValue& value) {
    Parameter* p = parameters.getParameter(id);
    if (p == nullptr || string == nullptr) return kResultFalse;
    // The bool from fromString becomes kResultTrue or kResultFalse. A parse failure is reported
    // like an unknown id.
    return p->fromString(string, value) ? kResultTrue : kResultFalse;
}

ParamValue PLUGIN_API EditController::normalizedParamToPlain(ParamID id, ParamValue value) {
    Parameter* p = parameters.getParameter(id);
    // For an unknown id the value comes back unchanged, so 0.25 stays 0.25.
    return p != nullptr ? p->toPlain(value) : value;
}

ParamValue PLUGIN_API EditController::plainParamToNormalized(ParamID id, ParamValue plain) {
    Parameter* p = parameters.getParameter(id);
    return p != nullptr ? p->toNormalized(plain) : plain;
}

ParamValue PLUGIN_API EditController::getParamNormalized(ParamID id) {
    Parameter* p = parameters.getParameter(id);
    // An unknown id reads as 0.0 rather than failing.
    return p != nullptr ? p->getNormalized() : 0.0;
}

tresult PLUGIN_API EditController::setParamNormalized(ParamID id, ParamValue value) {
    Parameter* p = parameters.getParameter(id);
    if (p == nullptr) return kResultFalse;
    p->setNormalized(value);
    return kResultTrue;
}

tresult PLUGIN_API EditController::setComponentHandler(IComponentHandler* handler) {
    // Returns early when the handler is the same one. Releasing first could delete an object held
    // only here, before addRef runs again. Passing null twice also ends here.
    if (handler == componentHandler) return kResultTrue;
    // The old handler is released before the new one is stored and given its own reference.
    if (componentHandler != nullptr) componentHandler->release();
    componentHandler = handler;
    if (componentHandler != nullptr) componentHandler->addRef();
    return kResultTrue;
}

// No editor is created, whatever view name is asked for.
IPlugView* PLUGIN_API EditController::createView(FIDString) {
    return nullptr;
}

tresult PLUGIN_API EditController::setKnobMode(KnobMode mode) {
    knobMode = mode;
    return kResultTrue;
}
// Both methods answer kResultFalse whether onlyCheck is set or not.
tresult PLUGIN_API EditController::openHelp(TBool) {
    return kResultFalse;
}
tresult PLUGIN_API EditController::openAboutBox(TBool) {
    return kResultFalse;
}

// Callers bracket performEdit for an id between beginEdit and endEdit. Each call forwards to the
// handler from setComponentHandler, so before that call or after terminate it returns
// kResultFalse.
tresult EditController::beginEdit(ParamID id) {
    return componentHandler != nullptr ? componentHandler->beginEdit(id) : kResultFalse;
}
tresult EditController::performEdit(ParamID id, ParamValue value) {
    return componentHandler != nullptr ? componentHandler->performEdit(id, value) : kResultFalse;
}
tresult EditController::endEdit(ParamID id) {
    return componentHandler != nullptr ? componentHandler->endEdit(id) : kResultFalse;
}

// The editor hooks do nothing unless a derived controller overrides them.
void EditController::editorDestroyed(EditorView*) {}
void EditController::editorAttached(EditorView*) {}
void EditController::editorRemoved(EditorView*) {}

tresult PLUGIN_API EditControllerEx1::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    // IUnitInfo is matched first; everything else goes down the EditController chain.
    if (answer<IUnitInfo>(iid, this, obj)) return kResultOk;
    return EditController::queryInterface(iid, obj);
}

tresult PLUGIN_API EditControllerEx1::terminate() {
    // Units are cleared before the base releases the handler and parameters.
    units.clear();
    return EditController::terminate();
}

tresult EditControllerEx1::notifyProgramListChange(ProgramListID listId, int32 programIndex) {
    IComponentHandler* handler = getComponentHandler();
    if (handler == nullptr) return kResultFalse;
    IUnitHandler* unitHandler = nullptr;
    // A successful queryInterface hands over a reference that must be released after the call.
    if (handler->queryInterface(IUnitHandler::iid.data(), reinterpret_cast<void**>(&unitHandler)) != kResultOk ||
        unitHandler == nullptr)
        return kResultFalse;
    const tresult result = unitHandler->notifyProgramListChange(listId, programIndex);
    // Balances the reference taken by queryInterface, whatever the notification returned.
    unitHandler->release();
    return result;
}

int32 PLUGIN_API EditControllerEx1::getUnitCount() {
    return static_cast<int32>(units.size());
}

tresult PLUGIN_API EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info) {
    // With two units, only indices 0 and 1 pass; -1 or 2 give kResultFalse.
    if (unitIndex < 0 || unitIndex >= getUnitCount()) return kResultFalse;
    info = units[static_cast<size_t>(unitIndex)];
    return kResultTrue;
}

// No program lists are offered. The program getters below all answer kResultFalse.
int32 PLUGIN_API EditControllerEx1::getProgramListCount() {
    return 0;
}
tresult PLUGIN_API EditControllerEx1::getProgramListInfo(int32, ProgramListInfo&) {
    return kResultFalse;
}
tresult PLUGIN_API EditControllerEx1::getProgramName(ProgramListID, int32, String128) {
    return kResultFalse;
}
tresult PLUGIN_API EditControllerEx1::getProgramInfo(ProgramListID, int32, CString, String128) {
    return kResultFalse;
}
tresult PLUGIN_API EditControllerEx1::hasProgramPitchNames(ProgramListID, int32) {
    return kResultFalse;
}
tresult PLUGIN_API EditControllerEx1::getProgramPitchName(ProgramListID, int32, int16, String128) {
    return kResultFalse;
}
UnitID PLUGIN_API EditControllerEx1::getSelectedUnit() {
    return selectedUnit;
}
tresult PLUGIN_API EditControllerEx1::selectUnit(UnitID unitId) {
    // Any id is accepted, even one that was never added with addUnit.
    selectedUnit = unitId;
    return kResultTrue;
}
// Bus-to-unit lookup and program data are not supported and always return kResultFalse.
tresult PLUGIN_API EditControllerEx1::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) {
    return kResultFalse;
}
tresult PLUGIN_API EditControllerEx1::setUnitProgramData(int32, int32, IBStream*) {
    return kResultFalse;
}

} // namespace Vst
} // namespace Steinberg
