// X events into the engine's neutral events: the window is looked up, key
// presses are translated, clipboard replies are read, close requests carry
// the window's last position; the core then runs the callbacks.
#include <X11/Xatom.h>
#include <string.h>

#include <cstdlib>

#include "ui/kvx_platform.h"
#include "ui/kvx_scoped_lock.h"
#include "platform/linux/kvx_x11_input.h"
#include "platform/linux/kvx_x11_platform.h"

namespace {

// The window an event is about (the parent for CreateNotify).
Window event_window(const XEvent& e) {
    switch (e.type) {
    case CreateNotify: return e.xcreatewindow.parent;
    case DestroyNotify: return e.xdestroywindow.window;
    case ConfigureNotify: return e.xconfigure.window;
    case ReparentNotify: return e.xreparent.window;
    case SelectionNotify: return e.xselection.requestor;
    default: return e.xany.window;
    }
}

// Reads the clipboard text the owner put on our window; null when it sent
// none. A refused request (property None) carries no text, and an old reply
// left on the window must never be handed out again.
unsigned char* take_selection(Display* display, const XSelectionEvent& s) {
    if (s.property == None) return nullptr;
    unsigned char* bytes = nullptr;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    int status = XGetWindowProperty(display, s.requestor, s.property, 0, 10000000, True, XA_STRING, &type, &format,
                                    &items, &after, &bytes);
    if (status != Success || type != XA_STRING) {
        if (bytes) XFree(bytes);
        bytes = nullptr;
        if (status == Success) XDeleteProperty(display, s.requestor, s.property);
    }
    return bytes;
}

} // namespace

void KVX_engine::dispatch_native_event(void* native_event) {
    XEvent* event = static_cast<XEvent*>(native_event);
    kvx_event ev = {};
    char* long_text = nullptr; // a key commit longer than the key-text buffer
    size_t long_size = 0;
    {
        KVXScopedLock lock(&table_mutex);
        ev.window = find_window(static_cast<kvx_native_window>(event_window(*event)));
        if (ev.window < 0 || windows[ev.window].closing) return;
        ev.generation = windows[ev.window].generation;
        kvx_x11_window& xw = platform->windows[ev.window];
        switch (event->type) {
        case KeyPress: {
            KeySym keysym = 0;
            if (!kvx_x11_input_lookup(xw.input_context, &event->xkey, platform->key_text, &long_text, &long_size,
                                      &keysym, &platform->compose_status)) {
                ev.window = -1;
                break;
            }
            ev.type = kvx_event_type::key_press;
            ev.text = long_text ? long_text : platform->key_text;
            ev.keysym = (unsigned)keysym;
            ev.state = event->xkey.state;
            break;
        }
        case ButtonPress:
        case ButtonRelease:
            ev.type = event->type == ButtonPress ? kvx_event_type::button_press : kvx_event_type::button_release;
            ev.x = event->xbutton.x;
            ev.y = event->xbutton.y;
            ev.button = (int)event->xbutton.button;
            break;
        case MotionNotify:
            if (event->xmotion.send_event && !kvx_x11_input_accepts_synthetic_motion()) return;
            ev.type = kvx_event_type::motion;
            ev.x = event->xmotion.x;
            ev.y = event->xmotion.y;
            break;
        case Expose:
            ev.type = kvx_event_type::expose;
            ev.x = event->xexpose.x;
            ev.y = event->xexpose.y;
            ev.width = event->xexpose.width;
            ev.height = event->xexpose.height;
            break;
        case CreateNotify:
            ev.type = kvx_event_type::create;
            ev.width = event->xcreatewindow.width;
            ev.height = event->xcreatewindow.height;
            break;
        case DestroyNotify: ev.type = kvx_event_type::native_gone; break;
        case ReparentNotify:
            ev.type = kvx_event_type::reparent;
            ev.x = event->xreparent.x;
            ev.y = event->xreparent.y;
            break;
        case ConfigureNotify:
            ev.type = kvx_event_type::configure;
            ev.width = event->xconfigure.width;
            ev.height = event->xconfigure.height;
            break;
        case SelectionNotify:
            ev.type = kvx_event_type::selection;
            ev.bytes = take_selection(platform->display, event->xselection);
            break;
        case ClientMessage:
            ev.message = (unsigned long)event->xclient.data.l[0];
            ev.type = (Atom)event->xclient.data.l[0] == xw.delete_atom ? kvx_event_type::close_request
                                                                       : kvx_event_type::client_message;
            break;
        default: return;
        }
    }
    if (ev.window >= 0) {
        // The window manager closes the window: its last position goes to the owner.
        if (ev.type == kvx_event_type::close_request) kvx_get_KVX_window_position(&ev.x, &ev.y, ev.window);
        dispatch_event(ev);
    }
    // Key text may be part of a password: leave none of it behind.
    if (event->type == KeyPress) explicit_bzero(platform->key_text, sizeof platform->key_text);
    if (long_text) {
        explicit_bzero(long_text, long_size);
        std::free(long_text);
    }
}
