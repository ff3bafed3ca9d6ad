#pragma once
// What the editor core asks of the window it draws in: the editor-window
// seam. One implementation per window system family (the toolkit window of
// X11 and Win32, the Cocoa views). Called on the editor's own thread.

class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    // A rectangle of the window, in window pixels, must be drawn again.
    virtual void invalidate(int x, int y, int width, int height) = 0;
    // The editor's size changed from old_w x old_h to width x height pixels:
    // resize the window and its drawable (and the host's window around it,
    // where the platform does that).
    virtual void resize(int old_w, int old_h, int width, int height) = 0;
    // The pointer belongs to the window from a press to its release.
    virtual void capture_pointer(bool captured) { (void)captured; }
};
