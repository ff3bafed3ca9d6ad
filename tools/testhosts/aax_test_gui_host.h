// The editor side of the AAX test host: the effect's editor made by its
// factory, the parameter object the host hands it (recording the editor's
// Touch, Set and Release calls on the way to the plug-in's own object), a
// view container of the host's (recording the presses offered to it), and the
// host's own parameter changes passed on through ParameterUpdated.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IViewContainer.h"
#include "tools/testhosts/aax_test_host.h"

namespace aax_test {

struct ParameterCall {
    std::string what; // "touch", "set", "release"
    std::string id;
    double value; // of "set"; 0 else
    bool operator==(const ParameterCall& o) const { return what == o.what && id == o.id && value == o.value; }
};

// The host's parameter object as the editor sees it: every call reaches the
// plug-in's own object; the editor's edits are recorded.
class RecordingParameters : public AAX_IEffectParameters {
public:
    explicit RecordingParameters(AAX_IEffectParameters& inPlugIn) : mPlugIn(inPlugIn) {}

    std::vector<ParameterCall> calls;
    // Every GetParameterNormalizedValue fails while set.
    bool failReads = false;
    // Runs at each Touch before it reaches the plug-in: a host that keeps the
    // editor waiting there.
    std::function<void()> onTouch;

    AAX_Result Initialize(AAX_IController* inController) override;
    AAX_Result Uninitialize() override;
    AAX_Result GetNumberOfParameters(int32_t* outNumParameters) const override;
    AAX_Result GetMasterBypassParameter(AAX_CString* outIdentifier) const override;
    AAX_Result GetParameterIDFromIndex(int32_t inIndex, AAX_CString* outIdentifier) const override;
    AAX_Result GetParameterIndex(AAX_CParamID inIdentifier, int32_t* outIndex) const override;
    AAX_Result GetParameterName(AAX_CParamID inIdentifier, AAX_CString* outName) const override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID inIdentifier, bool* outAutomatable) const override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID inIdentifier, int32_t* outNumSteps) const override;
    AAX_Result GetParameterType(AAX_CParamID inIdentifier, AAX_EParameterType* outType) const override;
    AAX_Result GetParameterValueString(AAX_CParamID inIdentifier, AAX_CString* outValueString,
                                       int32_t inMaxLength) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID inIdentifier, double inNormalizedValue,
                                           AAX_CString* outValueString, int32_t inMaxLength) const override;
    AAX_Result GetParameterValueFromString(AAX_CParamID inIdentifier, double* outNormalizedValue,
                                           const AAX_CString& inValueString) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID inIdentifier, double* outValue) const override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue) override;
    AAX_Result TouchParameter(AAX_CParamID inIdentifier) override;
    AAX_Result ReleaseParameter(AAX_CParamID inIdentifier) override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue,
                                              AAX_EUpdateSource inSource) override;
    AAX_Result GenerateCoefficients() override;
    AAX_Result ResetFieldData(AAX_CFieldIndex inFieldIndex, void* outData, uint32_t inDataSize) const override;
    AAX_Result GetNumberOfChunks(int32_t* outNumChunks) const override;
    AAX_Result GetChunkIDFromIndex(int32_t inIndex, AAX_CTypeID* outChunkID) const override;
    AAX_Result GetChunkSize(AAX_CTypeID inChunkID, uint32_t* outSize) const override;
    AAX_Result GetChunk(AAX_CTypeID inChunkID, AAX_SPlugInChunk* outChunk) const override;
    AAX_Result SetChunk(AAX_CTypeID inChunkID, const AAX_SPlugInChunk* inChunk) override;

private:
    AAX_IEffectParameters& mPlugIn;
};

// A view container of the host: its type and native view, and the presses
// the editor offers it, which it takes (answers 0) while takesPresses is set.
class RecordingViewContainer : public AAX_IViewContainer {
public:
    RecordingViewContainer(int32_t inType, void* inPtr) : mType(inType), mPtr(inPtr) {}

    struct Offer {
        std::string id;
        uint32_t modifiers;
        bool operator==(const Offer& o) const { return id == o.id && modifiers == o.modifiers; }
    };
    std::vector<Offer> offers;
    bool takesPresses = false;

    int32_t GetType() override { return mType; }
    void* GetPtr() override { return mPtr; }
    AAX_Result HandleParameterMouseDown(AAX_CParamID inParamID, uint32_t inModifiers) override;

private:
    int32_t mType;
    void* mPtr;
};

// The editor of one instance, as the host drives it.
class EditorSession {
public:
    // The editor made by the effect's GUI factory and initialised with a
    // recording parameter object over the instance's own. Editor() is null
    // when the effect registers no factory or the factory makes nothing.
    EditorSession(const EffectDescriptor& inEffect, Instance& inInstance);
    // Uninitialises and deletes the editor, as the host owns it.
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    AAX_IEffectGUI* Editor() const { return mEditor; }
    RecordingParameters& Parameters() { return mParameters; }

    // The host's window opens with this container, or closes.
    void Open(AAX_IViewContainer* inContainer) { mEditor->SetViewContainer(inContainer); }
    void Close() { mEditor->SetViewContainer(nullptr); }
    // Uninitialises and deletes the editor now; the parameter object stays.
    // Editor() is null afterwards.
    void Free();
    // A change the host makes itself (automation, a control surface): the
    // value into the plug-in's parameter object, then the editor is told.
    // The editor's answer.
    AAX_Result HostChange(AAX_CParamID inIdentifier, double inValue);

private:
    Instance& mInstance;
    RecordingParameters mParameters;
    AAX_IEffectGUI* mEditor = nullptr;
};

} // namespace aax_test
