#pragma once
// The Cocoa editor view shell shared by the macOS views (Audio Unit, VST2,
// VST3, AAX): an NSView that owns the editor core, the toolkit engines, the
// panel surface `IRTsurf` (the panel's size, the controls draw into it), the back
// buffer `main_pixmap` (the view's size at the backing scale, the panel
// stretched into it), the `GUICS` lock, the 20 ms timer, and turns AppKit's
// events into the core's view-family calls. A view is a subclass that gives
// its rules and its editor-host adapter (the format's parameter glue).
//
// Every bundle compiles the shell under a class name of its own
// (DUNMERE_COCOA_VIEW), as Objective-C class names are shared by every bundle
// a host loads; dunmere_add_cocoa_view_bundle sets it.
//
// Main thread only. Host changes from other threads go through the core's
// mailbox, which the timer drains.
#import <AppKit/AppKit.h>

#include "platform/macos/dunmere_cocoa_timer_target.h"
#include "platform/macos/dunmere_cocoa_view_rules.h"
#include "ui/kvx_pixbuf.h"

#ifndef DUNMERE_COCOA_VIEW
#error "DUNMERE_COCOA_VIEW names the bundle's view shell class (dunmere_add_cocoa_view_bundle)"
#endif

class DunmereCocoaWindow;
class EditorCore;
class EditorHost;
class EditorHostGate;
class KVX_engine;
class KVX_font_engine;
struct kvx_pixmap;

@interface DUNMERE_COCOA_VIEW : NSView {
@protected
    const DunmereCocoaViewRules* rules;
    EditorHostGate* gate; // the core calls the host adapter through it
    EditorCore* core;
    DunmereCocoaWindow* window_seam; // the core's EditorWindow: this view
    BOOL _editor_ready;              // the controls and images exist
    NSTimer* GUIUpdateTimer;         // scheduled in the run loop, not retained
    DUNMERE_COCOA_TIMER_TARGET* TheGUIUpdateTarget;
    NSLock* GUICS;
    int main_window_size_x, main_window_size_y; // view size in points
    double _retinaDisplayScale;                 // 1.0 to 2.0
    KVX_font_engine* TheFontEngine;
    KVX_engine* TheGraphicsEngine;
    kvx_pixmap* main_pixmap;
    kvx_pixmap* IRTsurf;
    kvx_pixbuf IRTsurf_pixels; // IRTsurf's memory as the core draws into it
}

// The designated initialiser of every view: the rules and the host adapter
// (not owned; it outlives the view's core) come from the subclass.
- (id)initWithFrame:(NSRect)frame rules:(const DunmereCocoaViewRules*)viewRules host:(EditorHost*)host;
// Magnification 1..2 of the panel (1 + UI size); the view keeps its size.
- (void)setScale:(float)magnification;
// The first full draw, then the timer.
- (void)startEditorMain;
// Ends the timer; a later release frees the view.
- (void)stopEditor;
// The editor closes for good, before the view lets go of its plug-in: the
// timer ends, the edits that began end here, and the core's later calls
// reach nothing. Also done when the view is freed.
- (void)closeEditor;
// One tick of the timer.
- (void)guiUpdateCallback;
- (void)draw_editor_window_contents;
// The press's modifier flags as the format's host wants them; 0 here.
- (uint32_t)pressModifiers:(NSEvent*)event;

// The editor-window seam, called by the core.
- (void)editorInvalidate:(NSRect)rect;
- (void)editorResizeToWidth:(int)width height:(int)height;

// State, for the format glue and for tests.
- (EditorCore*)editorCore;
- (double)retinaDisplayScale;
- (kvx_pixmap*)mainPixmap;
- (kvx_pixmap*)panelSurface;
- (NSTimer*)guiUpdateTimer;
@end
