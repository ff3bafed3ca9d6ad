#pragma once
// The macOS VST2 build's editor view: the shared Cocoa view shell with the
// VST2 view's rules (LEFT and RIGHT over the plug-in's eight programs, the
// grey look while the host disables the effect, the grip that resizes the
// host's window), editing the plug-in through its VST 2.4 base-class calls.
//
// The editor (CEditorGUI) makes it, hands it the plug-in's values and starts
// it; the host's later changes reach it through the editor's state, whose
// changes the view takes at every tick. Main thread only.
#import <AppKit/AppKit.h>

#include "vst2/vst2_editor_host.h"
#include "platform/macos/dunmere_cocoa_view.h"

class AudioEffect;
class CEditorGUI;

@interface VeltraneDunmereVSTCocoaView : DUNMERE_COCOA_VIEW {
    AudioEffect* mEffect;     // the plug-in; not owned; null once the editor lets go
    CEditorGUI* mEditor;      // the editor that made the view; not owned
    Vst2EditorHost edit_sink; // the core's host: edits, gestures, programs, size to mEffect
}
- (id)initWithFrame:(NSRect)frame;
// The editor sets both before anything else, and clears both when it closes
// the view: from then on the view reaches nothing of the plug-in.
- (void)setEffect:(AudioEffect*)effect;
- (void)setEditor:(CEditorGUI*)editor;
// The plug-in's values as the editor hands them over when it opens the view.
- (void)setParameter:(int)index:(float)value; // 0..8, normalised
- (void)setProgram:(int)index;
- (void)setHostEffEnable:(float)value;
// The host changes the editor has kept since the last tick, into the core.
- (void)takeHostChanges;
- (AudioEffect*)effect;
@end
