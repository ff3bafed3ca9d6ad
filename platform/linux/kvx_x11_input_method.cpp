// The installer's keyboard input: the user's locale, an X input method and an
// input context per window, so composed and non-Latin text reaches the
// password entry. Synthetic motion from other clients is ignored, and window
// icons are 64 pixels.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "ui/kvx_platform.h"
#include "platform/linux/kvx_x11_input.h"

void kvx_x11_input_engine_created() {
    if (!setlocale(LC_ALL, "")) std::printf("** ZELK-UI Engine: cannot set locale\n");
    if (!XSupportsLocale()) std::printf("** ZELK-UI Engine: X doesn not support this locale\n");
    if (!XSetLocaleModifiers("")) std::printf("** ZELK-UI Engine: Unable to set Locale Modifiers\n");
}

void* kvx_x11_input_open(Display* display) {
    XIM im = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!im) std::printf("** ZELK-UI Engine: Could not open Input Method (XIM)\n");
    return im;
}

void kvx_x11_input_close(void* input_method) {
    if (!input_method) return;
    std::printf("ZELK-UI Engine: Closing Input Method (XIM)\n");
    XCloseIM(static_cast<XIM>(input_method));
}

void* kvx_x11_input_window_created(void* input_method, Window window) {
    if (!input_method) return nullptr;
    return XCreateIC(static_cast<XIM>(input_method), XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                     window, XNFocusWindow, window, nullptr);
}

void kvx_x11_input_window_released(void* input_context) {
    if (input_context) XDestroyIC(static_cast<XIC>(input_context));
}

bool kvx_x11_input_filter(XEvent* event) {
    return XFilterEvent(event, None);
}

bool kvx_x11_input_lookup(void* input_context, XKeyEvent* key, char* text, char** long_text, size_t* long_size,
                          KeySym* keysym, XComposeStatus* compose) {
    if (!input_context) {
        int n = XLookupString(key, text, 16, keysym, compose);
        text[n < 0 ? 0 : (n > 16 ? 16 : n)] = '\0';
        return true;
    }
    XIC ic = static_cast<XIC>(input_context);
    Status status = 0;
    XSetICFocus(ic);
    int n = XmbLookupString(ic, key, text, 16, keysym, &status);
    text[n < 0 ? 0 : (n > 16 ? 16 : n)] = '\0';
    char* out = text;
    if (status == XBufferOverflow && n > 0) {
        // The input method committed more than fits: ask again, same event,
        // with room for all of it.
        *long_size = (size_t)n + 1;
        *long_text = static_cast<char*>(std::calloc(*long_size, 1));
        if (*long_text) {
            n = XmbLookupString(ic, key, *long_text, n, keysym, &status);
            (*long_text)[n < 0 ? 0 : (n > (int)*long_size - 1 ? (int)*long_size - 1 : n)] = '\0';
            out = *long_text;
        }
    }
    switch (status) {
    case XLookupBoth: return true;
    case XLookupChars: *keysym = NoSymbol; return true; // committed text without a key
    case XLookupKeySym: out[0] = '\0'; return true;
    default: return false; // XLookupNone, or an overflow we could not take
    }
}

bool kvx_x11_input_accepts_synthetic_motion() {
    return false;
}

int kvx_x11_icon_size() {
    return 64;
}

// The installer has set the user's locale before its font engine is made.
void kvx_platform_note_text_encoding(bool utf8) {
    if (!utf8) return;
    std::printf("\nZELK-UI: UI text - Using UTF-8 encoding\n");
    std::fflush(stdout);
}
