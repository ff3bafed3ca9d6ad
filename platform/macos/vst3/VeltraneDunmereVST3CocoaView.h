#pragma once
// The macOS VST3 build's editor view: the shared Cocoa view shell with the
// VST3 view's rules (any host size of at least the window's at UI size 0,
// kEditorWindowWidth x kEditorPanelHeight, with the panel centred, LEFT and
// RIGHT over the controller's five presets, the grey look while the host
// bypasses the plug-in), editing through the edit controller.
//
// The plug-view makes it (through the Cocoa editor platform), hands it the
// controller's values and starts it; the controller's later updates come on
// the main thread, often from inside one of the view's own edits, so they
// go through the core's mailbox and apply at the next tick.
#import <AppKit/AppKit.h>

#include "platform/macos/dunmere_cocoa_view.h"
#include "vst3/CPlugEditorHost.h"

@interface VeltraneDunmereVST3CocoaView : DUNMERE_COCOA_VIEW {
    Steinberg::Vst::CPlugController* controller; // not retained; null once the plug-view lets go
    Steinberg::Vst::CPlugEditorHost edit_sink;   // the core's host: edits and presets to the controller
}
- (id)initWithFrame:(NSRect)frame;
- (void)setController:(Steinberg::Vst::CPlugController*)editController;
// ids 0-7 and 97 (the host's bypass: grey); others are ignored.
- (void)setParameter:(int)paramId:(float)value;
// A preset recall: its index, and its name to show (null: only the index).
- (void)setProgramName:(int)index:(const char*)name;
// The host's size (through the plug-view): the panel is magnified to fit and centred.
- (void)setFrameSize:(NSSize)size;
- (Steinberg::Vst::CPlugController*)controller;
@end
