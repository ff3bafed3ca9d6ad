#pragma once
// Real input through the X server (XTest) at points of a view, so events take
// AppKit's whole path (X event, NSEvent, window, hit test, responder). Every
// call returns once the pump has dispatched the event the server made of it;
// false when that did not happen in time.
#import <AppKit/AppKit.h>

#include <vector>

struct _XDisplay;

namespace cocoa_test {

class XInput {
public:
    XInput();
    // Lets go of any button and key still held.
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool ok() const { return display_ != nullptr; }

    // X buttons: 1 left, 2 middle, 3 right.
    bool press(NSView* view, NSPoint point, unsigned button = 1);
    // Moves the pointer with a button held: waits for the dragged event.
    bool drag_to(NSView* view, NSPoint point, unsigned button = 1);
    bool release(unsigned button = 1);
    bool click(NSView* view, NSPoint point, unsigned button = 1);
    // Two clicks within the double-click time: the second press has clickCount 2.
    bool double_click(NSView* view, NSPoint point);
    // steps > 0 turns the wheel away from the user (X button 4, deltaY +1 a
    // step), steps < 0 towards the user (button 5, deltaY -1 a step).
    bool wheel(NSView* view, NSPoint point, int steps);
    // Holds a key (an X keysym, such as XK_Control_L) down or lets it go;
    // presses made while it is down carry its modifier.
    bool key(unsigned long keysym, bool down);

private:
    bool move_to(NSView* view, NSPoint point);
    bool fake_button(unsigned button, bool down, NSEventType expected);

    _XDisplay* display_ = nullptr;
    unsigned held_ = 0;                    // bit per button held
    std::vector<unsigned long> held_keys_; // keysyms held
};

} // namespace cocoa_test
