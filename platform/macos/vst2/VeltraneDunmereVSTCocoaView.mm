// The macOS VST2 view: the view shell with the VST2 view's rules, its edit
// sink bound to the plug-in, and the host's changes taken from the editor.
#include "platform/macos/vst2/VeltraneDunmereVSTCocoaView.h"

#include "editor/editor_core.h"
#include "editor/editor_profile.h"
#include "platform/macos/vst2/CEditorGUI.h"

namespace {

const DunmereCocoaViewRules kVstViewRules = {
    &kEditorProfileMacVst2,    "Dunmere-VST", "Dunmere",
    /*backing_scale*/ true,
    /*guarded*/ true,
    /*always_stretch*/ false,
    /*no_interpolation*/ true,
};

} // namespace

@implementation VeltraneDunmereVSTCocoaView

- (id)initWithFrame:(NSRect)frame {
    mEffect = NULL;
    mEditor = NULL;
    return [super initWithFrame:frame rules:&kVstViewRules host:&edit_sink];
}

- (void)setEffect:(AudioEffect*)effect {
    mEffect = effect;
    edit_sink.set_effect(effect);
}

- (void)setEditor:(CEditorGUI*)editor {
    mEditor = editor;
}

- (AudioEffect*)effect {
    return mEffect;
}

// ---- The plug-in's values at open ----

- (void)setParameter:(int)index:(float)value {
    if (core) core->host_parameter(index, value);
}

- (void)setProgram:(int)index {
    // Before the first draw the core only keeps the index.
    if (core) core->host_program(index, true);
}

- (void)setHostEffEnable:(float)value {
    if (core) core->host_grey(!(value > 0.5f));
}

// ---- Host changes ----

- (void)takeHostChanges {
    if (core && mEditor) core->drain_mailbox(mEditor->state().changes());
}

- (void)startEditorMain {
    // What the host changed since the editor handed its values over is in
    // place for the first draw; a program change then only sets the index.
    [self takeHostChanges];
    [super startEditorMain];
}

- (void)guiUpdateCallback {
    [self takeHostChanges];
    [super guiUpdateCallback];
}

@end
