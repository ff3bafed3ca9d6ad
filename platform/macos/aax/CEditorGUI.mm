// The macOS AAX editor glue: the GUI bundle from the plug-in's own resources,
// the view's hand-over, host changes, and the view's teardown.
#include "platform/macos/aax/CEditorGUI.h"

#include <new>

#include "Dunmere_GUI.h"
#include "platform/macos/aax/aax_gui_bundle.h"

namespace {

NSString* const kGuiBundleName = @"VeltraneDunmereGUI.bundle";

// A view that takes every message of the hand-over.
bool answers_hand_over(NSView* view) {
    if (view == nil || ![view isKindOfClass:[NSView class]]) return false;
    const SEL needed[] = {
        @selector(setEffectParameterPtr:),
        @selector(setViewContainerPtr:),
        @selector(setParameter::),
        @selector(startEditorMain),
        @selector(closeEditor)
    };
    for (SEL s : needed)
        if (![view respondsToSelector:s]) return false;
    return true;
}

} // namespace

AAX_IEffectGUI* AAX_CALLBACK Dunmere_GUI_Create() {
    return new (std::nothrow) CEditorGUI;
}

CEditorGUI::~CEditorGUI() {
    RemoveViewContents();
}

const Dunmere_EditorHost& CEditorGUI::HostRules() {
    host_rules.set_parameters(GetEffectParameters());
    return host_rules;
}

void CEditorGUI::CreateViewContents() {
    if (factory != nil) return;
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    // This plug-in's bundle, from its own code: whatever other copies of it a
    // host has loaded, and however it was loaded.
    NSBundle* own = dunmere_bundle_containing(reinterpret_cast<const void*>(&Dunmere_GUI_Create));
    if (own == nil)
        NSLog(@"** ERROR ** Dunmere-AAX: the plug-in's own bundle is not found");
    else
        factory = dunmere_make_principal_instance(own, kGuiBundleName, @selector(uiViewForAAX));
    [pool release];
}

void CEditorGUI::CreateViewContainer() {
    if (GetViewContainerType() != AAX_eViewContainer_Type_NSView) return;
    container = static_cast<NSView*>(GetViewContainerPtr());
    AddViewContents();
}

void CEditorGUI::AddViewContents() {
    if (container == nil || view != nil) return;
    // A window opened again after a close gets a factory again.
    CreateViewContents();
    if (factory == nil) return;
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSView* made = [factory uiViewForAAX];
    if (!answers_hand_over(made)) {
        NSLog(@"** ERROR ** Dunmere-AAX: the GUI bundle's factory made no editor view");
        [pool release];
        return;
    }
    NSView<DunmereAaxEditorView>* editor = static_cast<NSView<DunmereAaxEditorView>*>(made);
    const Dunmere_EditorHost& rules = HostRules();
    for (int p = 0; p < kDunmereProgramParams; ++p) rules.read(p, &cache[p]); // a failed read keeps the entry
    // The host's pointers go over as they are, null or not; the view never owns them.
    [editor setEffectParameterPtr:GetEffectParameters()];
    [editor setViewContainerPtr:GetViewContainer()];
    for (int p = 0; p < kDunmereProgramParams; ++p) [editor setParameter:p:cache[p]];
    [editor startEditorMain];
    [container addSubview:editor];
    view = editor; // the container holds it from here on
    [pool release];
}

void CEditorGUI::RemoveViewContents() {
    if (view != nil) {
        // The timer and the edits under way first: no tick or edit may reach
        // the host once the container lets the view go.
        [view closeEditor];
        [view removeFromSuperview];
        view = nil;
    }
    [factory release];
    factory = nil;
}

void CEditorGUI::DeleteViewContainer() {
    RemoveViewContents();
    container = nil; // the host's view may go with its container
}

AAX_Result CEditorGUI::GetViewSize(AAX_Point* outViewSize) const {
    if (view != nil && outViewSize != NULL) {
        const NSRect frame = [view frame];
        outViewSize->horz = static_cast<float>(frame.size.width);
        outViewSize->vert = static_cast<float>(frame.size.height);
    }
    return 0;
}

AAX_Result CEditorGUI::ParameterUpdated(AAX_CParamID inParamID) {
    const Dunmere_EditorHost& rules = HostRules();
    const int index = Dunmere_EditorHost::parameter_of(inParamID);
    float value = 0.0f;
    if (index >= 0 && rules.read(index, &value)) {
        cache[index] = value;
        if (view != nil) [view setParameter:index:value];
    }
    return rules.update_result(inParamID);
}
