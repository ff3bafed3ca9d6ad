#include "support/cocoa/host_window.h"

#include "support/cocoa/cocoa_app.h"

#import <GNUstepGUI/GSDisplayServer.h>
#include <X11/Xlib.h>

#include <cmath>

// A borderless window cannot become key by default; a host's window is key.
@interface DunmereTestHostWindow : NSWindow
@end

@implementation DunmereTestHostWindow
- (BOOL)canBecomeKeyWindow {
    return YES;
}
@end

namespace cocoa_test {
namespace {
const CGFloat screen_left = 40;
const CGFloat screen_top = 40;
} // namespace

HostWindow::HostWindow(CGFloat width, CGFloat height) {
    NSApplication* app = application();
    // Screen coordinates grow upwards from the bottom of the main screen.
    const NSRect screen = [[NSScreen mainScreen] frame];
    const NSRect frame = NSMakeRect(screen_left, NSMaxY(screen) - screen_top - height, width, height);
    window_ = [[DunmereTestHostWindow alloc] initWithContentRect:frame
                                                       styleMask:NSBorderlessWindowMask
                                                         backing:NSBackingStoreBuffered
                                                           defer:NO];
    [window_ setReleasedWhenClosed:NO];
    host_view_ = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, width, height)];
    [window_ setContentView:host_view_];
    [app activateIgnoringOtherApps:YES];
    [window_ makeKeyAndOrderFront:nil];
    show_now();
    // Ready for input once the server has mapped it and AppKit made it key.
    const unsigned long x_id = x_window();
    NSWindow* w = window_;
    pump_until(
        [&] {
            XWindowAttributes attributes;
            Display* display = static_cast<Display*>([GSCurrentServer() serverDevice]);
            return [w isKeyWindow] && XGetWindowAttributes(display, x_id, &attributes) &&
                   attributes.map_state == IsViewable;
        },
        2.0);
}

HostWindow::~HostWindow() {
    [window_ close];
    [window_ release];
    [host_view_ release];
}

void HostWindow::add(NSView* view) {
    [host_view_ addSubview:view];
}

void HostWindow::show_now() {
    [window_ display];
    [window_ flushWindow];
    // GNUstep's own connection to the X server holds what it drew until flushed.
    XSync(static_cast<Display*>([GSCurrentServer() serverDevice]), False);
}

unsigned long HostWindow::x_window() const {
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>([window_ windowRef]));
}

bool x_window_point(NSView* view, NSPoint point, int* x, int* y) {
    NSWindow* window = [view window];
    if (window == nil) return false;
    // Window coordinates grow upwards; the X window's grow downwards from the
    // top of the frame, which is the whole X window of a borderless window.
    const NSPoint in_window = [view convertPoint:point toView:nil];
    *x = static_cast<int>(std::floor(in_window.x));
    *y = static_cast<int>(std::floor([window frame].size.height - in_window.y));
    return true;
}

bool x_screen_point(NSView* view, NSPoint point, int* x, int* y) {
    int wx, wy;
    if (!x_window_point(view, point, &wx, &wy)) return false;
    Display* display = static_cast<Display*>([GSCurrentServer() serverDevice]);
    const Window window = static_cast<Window>(reinterpret_cast<uintptr_t>([[view window] windowRef]));
    Window child;
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), wx, wy, x, y, &child) == True;
}

} // namespace cocoa_test
