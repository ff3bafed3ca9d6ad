// The error trap and the process-wide X error handler.
#include <atomic>
#include <cstdio>
#include <mutex>

#include "ui/kvx_platform.h"
#include "platform/linux/kvx_x11_error_guard.h"
#include "platform/linux/kvx_x11_platform.h"

namespace {

// The trapped X error code, shared by every engine of the process.
std::atomic<int> g_trapped_error_code{0};

// The engines' open connections; a handful at most per process.
constexpr int kMaxGuarded = 16;
std::atomic<Display*> g_guarded[kMaxGuarded];

// The handler that was in place before we first installed ours.
std::atomic<XErrorHandler> g_handler_before{nullptr};

// A handler we do not own was set over ours: it may pass errors on to ours
// (toolkits and other plug-ins chain to the handler they replaced), or put
// ours back later, for as long as the process lives.
std::atomic<bool> g_ours_set_over{false};

// Guards, traps and looks at the handler in place take turns: a guard that
// ran between the last unguard's look at the slots and its give-back would
// be left without our handler.
std::mutex g_guard_turns;

bool any_display_guarded() {
    for (auto& slot : g_guarded)
        if (slot.load() != nullptr) return true;
    return false;
}

// Called with `found`, the handler that was in place where ours should have
// been: while one of our connections is guarded, anything but ours was set
// over it.
void note_handler_in_place(XErrorHandler found) {
    if (found != kvx_x11_error_handler && any_display_guarded()) g_ours_set_over.store(true);
}

// Puts `handler` back in place of ours. A handler set after ours stays: it
// belongs to someone else now.
void give_back_handler(XErrorHandler handler) {
    XErrorHandler current = XSetErrorHandler(handler);
    if (current == kvx_x11_error_handler) return;
    XSetErrorHandler(current);
    g_ours_set_over.store(true);
}

// The module is kept once: outside the turns, since it takes the loader's lock.
void keep_module_if_set_over() {
    static std::atomic<bool> kept{false};
    if (g_ours_set_over.load() && !kept.exchange(true)) kvx_platform_keep_module_loaded();
}

} // namespace

void kvx_guard_display(Display* display) {
    {
        std::lock_guard<std::mutex> turn(g_guard_turns);
        const bool guarded_before = any_display_guarded();
        for (auto& slot : g_guarded) {
            Display* expected = nullptr;
            if (slot.compare_exchange_strong(expected, display)) break;
        }
        XErrorHandler previous = XSetErrorHandler(kvx_x11_error_handler);
        if (guarded_before)
            note_handler_in_place(previous);
        else if (previous != kvx_x11_error_handler)
            g_handler_before.store(previous);
    }
    keep_module_if_set_over();
}

void kvx_unguard_display(Display* display) {
    std::lock_guard<std::mutex> turn(g_guard_turns);
    bool found = false;
    for (auto& slot : g_guarded) {
        Display* expected = display;
        if (slot.compare_exchange_strong(expected, nullptr)) {
            found = true;
            break;
        }
    }
    // With the last connection gone our code may be unloaded next (a host's
    // dlclose): no handler of the process may lead into it any more. This
    // may run inside the module's finaliser, too late to keep the module:
    // that is decided as windows close.
    if (found && !any_display_guarded()) give_back_handler(g_handler_before.load());
}

bool kvx_display_is_guarded(Display* display) {
    for (auto& slot : g_guarded)
        if (slot.load() == display) return true;
    return false;
}

XErrorHandler kvx_handler_before_guard() {
    return g_handler_before.load();
}

void kvx_platform_keep_module_if_reachable() {
    {
        std::lock_guard<std::mutex> turn(g_guard_turns);
        // Without a guarded connection ours is not in place: a handler set
        // over it before it was given back was noted then. Xlib has no call
        // that only reads the handler in place.
        if (any_display_guarded()) {
            XErrorHandler current = XSetErrorHandler(kvx_x11_error_handler);
            if (current != kvx_x11_error_handler) XSetErrorHandler(current);
            note_handler_in_place(current);
        }
    }
    keep_module_if_set_over();
}

void kvx_platform_trap_errors(kvx_platform* p) {
    std::lock_guard<std::mutex> turn(g_guard_turns);
    g_trapped_error_code.store(0);
    p->saved_error_handler = XSetErrorHandler(kvx_x11_error_handler);
    note_handler_in_place(p->saved_error_handler);
}

int kvx_platform_untrap_errors(kvx_platform* p) {
    std::lock_guard<std::mutex> turn(g_guard_turns);
    XErrorHandler restore = p->saved_error_handler;
    // The last connection closed inside the trap: ours, in place when the
    // trap began, is not to come back.
    if (restore == kvx_x11_error_handler && !any_display_guarded()) restore = g_handler_before.load();
    XSetErrorHandler(restore);
    return g_trapped_error_code.load();
}

int kvx_x11_error_handler(Display* display, XErrorEvent* event) {
    if (display && !kvx_display_is_guarded(display)) {
        XErrorHandler before = g_handler_before.load();
        if (before && before != kvx_x11_error_handler) return before(display, event);
    }
    g_trapped_error_code.store(event->error_code);
    std::printf("ZELK-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n");
    std::fflush(stdout);
    return 0;
}
