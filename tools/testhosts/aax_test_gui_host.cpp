/*
 * Wraps the plug-in's parameter object so that the editor's Touch, Set and Release calls are
 * logged before they pass through, and logs the parameter presses offered to the host's view
 * container. EditorSession builds the editor from the effect's GUI factory and initialises it with
 * the recording wrapper. As a result, every parameter call the editor makes goes through
 * RecordingParameters to the Instance's own object. Host-side changes take the other road:
 * straight into the plug-in's object, then ParameterUpdated on the editor. HostChange, Open and
 * Close need a live editor, so they must not be called after Free or when the factory made
 * nothing.
 */
#include "tools/testhosts/aax_test_gui_host.h"

#include "AAX_Errors.h"

namespace aax_test {

// --- the parameter object the editor gets ---

AAX_Result RecordingParameters::Initialize(AAX_IController* inController) {
    // The instance's controller is passed straight on; the wrapper keeps no controller of its own.
    return mPlugIn.Initialize(inController);
}

AAX_Result RecordingParameters::Uninitialize() {
    return mPlugIn.Uninitialize();
}

// This and the other reads and conversions pass through unchanged and unrecorded. Only
// GetParameterNormalizedValue can be made to fail from here.
AAX_Result RecordingParameters::GetNumberOfParameters(int32_t* outNumParameters) const {
    return mPlugIn.GetNumberOfParameters(outNumParameters);
}

AAX_Result RecordingParameters::GetMasterBypassParameter(AAX_CString* outIdentifier) const {
    return mPlugIn.GetMasterBypassParameter(outIdentifier);
}

AAX_Result RecordingParameters::GetParameterIDFromIndex(int32_t inIndex, AAX_CString* outIdentifier) const {
    return mPlugIn.GetParameterIDFromIndex(inIndex, outIdentifier);
}

AAX_Result RecordingParameters::GetParameterIndex(AAX_CParamID inIdentifier, int32_t* outIndex) const {
    return mPlugIn.GetParameterIndex(inIdentifier, outIndex);
}

AAX_Result RecordingParameters::GetParameterName(AAX_CParamID inIdentifier, AAX_CString* outName) const {
    return mPlugIn.GetParameterName(inIdentifier, outName);
}

AAX_Result RecordingParameters::GetParameterIsAutomatable(AAX_CParamID inIdentifier, bool* outAutomatable) const {
    return mPlugIn.GetParameterIsAutomatable(inIdentifier, outAutomatable);
}

AAX_Result RecordingParameters::GetParameterNumberOfSteps(AAX_CParamID inIdentifier, int32_t* outNumSteps) const {
    return mPlugIn.GetParameterNumberOfSteps(inIdentifier, outNumSteps);
}

AAX_Result RecordingParameters::GetParameterType(AAX_CParamID inIdentifier, AAX_EParameterType* outType) const {
    return mPlugIn.GetParameterType(inIdentifier, outType);
}

AAX_Result RecordingParameters::GetParameterValueString(AAX_CParamID inIdentifier, AAX_CString* outValueString,
                                                        int32_t inMaxLength) const {
    return mPlugIn.GetParameterValueString(inIdentifier, outValueString, inMaxLength);
}

AAX_Result RecordingParameters::GetParameterStringFromValue(AAX_CParamID inIdentifier, double inNormalizedValue,
                                                            AAX_CString* outValueString, int32_t inMaxLength) const {
    return mPlugIn.GetParameterStringFromValue(inIdentifier, inNormalizedValue, outValueString, inMaxLength);
}

AAX_Result RecordingParameters::GetParameterValueFromString(AAX_CParamID inIdentifier, double* outNormalizedValue,
                                                            const AAX_CString& inValueString) const {
    return mPlugIn.GetParameterValueFromString(inIdentifier, outNormalizedValue, inValueString);
}

AAX_Result RecordingParameters::GetParameterNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const {
    // With failReads set, the plug-in's object is not consulted at all and *outValue is left as
    // the caller had it.
    if (failReads) return AAX_ERROR_INVALID_PARAMETER_ID;
    return mPlugIn.GetParameterNormalizedValue(inIdentifier, outValue);
}

AAX_Result RecordingParameters::GetParameterDefaultNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const {
    return mPlugIn.GetParameterDefaultNormalizedValue(inIdentifier, outValue);
}

AAX_Result RecordingParameters::SetParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue) {
    // Logged before forwarding, so the record holds the editor's request even when the plug-in
    // refuses it. A null identifier is logged as an empty string, since a std::string cannot be
    // built from null.
    calls.push_back({"set", inIdentifier ? inIdentifier : "", inValue});
    return mPlugIn.SetParameterNormalizedValue(inIdentifier, inValue);
}

AAX_Result RecordingParameters::TouchParameter(AAX_CParamID inIdentifier) {
    // Logged with value 0. onTouch then runs before the plug-in sees the touch, so a test can act
    // or block between the editor's touch and its effect.
    calls.push_back({"touch", inIdentifier ? inIdentifier : "", 0.0});
    if (onTouch) onTouch();
    return mPlugIn.TouchParameter(inIdentifier);
}

AAX_Result RecordingParameters::ReleaseParameter(AAX_CParamID inIdentifier) {
    // Logged like Touch, with value 0, so a full gesture appears in calls as touch, set…, release.
    calls.push_back({"release", inIdentifier ? inIdentifier : "", 0.0});
    return mPlugIn.ReleaseParameter(inIdentifier);
}

AAX_Result RecordingParameters::UpdateParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue,
                                                               AAX_EUpdateSource inSource) {
    // Not recorded, unlike SetParameterNormalizedValue, so calls holds only the three gesture
    // kinds.
    return mPlugIn.UpdateParameterNormalizedValue(inIdentifier, inValue, inSource);
}

AAX_Result RecordingParameters::GenerateCoefficients() {
    return mPlugIn.GenerateCoefficients();
}

AAX_Result RecordingParameters::ResetFieldData(AAX_CFieldIndex inFieldIndex, void* outData, uint32_t inDataSize) const {
    return mPlugIn.ResetFieldData(inFieldIndex, outData, inDataSize);
}

AAX_Result RecordingParameters::GetNumberOfChunks(int32_t* outNumChunks) const {
    return mPlugIn.GetNumberOfChunks(outNumChunks);
}

AAX_Result RecordingParameters::GetChunkIDFromIndex(int32_t inIndex, AAX_CTypeID* outChunkID) const {
    return mPlugIn.GetChunkIDFromIndex(inIndex, outChunkID);
}

AAX_Result RecordingParameters::GetChunkSize(AAX_CTypeID inChunkID, uint32_t* outSize) const {
    return mPlugIn.GetChunkSize(inChunkID, outSize);
}

AAX_Result RecordingParameters::GetChunk(AAX_CTypeID inChunkID, AAX_SPlugInChunk* outChunk) const {
    return mPlugIn.GetChunk(inChunkID, outChunk);
}

AAX_Result RecordingParameters::SetChunk(AAX_CTypeID inChunkID, const AAX_SPlugInChunk* inChunk) {
    return mPlugIn.SetChunk(inChunkID, inChunk);
}

// --- the host's view container ---

AAX_Result RecordingViewContainer::HandleParameterMouseDown(AAX_CParamID inParamID, uint32_t inModifiers) {
    // Every offer is logged whether or not it is taken. The answer is AAX_SUCCESS only while
    // takesPresses is set.
    offers.push_back({inParamID ? inParamID : "", inModifiers});
    return takesPresses ? AAX_SUCCESS : AAX_ERROR_UNIMPLEMENTED;
}

// --- the editor ---

EditorSession::EditorSession(const EffectDescriptor& inEffect, Instance& inInstance)
    : mInstance(inInstance), mParameters(inInstance.Parameters()) {
    // A missing or null factory entry leaves mEditor null, which Editor() reports. The session
    // still offers Parameters().
    auto create = inEffect.procPtrs.find(kAAX_ProcPtrID_Create_EffectGUI);
    if (create == inEffect.procPtrs.end() || !create->second) return;
    // The stored void* is cast back to the factory's signature. The editor the factory returns is
    // owned by this session from here on.
    mEditor = reinterpret_cast<AAX_IEffectGUI* (*)()>(create->second)();
    // Initialised with the recording wrapper, not the plug-in's object, which is what routes the
    // editor's edits into calls.
    if (mEditor) mEditor->Initialize(&mParameters);
}

EditorSession::~EditorSession() {
    // Free returns at once when the editor is already gone, so destruction after an explicit Free
    // does nothing more.
    Free();
}

void EditorSession::Free() {
    if (!mEditor) return;
    // Uninitialize runs before delete while the parameter wrapper still exists. Nulling mEditor
    // afterwards makes a second Free, or the destructor, skip it.
    mEditor->Uninitialize();
    delete mEditor;
    mEditor = nullptr;
}

AAX_Result EditorSession::HostChange(AAX_CParamID inIdentifier, double inValue) {
    // The value goes to the plug-in's own object, bypassing the wrapper, so it does not show in
    // calls. Its result is ignored; only the editor's answer is returned.
    mInstance.Parameters().SetParameterNormalizedValue(inIdentifier, inValue);
    return mEditor->ParameterUpdated(inIdentifier);
}

} // namespace aax_test
