#include "support/cocoa/x_input.h"

#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/host_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace cocoa_test {
namespace {
const double dispatch_timeout_seconds = 5.0;

NSEventType down_type(unsigned button) {
    return button == 1 ? NSLeftMouseDown : button == 3 ? NSRightMouseDown : NSOtherMouseDown;
}
NSEventType up_type(unsigned button) {
    return button == 1 ? NSLeftMouseUp : button == 3 ? NSRightMouseUp : NSOtherMouseUp;
}
NSEventType dragged_type(unsigned button) {
    return button == 1 ? NSLeftMouseDragged : button == 3 ? NSRightMouseDragged : NSOtherMouseDragged;
}
} // namespace

XInput::XInput() {
    application();
    display_ = XOpenDisplay(nullptr);
}

XInput::~XInput() {
    if (display_ == nullptr) return;
    for (unsigned button = 1; button <= 3; ++button)
        if (held_ & (1u << button)) release(button);
    while (!held_keys_.empty()) key(held_keys_.back(), false);
    XCloseDisplay(display_);
}

bool XInput::move_to(NSView* view, NSPoint point) {
    int x, y;
    if (display_ == nullptr || !x_screen_point(view, point, &x, &y)) return false;
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    return true;
}

// One button change, then the pump until AppKit has dispatched its event. A
// press and its release sent together can reach GNUstep's queue in the wrong
// order, so every change waits for its own event.
bool XInput::fake_button(unsigned button, bool down, NSEventType expected) {
    const unsigned long before = dispatched(expected);
    XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
    XSync(display_, False);
    if (down)
        held_ |= 1u << button;
    else
        held_ &= ~(1u << button);
    return pump_until([&] { return dispatched(expected) > before; }, dispatch_timeout_seconds);
}

bool XInput::press(NSView* view, NSPoint point, unsigned button) {
    return move_to(view, point) && fake_button(button, true, down_type(button));
}

bool XInput::drag_to(NSView* view, NSPoint point, unsigned button) {
    const NSEventType expected = dragged_type(button);
    const unsigned long before = dispatched(expected);
    if (!move_to(view, point)) return false;
    XSync(display_, False);
    return pump_until([&] { return dispatched(expected) > before; }, dispatch_timeout_seconds);
}

bool XInput::release(unsigned button) {
    return display_ != nullptr && fake_button(button, false, up_type(button));
}

bool XInput::click(NSView* view, NSPoint point, unsigned button) {
    return press(view, point, button) && release(button);
}

bool XInput::double_click(NSView* view, NSPoint point) {
    return click(view, point) && click(view, point);
}

bool XInput::wheel(NSView* view, NSPoint point, int steps) {
    if (!move_to(view, point)) return false;
    const unsigned button = steps > 0 ? 4 : 5;
    for (int i = 0; i < (steps > 0 ? steps : -steps); ++i) {
        // GNUstep makes the scroll event of the press; the release makes none.
        if (!fake_button(button, true, NSScrollWheel)) return false;
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        XSync(display_, False);
        held_ &= ~(1u << button);
    }
    return true;
}

// The server has the key's state once the request is through; the presses
// that follow carry it in their own modifier state.
bool XInput::key(unsigned long keysym, bool down) {
    if (display_ == nullptr) return false;
    const KeyCode code = XKeysymToKeycode(display_, static_cast<KeySym>(keysym));
    if (code == 0) return false;
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    XSync(display_, False);
    held_keys_.erase(std::remove(held_keys_.begin(), held_keys_.end(), keysym), held_keys_.end());
    if (down) held_keys_.push_back(keysym);
    return true;
}

} // namespace cocoa_test
