// The Win32 back-end of the engine's platform API: the engine's window class,
// child windows with their device contexts, invalidation, the window timers,
// and the UI scale. There is no event source: the window procedure
// (kvx_win32_window_proc.cpp) hands each message to the engine.
#include "platform/win32/kvx_win32_platform.h"

#include <cstdio>
#include <new>

#include "platform/win32/kvx_win32_dpi.h"
#include "ui/kvx_platform.h"

// The engine whose windows the window procedure serves: one per module.
extern std::atomic<kvx_platform*> g_kvx_win32_current;

namespace {

constexpr UINT_PTR kGuiUpdateTimer = 1;

// Registers the engine's class with this module. The class is local to the
// module, so two copies of one build loaded from two folders each serve
// their own windows under the same name.
void register_window_class(const kvx_platform* p) {
    WNDCLASSA wc = {};
    wc.style = CS_OWNDC | CS_DBLCLKS;
    wc.lpfnWndProc = kvx_win32_window_proc;
    wc.hInstance = kvx_win32_module();
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = p->class_name;
    RegisterClassA(&wc); // a class registered before (the same engine's) stays
}

// Releases what a slot holds, each handle once. The window's own DC belongs
// to the window (CS_OWNDC): it is handed back only while the window lives.
void release_slot_handles(kvx_win32_window& w, HWND hwnd, bool window_alive) {
    if (w.timer) KillTimer(hwnd, kGuiUpdateTimer);
    if (window_alive && w.window_dc) ReleaseDC(hwnd, w.window_dc);
    w.timer = false;
    if (w.memory_dc) DeleteDC(w.memory_dc);
    if (w.spare_dc) DeleteDC(w.spare_dc);
    w.memory_dc = nullptr;
    w.spare_dc = nullptr;
    w.window_dc = nullptr;
}

// A window that cannot be made says why, on standard output as the
// toolkit's other errors: which call failed, and Windows' error code.
void report_window_failure(const char* what, DWORD error) {
    std::printf("*** Error *** ZELK-UI - KVX_engine create_new_kvx_child_window - %s (error %lu)\n", what,
                static_cast<unsigned long>(error));
    std::fflush(stdout);
}

bool owned_by_this_thread(HWND hwnd) {
    return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

} // namespace

kvx_platform* kvx_platform_new(KVX_engine* engine, const kvx_engine_options& options) {
    kvx_platform* p = new (std::nothrow) kvx_platform();
    if (!p) return nullptr;
    p->engine = engine;
    p->options = options;
    // At most 128 bytes of the name are written.
    std::snprintf(p->class_name, 128, "%s-UI", options.class_id ? options.class_id : "KVX");
    g_kvx_win32_current.store(p);
    return p;
}

void kvx_platform_delete(kvx_platform* p) {
    if (!p) return;
    kvx_platform* expected = p;
    g_kvx_win32_current.compare_exchange_strong(expected, nullptr);
    delete p;
}

kvx_platform_traits kvx_platform_get_traits(const kvx_platform*) {
    return kvx_platform_traits{false, true}; // the host's message dispatch; Windows reports double clicks
}

bool kvx_platform_open(kvx_platform* p) {
    p->open = true;
    return true; // nothing to connect to
}

bool kvx_platform_is_open(const kvx_platform* p) {
    return p->open;
}

void kvx_platform_close(kvx_platform* p) {
    p->open = false;
    // Never under a running window procedure of this module (on this thread
    // or another): the class then stays, and nothing waits for it.
    if (!kvx_win32_window_proc_running()) UnregisterClassA(p->class_name, kvx_win32_module());
}

// ---- Native windows ----

kvx_native_window kvx_platform_create_window(kvx_platform* p, int slot, kvx_native_window parent, int, int, int width,
                                             int height, bool) {
    // Windows of this engine live inside a host window only.
    if (!parent || !IsWindow(kvx_win32_hwnd(parent))) {
        report_window_failure("the host's window is not a window", ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    register_window_class(p);
    // No WM_PARENTNOTIFY: the window is made and destroyed with the engine's
    // table locked, and the host's window procedure must not run then.
    HWND hwnd = CreateWindowExA(WS_EX_NOPARENTNOTIFY, p->class_name, "", WS_CHILD, 0, 0, width, height,
                                kvx_win32_hwnd(parent), nullptr, kvx_win32_module(), nullptr);
    if (!hwnd) {
        report_window_failure("CreateWindowExA failed", GetLastError());
        return 0;
    }
    kvx_win32_window& w = p->windows[slot];
    w.window_dc = GetDC(hwnd);
    const DWORD dc_error = w.window_dc ? 0 : GetLastError();
    w.memory_dc = w.window_dc ? CreateCompatibleDC(w.window_dc) : nullptr;
    w.spare_dc = w.memory_dc ? CreateCompatibleDC(w.window_dc) : nullptr;
    if (!w.memory_dc || !w.spare_dc) {
        report_window_failure(w.window_dc ? "CreateCompatibleDC failed" : "GetDC failed",
                              w.window_dc ? GetLastError() : dc_error);
        release_slot_handles(w, hwnd, true);
        DestroyWindow(hwnd);
        return 0;
    }
    w.timer = false;
    w.erase_once.store(true);
    // Every later message finds its slot through this value.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(slot));
    w.hwnd.store(hwnd);
    return reinterpret_cast<kvx_native_window>(hwnd);
}

void kvx_platform_destroy_window(kvx_platform* p, int slot, kvx_native_window) {
    kvx_win32_window& w = p->windows[slot];
    HWND hwnd = w.hwnd.exchange(nullptr);
    if (!hwnd) return;
    if (!owned_by_this_thread(hwnd)) {
        // Only the window's own thread may destroy it, and that thread must not
        // be waited for: it destroys the window when it takes the message.
        release_slot_handles(w, hwnd, true);
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    release_slot_handles(w, hwnd, true);
    DestroyWindow(hwnd); // its WM_DESTROY finds the slot empty
}

void kvx_platform_release_window(kvx_platform* p, int slot) {
    // The window is gone (WM_DESTROY) or the slot is reset: its own DC went
    // with it, the rest is ours to release.
    kvx_win32_window& w = p->windows[slot];
    HWND hwnd = w.hwnd.exchange(nullptr);
    release_slot_handles(w, hwnd, false);
}

void kvx_platform_invalidate(kvx_platform*, kvx_native_window native, int x, int y, int width, int height) {
    const RECT r = {x, y, x + width, y + height};
    InvalidateRect(kvx_win32_hwnd(native), &r, FALSE);
}

void kvx_platform_trap_errors(kvx_platform*) {}
int kvx_platform_untrap_errors(kvx_platform*) {
    return 0; // Win32 calls report their failures themselves
}
void kvx_platform_sync(kvx_platform*) {}

void kvx_platform_gui_update_registered(kvx_platform* p, int slot, kvx_native_window native, int interval_ms,
                                        bool registered) {
    kvx_win32_window& w = p->windows[slot];
    HWND hwnd = kvx_win32_hwnd(native);
    if (w.hwnd.load() != hwnd) return;
    if (registered) {
        // Starts timer 1 of the window, or restarts it with the current interval.
        w.timer = SetTimer(hwnd, kGuiUpdateTimer, static_cast<UINT>(interval_ms > 0 ? interval_ms : 0), nullptr) != 0;
    } else if (w.timer) {
        KillTimer(hwnd, kGuiUpdateTimer);
        w.timer = false;
    }
}

// ---- No event source: the host's thread dispatches the windows' messages ----

void kvx_platform_process_events(kvx_platform*, pthread_mutex_t*, KVX_engine*) {}
void kvx_platform_wait(kvx_platform*, pthread_mutex_t*, int) {}
void kvx_platform_wake(kvx_platform*) {}
void kvx_platform_set_loop_thread(kvx_platform*, bool) {}
void kvx_platform_after_native_calls(kvx_platform*) {}

// ---- Text and screen ----

void kvx_platform_note_text_encoding(bool) {}

bool kvx_platform_locale_is_utf8() {
    return false; // the Windows font reads bytes
}

bool kvx_platform_logs_refused_images() {
    return true;
}

void kvx_platform_keep_module_loaded() {
    // Pinned, the DLL stays mapped through FreeLibrary: the handler returns
    // into its code.
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                            reinterpret_cast<LPCWSTR>(&kvx_platform_keep_module_loaded), &module))
        std::printf("*** Error *** ZELK-UI - KVX_engine keep_module_loaded - the module cannot be pinned (error %lu)\n",
                    static_cast<unsigned long>(GetLastError()));
    std::fflush(stdout);
}

// The back-end sets no process-wide handler or hook that others could chain to.
void kvx_platform_keep_module_if_reachable() {}

bool kvx_platform_screen_dpi(kvx_platform*, int* dpi) {
    *dpi = kvx_win32_screen_dpi();
    return true;
}

bool kvx_platform_ui_scale(kvx_platform*, float* factor) {
    *factor = kvx_win32_ui_scale();
    return true;
}
