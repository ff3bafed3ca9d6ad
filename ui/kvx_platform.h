#pragma once
// The internal platform API of the toolkit engine: what the engine's core asks
// of a back-end (platform/linux/, platform/win32/, platform/macos/). The core
// keeps the window table, callbacks, dirty rectangles, timers and closing; a
// back-end only makes and destroys native windows, brings native events in as
// kvx_event, waits and wakes, and keeps the screen drawables. Functions marked
// "locked" are called with the engine's table mutex held.
#include <pthread.h>

#include <cstdint>

#include "ui/kvx_engine.h"
#include "ui/kvx_pixel_view.h"
#include "ui/kvx_surface.h"

// A native event translated for the core.
enum class kvx_event_type {
    key_press,      // text, keysym, state
    button_press,   // x, y, button; the core decides double clicks unless the window system does
    double_click,   // x, y, button: a back-end that detects double clicks itself
    button_release, // x, y, button
    motion,         // x, y
    wheel_step,     // x, y, button, release_button: one wheel step as a press, then a release
    expose,         // x, y, width, height: queued, drawn by the loop
    paint,          // x, y, width, height: the window system keeps the invalid region; drawn now
    tick,           // the window's own GUI-update timer fired
    create,         // width, height of the child made in the window
    native_gone,    // the native window was destroyed behind the engine's back
    reparent,       // x, y in the new parent
    configure,      // width, height: the window's new size
    selection,      // bytes (owned by the core from here on; free_clipboard_data)
    client_message, // message
    close_request,  // the user closes the window; x, y: its last root position
};

struct kvx_event {
    kvx_event_type type;
    int window;          // index in the table
    uint32_t generation; // the creation the event belongs to
    int x, y, width, height, button;
    int release_button; // wheel_step: the code of the release that follows the press
    char* text;         // key text, NUL-terminated
    unsigned keysym, state;
    unsigned char* bytes; // clipboard text or null
    unsigned long message;
};

// What a back-end's window system does for the engine.
struct kvx_platform_traits {
    // The engine's loop (run_engine) serves the windows. Without one (Win32,
    // whose windows the host's message dispatch serves) stop_engine tears the
    // windows down at once.
    bool own_loop;
    // The window system reports double clicks itself (double_click events):
    // presses are not timed by the core.
    bool native_double_clicks;
};

// ---- Engine-wide state ----
// At engine construction, for the engine whose events the back-end
// dispatches; no connection yet.
kvx_platform* kvx_platform_new(KVX_engine* engine, const kvx_engine_options& options);
kvx_platform_traits kvx_platform_get_traits(const kvx_platform* p);
void kvx_platform_delete(kvx_platform* p);
bool kvx_platform_open(kvx_platform* p);          // locked; true when connected (or already)
bool kvx_platform_is_open(const kvx_platform* p); // locked
void kvx_platform_close(kvx_platform* p);         // locked; every window was released before

// ---- Native windows (all locked) ----
// Makes the native window for table slot `slot`; 0 on failure. A parent of 0
// makes a top-level window.
kvx_native_window kvx_platform_create_window(kvx_platform* p, int slot, kvx_native_window parent, int x, int y,
                                             int width, int height, bool white);
void kvx_platform_destroy_window(kvx_platform* p, int slot, kvx_native_window native);
// Frees what the back-end keeps for the slot (icon, input context).
void kvx_platform_release_window(kvx_platform* p, int slot);
// Asks for an expose of an area of the window, delivered by the event source.
void kvx_platform_invalidate(kvx_platform* p, kvx_native_window native, int x, int y, int width, int height);
// Error trap around native calls: the code of the first error between the two.
void kvx_platform_trap_errors(kvx_platform* p);
int kvx_platform_untrap_errors(kvx_platform* p);
void kvx_platform_sync(kvx_platform* p); // every request so far has been handled

// A GUI-update callback was registered on a window (or removed): a back-end
// whose windows have timers of their own starts, restarts or stops the
// window's timer with the engine's interval; locked.
void kvx_platform_gui_update_registered(kvx_platform* p, int slot, kvx_native_window native, int interval_ms,
                                        bool registered);

// ---- Event source ----
// Takes every native event waiting and dispatches it (engine->dispatch_native_event).
void kvx_platform_process_events(kvx_platform* p, pthread_mutex_t* table_mutex, KVX_engine* engine);
// Sleeps until a native event arrives, kvx_platform_wake is called, or
// timeout_ms passes (-1: no timeout). Returns at once when events are queued.
void kvx_platform_wait(kvx_platform* p, pthread_mutex_t* table_mutex, int timeout_ms);
void kvx_platform_wake(kvx_platform* p); // any thread
// The loop's thread starts or stops; native calls from other threads wake it.
void kvx_platform_set_loop_thread(kvx_platform* p, bool running);
// After native calls made under the table mutex: lets the loop see their output.
void kvx_platform_after_native_calls(kvx_platform* p);

// ---- Screen drawables ----
kvx_pixmap* kvx_platform_pixmap_create(kvx_platform* p, int width, int height); // locked; black; null on failure
void kvx_platform_pixmap_destroy(kvx_pixmap* pixmap);
kvx_surface kvx_platform_pixmap_surface(kvx_pixmap* pixmap);
// The drawable's memory when its pixels are R, G, B, A bytes (Cocoa), which
// take the RGBA image rules: copies of all four bytes, blends of every pixel.
// An empty view (null data) for drawables in a screen's pixel format.
kvx_rgba_view kvx_platform_pixmap_rgba(kvx_pixmap* pixmap);
// Says that a transfer met a drawable whose format the drawing code cannot handle.
void kvx_platform_report_unsupported(kvx_pixmap* pixmap, const char* function);
// Puts an area of the drawable on the window; locked.
void kvx_platform_present(kvx_platform* p, kvx_native_window native, kvx_pixmap* pixmap, int sx, int sy, int dx, int dy,
                          int width, int height);

// ---- Text ----
// Whether the C library's locale encodes text in UTF-8.
bool kvx_platform_locale_is_utf8();
// The font engine found the locale's text encoding (the installer's revision
// reports UTF-8 on standard output; the plug-in stays silent).
void kvx_platform_note_text_encoding(bool utf8);

// ---- Images ----
// Whether the reader of inline images says so on standard output when it
// refuses one (X11, Win32); the Cocoa toolkit refuses silently.
bool kvx_platform_logs_refused_images();

// ---- Module ----
// Keeps the module that holds the toolkit loaded until the process ends
// (KVX_engine::keep_module_loaded).
void kvx_platform_keep_module_loaded();
// Asked as a window closes, on the closing thread, which a host's unload of
// the module follows: keeps the module loaded (as above) once code that is not
// the module's may call into it after the unload (X11: an error handler set
// over the engines' one, which may pass errors on to ours). Deciding it in the
// module's finaliser would be too late: the loader unmaps it regardless.
void kvx_platform_keep_module_if_reachable();

// ---- Screen ----
// The DPI the UI should follow (a forced value, the screen's, or the reference);
// false when there is no screen to ask.
bool kvx_platform_screen_dpi(kvx_platform* p, int* dpi);
// A back-end's own UI scale rule (Win32: the DPI of a DPI-aware process
// over 96, at most 2, silently); false: the engine's (the DPI of
// kvx_platform_screen_dpi in eighths, logged).
bool kvx_platform_ui_scale(kvx_platform* p, float* factor);

// Holds the table mutex around native calls and then lets the loop see their
// output (requests a back-end buffers, events another thread's call read ahead).
class KVXNativeLock {
public:
    KVXNativeLock(pthread_mutex_t* m, kvx_platform* p) : m_(m), p_(p) { pthread_mutex_lock(m_); }
    ~KVXNativeLock() {
        kvx_platform_after_native_calls(p_);
        pthread_mutex_unlock(m_);
    }
    KVXNativeLock(const KVXNativeLock&) = delete;
    KVXNativeLock& operator=(const KVXNativeLock&) = delete;

private:
    pthread_mutex_t* m_;
    kvx_platform* p_;
};
