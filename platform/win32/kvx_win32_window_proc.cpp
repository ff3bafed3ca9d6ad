// The window procedure of the engine's windows: each message that the
// toolkit handles becomes a neutral event for the engine, which runs the
// window's callbacks; the first background erase is let through, later ones
// are answered without erasing.
#include <atomic>

#include "platform/win32/kvx_win32_platform.h"
#include "ui/kvx_platform.h"

std::atomic<kvx_platform*> g_kvx_win32_current{nullptr};

namespace {

// Window procedures of this module running now, on all threads and on this one.
std::atomic<int> g_in_window_proc{0};
thread_local int t_window_proc_depth = 0;

struct InWindowProc {
    InWindowProc() {
        g_in_window_proc.fetch_add(1);
        ++t_window_proc_depth;
    }
    ~InWindowProc() {
        --t_window_proc_depth;
        g_in_window_proc.fetch_sub(1);
    }
    InWindowProc(const InWindowProc&) = delete;
    InWindowProc& operator=(const InWindowProc&) = delete;
};

// Button codes of the Win32 windows.
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kWheelAway = 2;   // turned away from the user
constexpr int kWheelToward = 3; // turned toward the user
constexpr int kWheelRelease = 2;

bool toolkit_message(UINT message) {
    switch (message) {
    case WM_DESTROY:
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_TIMER:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return true;
    default: return false;
    }
}

bool button_held() {
    return (GetKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetKeyState(VK_RBUTTON) & 0x8000) != 0;
}

struct Dispatch {
    KVX_engine* engine;
    int slot;

    void send(kvx_event_type type, int x = 0, int y = 0, int button = 0, int width = 0, int height = 0) const {
        kvx_event ev = {};
        ev.type = type;
        ev.window = slot;
        ev.generation = engine->kvx_window_generation(slot);
        ev.x = x;
        ev.y = y;
        ev.button = button;
        ev.width = width;
        ev.height = height;
        ev.release_button = kWheelRelease;
        engine->dispatch_event(ev);
    }
};

} // namespace

HMODULE kvx_win32_module() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&kvx_win32_module), &module);
    return module;
}

int kvx_win32_slot_of(const kvx_platform* p, HWND hwnd) {
    const LONG_PTR slot = GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    if (slot < 0 || slot >= KVX_MAX_WINDOWS) return -1;
    return p->windows[slot].hwnd.load() == hwnd ? static_cast<int>(slot) : -1;
}

bool kvx_win32_window_proc_running() {
    return g_in_window_proc.load() > 0;
}

bool kvx_win32_window_proc_running_here() {
    return t_window_proc_depth > 0;
}

LRESULT CALLBACK kvx_win32_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    InWindowProc in_proc;
    if (!toolkit_message(message)) return DefWindowProcA(hwnd, message, wparam, lparam);
    // A window that is not (or no longer) one of the engine's slots, or one
    // being made or destroyed by the engine itself, is left to Windows.
    kvx_platform* p = g_kvx_win32_current.load();
    const int slot = p ? kvx_win32_slot_of(p, hwnd) : -1;
    if (slot < 0) return DefWindowProcA(hwnd, message, wparam, lparam);
    const Dispatch to{p->engine, slot};
    // Client coordinates, sign-extended.
    const int x = static_cast<short>(LOWORD(lparam));
    const int y = static_cast<short>(HIWORD(lparam));

    switch (message) {
    case WM_DESTROY:
        // The host destroyed its window, and this child with it.
        to.send(kvx_event_type::native_gone);
        return 0;
    case WM_PAINT: {
        RECT r;
        GetUpdateRect(hwnd, &r, FALSE);
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        to.send(kvx_event_type::paint, r.left, r.top, 0, r.right - r.left, r.bottom - r.top);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        if (p->windows[slot].erase_once.exchange(false)) return DefWindowProcA(hwnd, message, wparam, lparam);
        return 1; // the expose callback covers every invalidated area itself
    case WM_TIMER: to.send(kvx_event_type::tick); return 0;
    case WM_MOUSEMOVE:
        if (button_held()) to.send(kvx_event_type::motion, x, y);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        to.send(kvx_event_type::button_press, x, y, kLeftButton);
        return 0;
    case WM_LBUTTONUP: to.send(kvx_event_type::button_release, x, y, kLeftButton); return 0;
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        to.send(kvx_event_type::double_click, x, y, kLeftButton);
        return 0;
    case WM_MOUSEWHEEL: {
        // lparam holds screen coordinates; the step goes where the pointer is now.
        POINT pointer;
        GetCursorPos(&pointer);
        ScreenToClient(hwnd, &pointer);
        const short delta = static_cast<short>(HIWORD(wparam));
        if (delta != 0)
            to.send(kvx_event_type::wheel_step, pointer.x, pointer.y, delta > 0 ? kWheelAway : kWheelToward);
        return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (!p->options.right_button) return DefWindowProcA(hwnd, message, wparam, lparam);
        if (message == WM_RBUTTONDOWN) {
            SetFocus(hwnd);
            to.send(kvx_event_type::button_press, x, y, kRightButton);
        } else {
            to.send(kvx_event_type::button_release, x, y, kRightButton);
        }
        return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}
