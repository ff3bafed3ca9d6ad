// Engine life and the window table: construction, the display connection,
// window creation and destruction, callback registration, queued redraws.
#include <X11/Xatom.h>

#include <cstdio>

#ifdef KVX_INSTALLER_ENGINE
#include <clocale>
#endif

#include "ui/x11/kvx_display_lock.h"
#include "ui/x11/kvx_engine.h"
#include "ui/x11/kvx_x11_error_guard.h"

namespace {

// A scale that is not a positive number would make the sizes and the 16.16
// inverse meaningless (and their conversion to int undefined): use 1.0.
float usable_scale(float scale) {
    // NaN fails both comparisons and also becomes 1.0. The upper bound keeps width * scale and the
    // 16.16 inverse in range. Examples: 2.5 stays 2.5, while 0 and -3 become 1.0.
    return (scale > 0.0f && scale < 1e6f) ? scale : 1.0f;
}

// X takes window sizes of 1 to 32767 pixels; anything else is refused with an error.
int window_extent(float scaled) {
    // The negated test also catches NaN. Callers add 0.5 before the truncation below, so the size
    // is rounded: width 101 at scale 1.5 gives 151.5 + 0.5 = 152. Width 0 gives 0.5, which is
    // raised to 1.
    if (!(scaled >= 1.0f)) return 1;
    if (scaled > 32767.0f) return 32767;
    return (int)scaled;
}

} // namespace

// Every field gets a defined value here, before any thread can reach the engine. A callback_window
// of -1 means no callback is running outside the display mutex.
KVX_engine::KVX_engine()
    : display(nullptr), visual(nullptr), depth(0), gui_update_interval(0), stop(false), last_mouse_x(0.0),
      last_mouse_y(0.0), saved_error_handler(nullptr), compose_status(), scale_cache(0.0f), busy_cursor(0),
#ifdef KVX_INSTALLER_ENGINE
      input_method(nullptr),
#endif
      callback_window(-1), callback_thread() {
    // generation is zeroed only here, because kvx_window_init leaves it alone, so it keeps
    // counting across reuse of a slot. The input context is set only here for the same reason:
    // kvx_window_init does not reset it, and release_input_context reads it.
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
        windows[i].generation = 0;
#ifdef KVX_INSTALLER_ENGINE
        windows[i].input_context = nullptr;
#endif
        kvx_window_init(i);
        // -1 marks an empty position. The active list is kept packed, so readers stop at the first
        // -1.
        active_list[i] = -1;
    }
    key_text[0] = '\0';
    clock_gettime(CLOCK_MONOTONIC, &last_press);

    pthread_mutex_init(&display_mutex, nullptr);
    pthread_mutex_init(&run_mutex, nullptr);
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    // The callback mutex is error-checking. A second lock from the thread that already holds it
    // returns an error instead of deadlocking, and destroy_kvx_window relies on this when it is
    // called from an expose or GUI-update callback.
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
    pthread_mutex_init(&callback_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    pthread_cond_init(&callback_done, nullptr);

#ifdef KVX_INSTALLER_ENGINE
    // The locale is set before any display is opened, since XOpenIM in open_display_connection
    // depends on it. Each failure is only printed, and the engine carries on.
    if (!setlocale(LC_ALL, "")) std::printf("** ZELK-UI Engine: cannot set locale\n");
    if (!XSupportsLocale()) std::printf("** ZELK-UI Engine: X doesn not support this locale\n");
    if (!XSetLocaleModifiers("")) std::printf("** ZELK-UI Engine: Unable to set Locale Modifiers\n");
#endif
}

KVX_engine::~KVX_engine() {
    // The display is closed first. This waits, through run_mutex, for a running loop to end, and
    // frees every window entry before the mutexes and condition below are destroyed.
    close_display_connection();
    pthread_cond_destroy(&callback_done);
    pthread_mutex_destroy(&callback_mutex);
    pthread_mutex_destroy(&run_mutex);
    pthread_mutex_destroy(&display_mutex);
    // The dirty lists free their storage with the table.
}

// Returns 1 when a connection exists, whether it was opened now or earlier, and 0 when
// XOpenDisplay fails. A second call changes nothing.
int KVX_engine::open_display_connection() {
    KVXScopedLock lock(&display_mutex);
    if (display) return 1;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    kvx_guard_display(d);
    display = d;
    // The default visual and depth are kept for later use; the icon code creates its pixmaps with
    // this depth.
    visual = DefaultVisual(d, DefaultScreen(d));
    depth = DefaultDepth(d, DefaultScreen(d));
#ifdef KVX_INSTALLER_ENGINE
    // When no input method opens, windows get no input context, and key presses fall back to
    // XLookupString in dispatch_x_events.
    input_method = XOpenIM(d, nullptr, nullptr, nullptr);
    if (!input_method) std::printf("** ZELK-UI Engine: Could not open Input Method (XIM)\n");
#endif
    return 1;
}

void KVX_engine::stop_engine() {
    // This only raises the flag. run_engine sees it at the top of its next iteration, destroys the
    // remaining windows and clears the flag again.
    stop.store(true);
}

void KVX_engine::close_display_connection() {
    // The flag is raised before taking run_mutex, which run_engine holds for its whole run. In the
    // other order, this call would wait forever on a loop that never stops. With no loop running,
    // the lock is taken at once.
    stop.store(true);
    pthread_mutex_lock(&run_mutex); // waits for a running loop to finish its teardown
    {
        KVXScopedLock lock(&display_mutex);
        if (display) {
            trap_errors();
            // Windows the loop never tore down die with the connection; free
            // their entries so a later connection starts with a clean table.
            for (int i = 0; i < KVX_MAX_WINDOWS; ++i)
                if (windows[i].in_use) release_entry(i);
            // The positions are cleared together with the entries, so run_redraws and the
            // GUI-update timer find no windows.
            for (int i = 0; i < KVX_MAX_WINDOWS; ++i) active_list[i] = -1;
            if (busy_cursor) XFreeCursor(display, busy_cursor);
            busy_cursor = 0;
#ifdef KVX_INSTALLER_ENGINE
            if (input_method) {
                std::printf("ZELK-UI Engine: Closing Input Method (XIM)\n");
                XCloseIM(input_method);
                input_method = nullptr;
            }
#endif
            std::printf("ZELK-UI Engine: XClose\n");
            std::fflush(stdout);
            kvx_unguard_display(display);
            XCloseDisplay(display);
            // A null display makes create_new_kvx_window return -1, and the other entry points do
            // nothing until open_display_connection runs again.
            display = nullptr;
            untrap_errors();
        }
    }
    // The flag is lowered again so that a later run_engine on a new connection does not leave its
    // loop at once.
    stop.store(false);
    pthread_mutex_unlock(&run_mutex);
}

void KVX_engine::kvx_window_init(int window) {
    if (!valid_index(window)) return;
    kvx_window& w = windows[window];
    w.x_window = 0;
    w.icon_pixmap = 0;
    w.configure = nullptr;
    w.expose = nullptr;
    w.button_press = nullptr;
    w.button_release = nullptr;
    w.motion = nullptr;
    w.reparent = nullptr;
    w.client_message = nullptr;
    w.create = nullptr;
    w.redraw = nullptr;
    w.double_click = nullptr;
    w.window_destroy = nullptr;
    w.key_press = nullptr;
    w.selection = nullptr;
    w.gui_update = nullptr;
    w.data = nullptr;
    w.scale = 1.0f;
    w.inverse_scale = 65536;
    w.width = 0;
    w.height = 0;
    w.x = 0;
    w.y = 0;
    w.in_use = false;
    w.delete_atom = 0;
    w.closing = false;
    KVXRegionContainer empty;
    w.dirty.swap(empty); // the old storage goes with `empty`
}

// Only entries in use are searched. A zero id never matches, and freed entries keep x_window at 0.
int KVX_engine::find_window(Window x_window) const {
    if (!x_window) return -1;
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i)
        if (windows[i].in_use && windows[i].x_window == x_window) return i;
    return -1;
}

// Puts the window at the first free position, which is the end of the packed list, so the list
// stays in creation order. With no free position, nothing is added.
void KVX_engine::active_list_add(int window) {
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
        if (active_list[i] == -1) {
            active_list[i] = window;
            return;
        }
    }
}

// Compacts the list, dropping every occurrence of window and keeping the order of the rest. For
// example, [2, 0, 5, -1] without 0 becomes [2, 5, -1, -1].
void KVX_engine::active_list_remove(int window) {
    int out = 0;
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i)
        if (active_list[i] != -1 && active_list[i] != window) active_list[out++] = active_list[i];
    while (out < KVX_MAX_WINDOWS) active_list[out++] = -1;
}

// Does nothing in builds without an input method. The pointer is nulled, so a second call does
// nothing either.
void KVX_engine::release_input_context(kvx_window& w) {
#ifdef KVX_INSTALLER_ENGINE
    if (w.input_context) {
        XDestroyIC(w.input_context);
        w.input_context = nullptr;
    }
#else
    (void)w;
#endif
}

// Frees what the engine owns on the server for this slot and empties the entry, but leaves the X
// window itself to the caller. generation survives, so the next window in this slot gets a new
// number.
void KVX_engine::release_entry(int window) {
    kvx_window& w = windows[window];
    release_input_context(w);
    if (w.icon_pixmap && display) XFreePixmap(display, w.icon_pixmap);
    w.icon_pixmap = 0;
    kvx_window_init(window);
}

// Without KVX_INSTALLER_ENGINE, the body below belongs to this signature. With it, this overload
// forwards with a black background, and the one after it takes the extra white flag.
int KVX_engine::create_new_kvx_window(int x, int y, int width, int height, float scale, void* data) {
#ifdef KVX_INSTALLER_ENGINE
    return create_new_kvx_window(x, y, width, height, false, scale, data);
}

int KVX_engine::create_new_kvx_window(int x, int y, int width, int height, bool white, float scale, void* data) {
#endif
    KVXScopedLock lock(&display_mutex);
    if (!display) return -1;
    scale = usable_scale(scale);
    // The size in pixels is the requested size times the scale, rounded and then clamped by
    // window_extent.
    int w = window_extent((float)width * scale + 0.5f);
    int h = window_extent((float)height * scale + 0.5f);

    int slot = -1;
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
        if (!windows[i].in_use) {
            slot = i;
            break;
        }
    }
    // A full table makes no X window at all, so none can be left behind.
    if (slot < 0) return -1;

    XSetWindowAttributes attributes = {};
    // The background pixel is 0 unless white is requested. NorthWest bit gravity keeps the
    // existing contents at the top-left corner when the window is resized.
    attributes.background_pixel = 0;
#ifdef KVX_INSTALLER_ENGINE
    if (white) attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
#endif
    attributes.bit_gravity = NorthWestGravity;
    Window xw = XCreateWindow(display, RootWindow(display, DefaultScreen(display)), x, y, (unsigned)w, (unsigned)h, 0,
                              CopyFromParent, CopyFromParent, CopyFromParent, CWBackPixel | CWBitGravity, &attributes);
    // Taking part in WM_DELETE_WINDOW makes the window manager send a ClientMessage instead of
    // killing the client. dispatch_x_events handles that message and compares it against the atom
    // stored below.
    Atom delete_atom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, xw, &delete_atom, 1);

    // The slot is reset before it is filled. This also clears any callbacks registered for the
    // slot earlier, so callbacks must be registered after creation.
    kvx_window_init(slot);
    active_list_add(slot);
    kvx_window& e = windows[slot];
    e.x_window = xw;
    e.in_use = true;
    e.x = x;
    e.y = y;
    e.delete_atom = delete_atom;
    e.scale = scale;
    e.width = w;
    e.height = h;
    e.data = data;
    // This is 1 / scale in 16.16 fixed point, truncated: scale 2.0 gives 32768, and scale 1.5
    // gives 43690.
    e.inverse_scale = (int32_t)((1.0f / scale) * 65536.0f);
    // A new generation makes handles to the slot's earlier window stop matching, so their destroy
    // calls leave this window alone.
    e.generation++;
#ifdef KVX_INSTALLER_ENGINE
    // The input context is tied to this window as both client and focus window. Without an input
    // method, none is made.
    if (input_method)
        e.input_context = XCreateIC(input_method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                                    xw, XNFocusWindow, xw, nullptr);
#endif
    // The slot index is the window handle used by every other call.
    return slot;
}

uint32_t KVX_engine::kvx_window_generation(int window) {
    if (!valid_index(window)) return 0;
    // The generation is read under the display mutex; an index outside the table gives 0.
    KVXScopedLock lock(&display_mutex);
    return windows[window].generation;
}

int KVX_engine::destroy_kvx_window(int window) {
    if (!valid_index(window)) return 0;
    // This uses the slot's present generation, so it destroys whichever window holds the slot now.
    return destroy_kvx_window(window, kvx_window_generation(window));
}

int KVX_engine::destroy_kvx_window(int window, uint32_t generation) {
    if (!valid_index(window)) return 0;
    // First let a mouse, key or configure callback of this window that runs on
    // the GUI thread finish: its owner frees the data once we return. No
    // engine lock is held meanwhile, so the callback may use the engine.
    wait_for_unlocked_callback(window, generation);

    // From inside an expose or GUI-update callback this thread holds the
    // callback mutex already: the error-checking mutex says so instead of
    // blocking, and we go on without it.
    bool locked = pthread_mutex_lock(&callback_mutex) == 0;
    int code;
    {
        KVXScopedLock lock(&display_mutex);
        code = destroy_window_locked(window, generation);
    }
    if (locked) pthread_mutex_unlock(&callback_mutex);
    return code;
}

// The display mutex must be held. A stale generation or unused entry destroys nothing but still
// syncs. The result is whatever untrap_errors reports, or 0 when there is no display.
int KVX_engine::destroy_window_locked(int window, uint32_t generation) {
    if (!display) return 0;
    trap_errors();
    kvx_window& w = windows[window];
    if (w.in_use && w.generation == generation) {
        release_input_context(w); // the input context goes before its window
        XDestroyWindow(display, w.x_window);
        release_entry(window);
        active_list_remove(window);
    }
    // XSync makes the server process the destroy now, so any error it causes arrives before
    // untrap_errors.
    XSync(display, False);
    return untrap_errors();
}

void KVX_engine::set_kvx_window_scale_factor(int window, float scale) {
    if (!valid_index(window)) return;
    scale = usable_scale(scale);
    KVXScopedLock lock(&display_mutex);
    // Scale and inverse change together; the window's pixel size is left as it is.
    windows[window].scale = scale;
    windows[window].inverse_scale = (int32_t)((1.0f / scale) * 65536.0f);
}

void KVX_engine::set_gui_update_interval(int ms) {
    // The loop reads this on each timer pass; 0 turns the GUI-update callbacks off.
    gui_update_interval.store(ms);
}

// The synthetic Expose goes through the server, so any redraw runs on the GUI thread. When the
// event comes back, dispatch_x_events adds its rectangle to the dirty list, and run_redraws later
// calls the expose callback.
void KVX_engine::kvx_queue_kvx_draw_area_fixed(int window, int x, int y, int width, int height) {
    KVXScopedLock lock(&display_mutex);
    if (!display || !live(window)) return;
    XEvent event = {};
    event.xexpose.type = Expose;
    event.xexpose.display = display;
    event.xexpose.window = windows[window].x_window;
    event.xexpose.x = x;
    event.xexpose.y = y;
    event.xexpose.width = width;
    event.xexpose.height = height;
    event.xexpose.count = 0;
    XSendEvent(display, windows[window].x_window, True, ExposureMask, &event);
}

// Registration: stores the pointer under the display mutex, so the GUI thread
// never reads a half-written table. Indexes outside the table are ignored.
#define KVX_REGISTER(function, type, field)                                                                            \
    void KVX_engine::function(int window, type cb) {                                                                   \
        if (!valid_index(window)) return;                                                                              \
        KVXScopedLock lock(&display_mutex);                                                                            \
        windows[window].field = cb;                                                                                    \
    }

// Each line defines one register function for one field. A null pointer turns that callback off,
// and create_new_kvx_window and release_entry clear all of them.
KVX_REGISTER(register_configure_callback, kvx_configure_callback, configure)
KVX_REGISTER(register_expose_callback, kvx_expose_callback, expose)
KVX_REGISTER(register_button_press_callback, kvx_button_callback, button_press)
KVX_REGISTER(register_button_release_callback, kvx_button_callback, button_release)
KVX_REGISTER(register_motion_notify_callback, kvx_motion_callback, motion)
KVX_REGISTER(register_reparent_callback, kvx_reparent_callback, reparent)
KVX_REGISTER(register_client_message_callback, kvx_client_message_callback, client_message)
KVX_REGISTER(register_create_callback, kvx_create_callback, create)
KVX_REGISTER(register_redraw_callback, kvx_redraw_callback, redraw)
KVX_REGISTER(register_double_click_callback, kvx_button_callback, double_click)
KVX_REGISTER(register_window_destroy_callback, kvx_window_destroy_callback, window_destroy)
KVX_REGISTER(register_keypress_callback, kvx_keypress_callback, key_press)
KVX_REGISTER(register_selection_callback, kvx_selection_callback, selection)
KVX_REGISTER(register_gui_update_callback, kvx_gui_update_callback, gui_update)

#undef KVX_REGISTER
