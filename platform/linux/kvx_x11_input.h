#pragma once
// Keyboard input and the other choices that differ between the plug-in's and
// the installer's X11 toolkit. Exactly one of two units is linked:
// kvx_x11_plain_input.cpp (the plug-in: no locale, no input method, 32-pixel
// icons) or kvx_x11_input_method.cpp (the installer: the user's locale, an X
// input method with an input context per window, 64-pixel icons, synthetic
// motion ignored).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>

// At engine construction.
void kvx_x11_input_engine_created();
// After the connection opens, and before it closes: the input method or null.
void* kvx_x11_input_open(Display* display);
void kvx_x11_input_close(void* input_method);
// Per window: its input context or null, and its release.
void* kvx_x11_input_window_created(void* input_method, Window window);
void kvx_x11_input_window_released(void* input_context);
// True when the input method consumed the event.
bool kvx_x11_input_filter(XEvent* event);
// Translates a key press into text and keysym. `text` has room for 16 bytes
// and a NUL; a longer commit goes into *long_text (malloc'ed, *long_size
// bytes), which the caller wipes and frees. False when nothing is delivered.
bool kvx_x11_input_lookup(void* input_context, XKeyEvent* key, char* text, char** long_text, size_t* long_size,
                          KeySym* keysym, XComposeStatus* compose);
// Motion events sent by other clients count as pointer moves.
bool kvx_x11_input_accepts_synthetic_motion();
// Side of the window icon in pixels.
int kvx_x11_icon_size();
