// The plug-in's keyboard input: XLookupString only. The plug-in never touches
// the host's locale and opens no input method.
#include "ui/kvx_platform.h"
#include "platform/linux/kvx_x11_input.h"

void kvx_x11_input_engine_created() {}

void* kvx_x11_input_open(Display*) {
    return nullptr;
}

void kvx_x11_input_close(void*) {}

void* kvx_x11_input_window_created(void*, Window) {
    return nullptr;
}

void kvx_x11_input_window_released(void*) {}

bool kvx_x11_input_filter(XEvent*) {
    return false;
}

bool kvx_x11_input_lookup(void*, XKeyEvent* key, char* text, char**, size_t*, KeySym* keysym, XComposeStatus* compose) {
    int n = XLookupString(key, text, 16, keysym, compose);
    text[n < 0 ? 0 : (n > 16 ? 16 : n)] = '\0';
    return true;
}

bool kvx_x11_input_accepts_synthetic_motion() {
    return true;
}

int kvx_x11_icon_size() {
    return 32;
}

void kvx_platform_note_text_encoding(bool) {}
