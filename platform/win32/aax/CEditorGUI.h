// The AAX editor on Windows: the editor core with the Windows AAX row, the
// host's parameter object and view container as its host (edits as Touch,
// SetParameterNormalizedValue and Release; presses offered to the container
// first, with the modifier keys), the row's own programs, and a toolkit child
// window in the container's HWND at the panel's size.
//
// Threads: the host may make, uninitialise and free the editor on any
// thread; its UI thread opens and closes the editor and runs its window (the
// opening sets the core up there). ParameterUpdated may come on any thread
// and only reads the host's value into the core's mailbox.
//
// Uninitialize tears the editor down (editor_kvx_teardown, as the deletion
// would): the gate shuts and a handler that runs is waited for within the
// limit (not from inside its own host call), so no call of it reaches the
// parameter object the host frees afterwards.
#pragma once

#include <memory>

#include "AAX_CEffectGUI.h"
#include "Dunmere_EditorHost.h"
#include "editor/editor_kvx_parts.h"

class CEditorGUI : public AAX_CEffectGUI {
public:
    CEditorGUI();
    ~CEditorGUI() override;
    CEditorGUI(const CEditorGUI&) = delete;
    CEditorGUI& operator=(const CEditorGUI&) = delete;

    AAX_Result Initialize(AAX_IEffectParameters* inEffectParameters) override;
    AAX_Result Uninitialize() override;
    AAX_Result GetViewSize(AAX_Point* outViewSize) const override;
    // 0 for the editor's eight parameters, AAX_ERROR_INVALID_PARAMETER_ID
    // for any other identifier (or without a parameter object).
    AAX_Result ParameterUpdated(AAX_CParamID inParamID) override;

protected:
    void CreateViewContents() override {}
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

private:
    void TearDown();

    // The host adapter, the core and the window, kept together: the teardown
    // may leave them to a handler that outlasts it. Null once torn down.
    std::unique_ptr<EditorKvxPartsOf<Dunmere_EditorHost>> parts;
};
