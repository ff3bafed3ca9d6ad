#pragma once
// The AAX plug-in's editor on macOS. The plug-in itself carries no images and
// no drawing code: this loads the GUI bundle VeltraneDunmereGUI from the
// plug-in's own resources, has the bundle's factory make the editor view,
// hands the view the host's parameter object and view container, pushes the
// eight values, starts it and places it in the host's NSView; host changes go
// on to the view. The AAX host calls it on its main thread only.
#import <AppKit/AppKit.h>

#include "AAX_CEffectGUI.h"
#include "Dunmere_EditorHost.h"
#include "model/dunmere_parameters.h"
#include "platform/macos/aax/aax_view_selectors.h"

class CEditorGUI : public AAX_CEffectGUI {
public:
    CEditorGUI() = default;
    ~CEditorGUI() override;
    CEditorGUI(const CEditorGUI&) = delete;
    CEditorGUI& operator=(const CEditorGUI&) = delete;

    // The view's size (the panel's) while it exists; the point is left alone otherwise.
    AAX_Result GetViewSize(AAX_Point* outViewSize) const override;
    // 0 for the editor's eight parameters (while there is a parameter object),
    // AAX_ERROR_INVALID_PARAMETER_ID for any other.
    AAX_Result ParameterUpdated(AAX_CParamID inParamID) override;

protected:
    void CreateViewContents() override;
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

private:
    void AddViewContents();
    // Stops the view and takes it out of the host's view; releases the factory.
    void RemoveViewContents();
    // The shared AAX editor rules for reads and answers, on the current parameter object.
    const Dunmere_EditorHost& HostRules();

    // The last values read from the host, by view index (parameter order).
    float cache[kDunmereProgramParams] = {};
    NSView* container = nil;                        // the host's view; not owned
    NSView<DunmereAaxEditorView>* view = nil;       // held by the container while shown
    NSObject<DunmereAaxViewFactory>* factory = nil; // owned
    Dunmere_EditorHost host_rules;
};
