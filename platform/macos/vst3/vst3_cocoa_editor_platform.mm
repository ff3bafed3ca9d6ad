// The Cocoa platform of the VST3 plug-view: opening the view in the host's
// NSView, passing the controller's updates and the host's size on, and
// closing it.
#include "platform/macos/vst3/vst3_cocoa_editor_platform.h"

#import <AppKit/AppKit.h>

#include "platform/macos/vst3/VeltraneDunmereVST3CocoaView.h"
#include "vst3/CPlugIDs.h"

namespace {

using Steinberg::int32;
using Steinberg::Vst::CPlugController;
using Steinberg::Vst::CPlugEditorValues;

VeltraneDunmereVST3CocoaView* view_of(void* editor) {
    return static_cast<VeltraneDunmereVST3CocoaView*>(editor);
}

// Sizes are points: the backing scale is the view's own business.
float points(void*) {
    return 1.0f;
}

void* open_view(void*, void* parent, int32 width, int32 height, CPlugController* controller,
                const CPlugEditorValues* values) {
    if (parent == nullptr || values == nullptr) return nullptr;
    VeltraneDunmereVST3CocoaView* view =
        [[VeltraneDunmereVST3CocoaView alloc] initWithFrame:NSMakeRect(0, 0, width, height)];
    if (view == nil) return nullptr;
    [view setController:controller];
    for (int p = 0; p < kDunmereProgramParams; ++p) [view setParameter:p:values->value[p]];
    const int host_bypass = Steinberg::Vst::kParamHostBypass;
    [view setParameter:host_bypass:values->value[kDunmereInputHostSwitch]];
    [view setProgramName:values->presetIndex:NULL];
    [view startEditorMain];
    [static_cast<NSView*>(parent) addSubview:view];
    return view;
}

void close_view(void*, void* editor) {
    VeltraneDunmereVST3CocoaView* view = view_of(editor);
    // The timer and the edits under way first; then the view lets go of the
    // controller, so a host that still holds the view reaches nothing of the
    // plug-in.
    [view closeEditor];
    [view setController:NULL];
    [view removeFromSuperview];
    [view release];
}

void set_size(void*, void* editor, int32 width, int32 height) {
    [view_of(editor) setFrameSize:NSMakeSize(width, height)];
}

void set_parameter(void*, void* editor, int32 param, float value) {
    [view_of(editor) setParameter:param:value];
}

void set_program_name(void*, void* editor, int32 index, const char* name) {
    [view_of(editor) setProgramName:index:name];
}

} // namespace

const Steinberg::Vst::CPlugEditorPlatform kVst3CocoaEditorPlatform = {
    "NSView", nullptr, &points, &open_view, &close_view, &set_size, &set_parameter, &set_program_name,
};
