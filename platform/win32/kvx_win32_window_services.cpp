// Window services on Win32. The editors' windows are children of a host
// window: there is no window manager to name, decorate or place them for,
// so most services do nothing. Native calls that send messages are made
// without the engine's table lock, since the window procedure may need it.
#include <cstdlib>

#include "platform/win32/kvx_win32_platform.h"
#include "ui/kvx_platform.h"

namespace {

HWND window_of(KVX_engine* engine, int window) {
    return kvx_win32_hwnd(engine->kvx_window_native_handle(window));
}

bool key_down(int key) {
    // Any bit but the lowest ("pressed since the last call") means down.
    return (GetAsyncKeyState(key) & ~1) != 0;
}

} // namespace

void KVX_engine::show_kvx_window(int window) {
    if (HWND hwnd = window_of(this, window)) ShowWindow(hwnd, SW_SHOW);
}

void KVX_engine::set_kvx_window_title(int window, const char* title) {
    if (!title) return;
    if (HWND hwnd = window_of(this, window)) SetWindowTextA(hwnd, title);
}

void KVX_engine::kvx_window_resize(int window, int w, int h) {
    if (w < 1 || h < 1) return;
    if (HWND hwnd = window_of(this, window)) SetWindowPos(hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE);
}

void KVX_engine::kvx_window_grab(int window) {
    if (HWND hwnd = window_of(this, window)) SetCapture(hwnd);
}

void KVX_engine::kvx_window_ungrab() {
    ReleaseCapture();
}

void KVX_engine::kvx_resize_native_window_by(kvx_native_window native, int dw, int dh) {
    HWND hwnd = kvx_win32_hwnd(native);
    RECT r;
    if ((dw == 0 && dh == 0) || !hwnd || !GetWindowRect(hwnd, &r)) return;
    SetWindowPos(hwnd, nullptr, 0, 0, (r.right - r.left) + dw, (r.bottom - r.top) + dh, SWP_NOMOVE);
}

uint32_t KVX_engine::kvx_modifier_flags() {
    uint32_t flags = 0;
    if (key_down(VK_LSHIFT)) flags |= 1u;
    if (key_down(VK_MENU)) flags |= 4u;
    if (key_down(VK_LCONTROL)) flags |= 8u;
    return flags;
}

void KVX_engine::kvx_get_KVX_window_position(int* x, int* y, int window) {
    *x = 0;
    *y = 0;
    RECT r;
    HWND hwnd = window_of(this, window);
    if (hwnd && GetWindowRect(hwnd, &r)) {
        *x = r.left;
        *y = r.top;
    }
}

void KVX_engine::find_screen_centre(int* x, int* y) {
    *x = GetSystemMetrics(SM_CXSCREEN) / 2;
    *y = GetSystemMetrics(SM_CYSCREEN) / 2;
}

// Made as a child of the host's window: nothing to embed, name or decorate.
int KVX_engine::embed_kvx_window(int, kvx_native_window, int, int) {
    return 0;
}
void KVX_engine::select_kvx_input_events(int) {}
void KVX_engine::set_kvx_window_class(char*, int) {}
void KVX_engine::set_kvx_window_icon(kvx_pixbuf*, int) {}
void KVX_engine::set_kvx_window_size_policy(int, int, int, int, int, int, int, int, int) {}
void KVX_engine::set_kvx_window_type_wm_utility(int) {}
void KVX_engine::set_kvx_window_type_wm_splash(int) {}
void KVX_engine::set_kvx_window_on_top(int) {}

// No clipboard, scrolling or cursor shapes on Win32.
void KVX_engine::convert_KVX_clipboard_data(int) {}
void KVX_engine::free_clipboard_data(uint8_t* bytes) {
    std::free(bytes);
}
void KVX_engine::kvx_vertical_scroll(int, int, int, int, int, int) {}
void KVX_engine::kvx_set_busy_cursor(int, bool) {}

// Messages reach the engine through the window procedure, not a loop.
void KVX_engine::dispatch_native_event(void*) {}
