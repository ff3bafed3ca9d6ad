// The engine's window services on Cocoa: the engine has no windows, so they
// have nothing to act on. The view that owns the engine is the window.
#include "platform/macos/kvx_cocoa_platform.h"

void KVX_engine::show_kvx_window(int) {}
void KVX_engine::select_kvx_input_events(int) {}
void KVX_engine::set_kvx_window_title(int, const char*) {}
void KVX_engine::set_kvx_window_class(char*, int) {}
void KVX_engine::set_kvx_window_icon(kvx_pixbuf*, int) {}
void KVX_engine::set_kvx_window_size_policy(int, int, int, int, int, int, int, int, int) {}
void KVX_engine::set_kvx_window_type_wm_utility(int) {}
void KVX_engine::set_kvx_window_type_wm_splash(int) {}
void KVX_engine::set_kvx_window_on_top(int) {}
int KVX_engine::embed_kvx_window(int, kvx_native_window, int, int) {
    return 1; // no window to embed
}
void KVX_engine::kvx_window_resize(int, int, int) {}
void KVX_engine::find_screen_centre(int* x, int* y) {
    *x = 0;
    *y = 0;
}
void KVX_engine::kvx_get_KVX_window_position(int* x, int* y, int) {
    *x = 0;
    *y = 0;
}
void KVX_engine::convert_KVX_clipboard_data(int) {}
void KVX_engine::free_clipboard_data(uint8_t*) {} // no clipboard data is ever handed out
void KVX_engine::kvx_vertical_scroll(int, int, int, int, int, int) {}
void KVX_engine::kvx_set_busy_cursor(int, bool) {}
void KVX_engine::dispatch_native_event(void*) {}
void KVX_engine::kvx_window_grab(int) {}
void KVX_engine::kvx_window_ungrab() {}
void KVX_engine::kvx_resize_native_window_by(kvx_native_window, int, int) {}
uint32_t KVX_engine::kvx_modifier_flags() {
    return 0;
}
