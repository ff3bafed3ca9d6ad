#pragma once
// The X11 back-end's state: one display connection, what each window slot
// keeps besides its X window, the wake-up of the loop, the key-text buffer.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <pthread.h>

#include "ui/kvx_engine.h"

// What a window slot keeps on the X side.
struct kvx_x11_window {
    Pixmap icon_pixmap;  // 0 when none; freed with the window
    Atom delete_atom;    // WM_DELETE_WINDOW
    void* input_context; // the installer's input method only; null when none
};

struct kvx_platform {
    Display* display; // null while closed
    Visual* visual;
    int depth;
    XErrorHandler saved_error_handler;
    char key_text[17];
    XComposeStatus compose_status;
    Cursor busy_cursor; // created on first use
    void* input_method; // the installer's input method only; null when none
    int wake_fd;        // eventfd: other threads wake the waiting loop
    bool loop_running;
    pthread_t loop_thread;
    kvx_x11_window windows[KVX_MAX_WINDOWS];
};

// A screen drawable: a client-side XImage in the server's pixel format (its
// pixels allocated by the engine).
struct kvx_pixmap : XImage {};

inline Window kvx_x11_window_id(kvx_native_window native) {
    return static_cast<Window>(native);
}

// The engine's seam calls in their X11 forms, for X11 code that holds X types.
// Dispatches one X event (the loop's dispatch).
inline void dispatch_x_events(KVX_engine* engine, XEvent* event) {
    engine->dispatch_native_event(event);
}
// Reparents the window into the X window parent; the X error code, 0 when none.
inline int reparent_kvx_window_to_SYS_window(KVX_engine* engine, int window, Window parent, int x, int y) {
    return engine->embed_kvx_window(window, static_cast<kvx_native_window>(parent), x, y);
}
