// AppKit API that GNUstep lacks, declared with Apple's names and supplied
// by dunmere_macos_sdk, so the Cocoa sources call it as they do on a Mac. The
// build force-includes this header into every Objective-C++ source of a target
// that links dunmere_cocoa (GNUstep builds only; a Mac has the real API).
#pragma once

#import <AppKit/AppKit.h>

@interface NSEvent (DunmereGNUstepSupplement)
// Whether the user's setting reverses the device's scrolling direction
// ("natural scrolling"). X11 wheels have no such setting, so this is NO for
// every event, unless a test turns the setting on (below).
- (BOOL)isDirectionInvertedFromDevice;
@end

@interface NSView (DunmereGNUstepSupplement)
// Told when the window's backing scale factor changes. Does nothing unless a
// view overrides it, as on a Mac; GNUstep itself never calls it (see below).
- (void)viewDidChangeBackingProperties;
@end

// The modifier flags and event types by their current macOS names, where the
// GNUstep in use lacks them (the build checks which: cmake/DunmereCocoa.cmake).
#ifndef DUNMERE_GNUSTEP_HAS_MODIFIER_FLAG_NAMES
enum {
    NSEventModifierFlagShift = NSShiftKeyMask,
    NSEventModifierFlagControl = NSControlKeyMask,
    NSEventModifierFlagOption = NSAlternateKeyMask,
    NSEventModifierFlagCommand = NSCommandKeyMask,
};
#endif
#ifndef DUNMERE_GNUSTEP_HAS_EVENT_TYPE_NAMES
enum {
    NSEventTypeLeftMouseDown = NSLeftMouseDown,
    NSEventTypeLeftMouseUp = NSLeftMouseUp,
    NSEventTypeRightMouseDown = NSRightMouseDown,
    NSEventTypeRightMouseUp = NSRightMouseUp,
    NSEventTypeMouseMoved = NSMouseMoved,
    NSEventTypeLeftMouseDragged = NSLeftMouseDragged,
    NSEventTypeRightMouseDragged = NSRightMouseDragged,
    NSEventTypeScrollWheel = NSScrollWheel,
};
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Makes sure the application object exists, as a plug-in does before it uses
// AppKit in a host that may not be a Cocoa application. NO when AppKit cannot
// reach a display.
BOOL NSApplicationLoad(void);

// GNUstep only, for tests: the user's scrolling setting that
// -isDirectionInvertedFromDevice reports for scroll-wheel events.
void dunmere_gnustep_set_direction_inverted(BOOL inverted);

// GNUstep only, for tests: the backing scale factor that every screen and
// window reports (1.0 until set), as if the windows had moved to a screen of
// that scale; then every view of every window gets
// viewDidChangeBackingProperties, as AppKit sends it on such a move.
void dunmere_gnustep_set_backing_scale_factor(CGFloat scale);

#ifdef __cplusplus
}
#endif
