// The X11 back-end of the engine's platform API: the connection, native
// windows, queued exposes, the error trap, and the loop's wait on the X
// connection and a wake-up eventfd.
#include <dlfcn.h>
#include <langinfo.h>
#include <link.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/kvx_platform.h"
#include "ui/kvx_scale_factor.h"
#include "platform/linux/kvx_x11_error_guard.h"
#include "platform/linux/kvx_x11_input.h"
#include "platform/linux/kvx_x11_platform.h"

kvx_platform* kvx_platform_new(KVX_engine*, const kvx_engine_options&) {
    kvx_platform* p = new kvx_platform();
    p->display = nullptr;
    p->visual = nullptr;
    p->depth = 0;
    p->saved_error_handler = nullptr;
    p->key_text[0] = '\0';
    p->busy_cursor = 0;
    p->input_method = nullptr;
    p->wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    p->loop_running = false;
    for (kvx_x11_window& w : p->windows) w = kvx_x11_window{0, 0, nullptr};
    kvx_x11_input_engine_created();
    return p;
}

kvx_platform_traits kvx_platform_get_traits(const kvx_platform*) {
    return kvx_platform_traits{true, false}; // the GUI thread's loop; double clicks timed by the core
}

void kvx_platform_delete(kvx_platform* p) {
    if (!p) return;
    if (p->wake_fd >= 0) close(p->wake_fd);
    delete p;
}

bool kvx_platform_open(kvx_platform* p) {
    if (p->display) return true;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    kvx_guard_display(d);
    p->display = d;
    p->visual = DefaultVisual(d, DefaultScreen(d));
    p->depth = DefaultDepth(d, DefaultScreen(d));
    p->input_method = kvx_x11_input_open(d);
    return true;
}

bool kvx_platform_is_open(const kvx_platform* p) {
    return p->display != nullptr;
}

void kvx_platform_close(kvx_platform* p) {
    if (!p->display) return;
    if (p->busy_cursor) XFreeCursor(p->display, p->busy_cursor);
    p->busy_cursor = 0;
    kvx_x11_input_close(p->input_method);
    p->input_method = nullptr;
    std::printf("ZELK-UI Engine: XClose\n");
    std::fflush(stdout);
    kvx_unguard_display(p->display);
    XCloseDisplay(p->display);
    p->display = nullptr;
}

kvx_native_window kvx_platform_create_window(kvx_platform* p, int slot, kvx_native_window parent, int x, int y,
                                             int width, int height, bool white) {
    Display* d = p->display;
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = white ? WhitePixel(d, DefaultScreen(d)) : 0;
    attributes.bit_gravity = NorthWestGravity;
    Window xw = XCreateWindow(d, RootWindow(d, DefaultScreen(d)), x, y, (unsigned)width, (unsigned)height, 0,
                              CopyFromParent, CopyFromParent, CopyFromParent, CWBackPixel | CWBitGravity, &attributes);
    if (!xw) return 0;
    if (parent) {
        // Made top-level and moved into the host's window, as the host expects
        // of an X11 editor; a parent that does not exist leaves nothing behind.
        kvx_platform_trap_errors(p);
        XReparentWindow(d, xw, kvx_x11_window_id(parent), 0, 0);
        XSync(d, False);
        if (kvx_platform_untrap_errors(p) != 0) {
            kvx_platform_trap_errors(p);
            XDestroyWindow(d, xw);
            XSync(d, False);
            kvx_platform_untrap_errors(p);
            return 0;
        }
    }
    kvx_x11_window& w = p->windows[slot];
    w.delete_atom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, xw, &w.delete_atom, 1);
    w.icon_pixmap = 0;
    w.input_context = kvx_x11_input_window_created(p->input_method, xw);
    return static_cast<kvx_native_window>(xw);
}

void kvx_platform_destroy_window(kvx_platform* p, int slot, kvx_native_window native) {
    kvx_x11_window& w = p->windows[slot];
    XFlush(p->display);
    // The input context goes before its window.
    kvx_x11_input_window_released(w.input_context);
    w.input_context = nullptr;
    XDestroyWindow(p->display, kvx_x11_window_id(native));
    if (w.icon_pixmap) XFreePixmap(p->display, w.icon_pixmap);
    w.icon_pixmap = 0;
}

void kvx_platform_release_window(kvx_platform* p, int slot) {
    kvx_x11_window& w = p->windows[slot];
    kvx_x11_input_window_released(w.input_context);
    if (w.icon_pixmap && p->display) XFreePixmap(p->display, w.icon_pixmap);
    w = kvx_x11_window{0, 0, nullptr};
}

void kvx_platform_invalidate(kvx_platform* p, kvx_native_window native, int x, int y, int width, int height) {
    // A synthetic Expose: the server returns it as an ordinary event, so the
    // area reaches the dirty list on the GUI thread in a later pass.
    XEvent event = {};
    event.xexpose.type = Expose;
    event.xexpose.display = p->display;
    event.xexpose.window = kvx_x11_window_id(native);
    event.xexpose.x = x;
    event.xexpose.y = y;
    event.xexpose.width = width;
    event.xexpose.height = height;
    event.xexpose.count = 0;
    XSendEvent(p->display, kvx_x11_window_id(native), True, ExposureMask, &event);
}

// The loop's own timer drives every window's GUI update.
void kvx_platform_gui_update_registered(kvx_platform*, int, kvx_native_window, int, bool) {}

void kvx_platform_sync(kvx_platform* p) {
    if (p->display) XSync(p->display, False);
}

void kvx_platform_set_loop_thread(kvx_platform* p, bool running) {
    p->loop_running = running;
    if (running) p->loop_thread = pthread_self();
}

void kvx_platform_wake(kvx_platform* p) {
    if (p->wake_fd < 0) return;
    const uint64_t one = 1;
    // A full counter already wakes the loop.
    while (write(p->wake_fd, &one, sizeof one) < 0 && errno == EINTR) {}
}

void kvx_platform_after_native_calls(kvx_platform* p) {
    // Requests of other threads sit in Xlib's buffer, and their replies may
    // have read events into its queue: the loop flushes and reads them.
    if (p->loop_running && !pthread_equal(p->loop_thread, pthread_self())) kvx_platform_wake(p);
}

void kvx_platform_process_events(kvx_platform* p, pthread_mutex_t* table_mutex, KVX_engine* engine) {
    pthread_mutex_lock(table_mutex);
    int pending = p->display ? XPending(p->display) : 0;
    pthread_mutex_unlock(table_mutex);
    for (int i = 0; i < pending; ++i) {
        XEvent event;
        pthread_mutex_lock(table_mutex);
        if (!p->display) {
            pthread_mutex_unlock(table_mutex);
            break;
        }
        XNextEvent(p->display, &event);
        const bool consumed = kvx_x11_input_filter(&event);
        pthread_mutex_unlock(table_mutex);
        if (!consumed) dispatch_x_events(engine, &event);
    }
}

void kvx_platform_wait(kvx_platform* p, pthread_mutex_t* table_mutex, int timeout_ms) {
    pollfd fds[2];
    int n = 0;
    if (p->wake_fd >= 0) fds[n++] = pollfd{p->wake_fd, POLLIN, 0};
    pthread_mutex_lock(table_mutex);
    if (p->display) {
        // Our requests go out; events already read into Xlib's queue would
        // never make the connection readable. Neither costs a system call
        // when there is nothing to do.
        XFlush(p->display);
        if (XEventsQueued(p->display, QueuedAlready) > 0) {
            pthread_mutex_unlock(table_mutex);
            return;
        }
        fds[n++] = pollfd{ConnectionNumber(p->display), POLLIN, 0};
    }
    pthread_mutex_unlock(table_mutex);
    // Without an eventfd, poll in short steps as a fallback.
    if (p->wake_fd < 0 && (timeout_ms < 0 || timeout_ms > 10)) timeout_ms = 10;
    while (poll(fds, (nfds_t)n, timeout_ms) < 0 && errno == EINTR) {}
    if (p->wake_fd >= 0 && (fds[0].revents & POLLIN)) {
        uint64_t count;
        while (read(p->wake_fd, &count, sizeof count) < 0 && errno == EINTR) {}
    }
}

bool kvx_platform_locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

bool kvx_platform_logs_refused_images() {
    return true;
}

// The module that holds this code is opened once more with RTLD_NODELETE: a
// later dlclose leaves it mapped, and its finaliser runs only at the
// process's exit. The program itself never unloads.
void kvx_platform_keep_module_loaded() {
    Dl_info info;
    link_map* module = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(&kvx_platform_keep_module_loaded), &info, reinterpret_cast<void**>(&module),
                 RTLD_DL_LINKMAP) ||
        !module) {
        std::printf("*** Error *** ZELK-UI - KVX_engine keep_module_loaded - the module cannot be found\n");
    } else if (module->l_name && module->l_name[0] &&
               !dlopen(module->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
        std::printf("*** Error *** ZELK-UI - KVX_engine keep_module_loaded - the module cannot be pinned (%s)\n",
                    dlerror());
    }
    std::fflush(stdout);
}

bool kvx_platform_ui_scale(kvx_platform*, float*) {
    return false; // the engine's rule on the screen's DPI
}

bool kvx_platform_screen_dpi(kvx_platform*, int* dpi) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const int screen = DefaultScreen(d);
    const int width = DisplayWidth(d, screen), height = DisplayHeight(d, screen);
    const int width_mm = DisplayWidthMM(d, screen), height_mm = DisplayHeightMM(d, screen);
    XCloseDisplay(d);
    *dpi = kvx_reference_dpi; // a screen without a physical size counts as 96 dpi
    if (const char* forced = std::getenv("ZELK_UI_DPI"))
        *dpi = kvx_parse_dpi(forced);
    else
        kvx_screen_dpi(width, height, width_mm, height_mm, dpi);
    return true;
}
