#pragma once
// The AAX plug-in's editor view: the shared Cocoa view shell with the AAX
// view's rules (the panel 1:1, no backing scale, no grey, no lock), editing
// through the host's parameter object and offering presses to the host's
// view container, with the programs of its row (kEditorProfileMacAax). The
// plug-in's GUI glue hands it the two host interface pointers, which it uses
// and never owns.
#import <AppKit/AppKit.h>

#include "Dunmere_EditorHost.h"
#include "editor/editor_core.h"
#include "platform/macos/dunmere_cocoa_view.h"

@interface VeltraneDunmere_AAX_CocoaView : DUNMERE_COCOA_VIEW {
    Dunmere_EditorHost host_seam; // edits, gestures and offered presses to the host
}
// What the plug-in's GUI glue sends (aax_view_selectors.h) is declared here,
// but for the shell's startEditorMain and closeEditor.

// The view at the panel's size in points: the panel 1:1.
- (id)initWithFrame:(NSRect)frame;
// The host's parameter object and view container (either may be null).
- (void)setEffectParameterPtr:(AAX_IEffectParameters*)parameters;
- (void)setViewContainerPtr:(AAX_IViewContainer*)container;
// A host value (normalised) of parameter `index` in the view's numbering:
// 0-5 the band parameters, 6 EQIn, 7 Power; others are ignored.
- (void)setParameter:(int)index:(float)value;
// The host's modifier flags of a mouse event: Control 2, Option 4, Command 8,
// and 16 for the right button; 0 for nil.
- (uint32_t)GetAAXModifiersFromNSEvent:(NSEvent*)event;
@end
