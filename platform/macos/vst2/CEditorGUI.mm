// The macOS VST2 editor: the view's size, opening and closing it in the
// host's NSView, and the plug-in's updates kept for it.
#include "platform/macos/vst2/CEditorGUI.h"

#import <AppKit/AppKit.h>

#include "editor/editor_geometry.h"
#include "platform/macos/vst2/VeltraneDunmereVSTCocoaView.h"
#include "sdk/vst2/AudioEffect.h"

namespace {

// The plug-in's UI size (parameter 8), held to 0..1.
float plugin_ui_size(AudioEffect* effect) {
    return effect ? dunmere_clamp_unit(effect->getParameter(kDunmereParamUISize)) : 0.0f;
}

} // namespace

CEditorGUI::CEditorGUI(AudioEffect* e) : AEffEditor(e) {
    // The plug-in's values as it holds them now (its constructor has set them).
    if (e)
        for (int i = 0; i < kDunmereParamCount; ++i) values.set_parameter(i, e->getParameter(i));
}

CEditorGUI::~CEditorGUI() {
    close();
}

bool CEditorGUI::getRect(ERect** out) {
    if (!out) return false;
    // The view is wider than the magnified panel by the side margin on each
    // side (editor_geometry); the host's window gets two points more each way.
    const EditorGeometry g = editor_geometry(plugin_ui_size(effect), 1.0f);
    rect = ERect{0, 0, static_cast<VstInt16>(g.height + 2), static_cast<VstInt16>(g.width + 2)};
    *out = &rect;
    return false;
}

bool CEditorGUI::open(void* parent) {
    if (view != nullptr) return true;
    // Without the host's view there is nowhere to show one.
    if (parent == nullptr) return false;
    const float ui_size = plugin_ui_size(effect);
    const EditorGeometry g = editor_geometry(ui_size, 1.0f);
    width = g.width;
    height = g.height;
    view = [[VeltraneDunmereVSTCocoaView alloc] initWithFrame:NSMakeRect(0, 0, width, height)];
    if (view == nil) return false;
    init_cocoa_view(ui_size, g.u);
    [static_cast<NSView*>(parent) addSubview:view];
    return true;
}

// The view gets the plug-in and this editor first, then the values the
// editor keeps, then it starts (first draw and timer).
void CEditorGUI::init_cocoa_view(float ui_size, float magnification) {
    [view setEffect:effect];
    [view setEditor:this];
    [view setScale:magnification];
    [view setParameter:kDunmereParamUISize:ui_size];
    for (int i = 0; i < kDunmereProgramParams; ++i) [view setParameter:i:values.parameter(i)];
    [view setHostEffEnable:values.host_effect_enable()];
    [view setProgram:values.program()];
    [view startEditorMain];
}

void CEditorGUI::close() {
    if (view == nullptr) return;
    VeltraneDunmereVSTCocoaView* v = view;
    view = nullptr;
    // The timer and the edits under way first: no tick or edit after this.
    // Then the view lets go of the plug-in, so a host that still holds the
    // view reaches nothing of it.
    [v closeEditor];
    [v setEditor:NULL];
    [v setEffect:NULL];
    [v removeFromSuperview];
    [v release];
}

void CEditorGUI::setParameter(int index, float value) {
    values.set_parameter(index, value);
}

void CEditorGUI::setProgram(int program) {
    values.set_program(program);
}

void CEditorGUI::setHostEffEnable(float enable) {
    values.set_host_effect_enable(enable);
}
