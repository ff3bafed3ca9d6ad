#pragma once
// A window as a plug-in host gives an editor: a borderless key window whose
// content is a host NSView, shown near the top-left of the screen, with the
// mapping from a view's points to the X server's screen.
#import <AppKit/AppKit.h>

namespace cocoa_test {

class HostWindow {
public:
    // The content size in points.
    HostWindow(CGFloat width, CGFloat height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    NSWindow* window() const { return window_; }
    // The host's view: not flipped, the window's content.
    NSView* host_view() const { return host_view_; }
    // Places a view into the host's view, as a host places an editor.
    void add(NSView* view);
    // Draws what needs drawing now and hands it to the X server.
    void show_now();

    // The X window that shows this window.
    unsigned long x_window() const;

private:
    NSWindow* window_ = nil;
    NSView* host_view_ = nil;
};

// Where a point of a view (in the view's own coordinates) lies in its
// window's X window and on the X screen. False for a view without a window.
bool x_window_point(NSView* view, NSPoint point, int* x, int* y);
bool x_screen_point(NSView* view, NSPoint point, int* x, int* y);

} // namespace cocoa_test
