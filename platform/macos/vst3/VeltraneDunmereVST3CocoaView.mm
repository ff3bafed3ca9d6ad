// The macOS VST3 view: the view shell with the VST3 view's rules, its edit
// sink bound to the controller, the controller's updates through the
// mailbox, and the host's size.
#include "platform/macos/vst3/VeltraneDunmereVST3CocoaView.h"

#include "editor/editor_core.h"
#include "editor/editor_profile.h"
#include "vst3/CPlugIDs.h"

namespace {

const DunmereCocoaViewRules kVst3ViewRules = {
    &kEditorProfileMacVst3,     "Dunmere-VST3", "Dunmere-VST3",
    /*backing_scale*/ true,
    /*guarded*/ true,
    /*always_stretch*/ true,
    /*no_interpolation*/ false,
};

} // namespace

@implementation VeltraneDunmereVST3CocoaView

- (id)initWithFrame:(NSRect)frame {
    controller = NULL;
    return [super initWithFrame:frame rules:&kVst3ViewRules host:&edit_sink];
}

- (void)setController:(Steinberg::Vst::CPlugController*)editController {
    controller = editController;
    edit_sink.set_controller(editController);
}

- (Steinberg::Vst::CPlugController*)controller {
    return controller;
}

// ---- The controller's updates ----

- (void)setParameter:(int)paramId:(float)value {
    if (!core) return;
    if (paramId >= 0 && paramId < kDunmereProgramParams) {
        core->mailbox().post_parameter(paramId, value);
    } else if (paramId == static_cast<int>(Steinberg::Vst::kParamHostBypass)) {
        core->mailbox().post_grey(value > 0.5f);
        [self setNeedsDisplay:YES];
    }
}

- (void)setProgramName:(int)index:(const char*)name {
    // The name is the controller's; the core reads it back when it shows it.
    if (core) core->mailbox().post_program(index, name != NULL);
}

- (void)startEditorMain {
    // The values handed over at attach are in place for the first draw.
    if (core) core->drain_mailbox();
    [super startEditorMain];
}

// ---- The host's size ----

- (void)setFrameSize:(NSSize)size {
    // NSView's own set-up may size the view before the core exists.
    if (!core) {
        [super setFrameSize:size];
        return;
    }
    const int width = static_cast<int>(size.width + 0.5);
    const int height = static_cast<int>(size.height + 0.5);
    core->set_host_size(width, height);
    [self editorResizeToWidth:width height:height];
}

@end
