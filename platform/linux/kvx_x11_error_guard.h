#pragma once
// Keeps X protocol errors on the engines' own connections away from Xlib's
// default handler, which would exit the host. Errors of other connections in
// the process go on to the handler that was installed before ours, and that
// handler is put back when the last guarded connection goes.
#include <X11/Xlib.h>

void kvx_guard_display(Display* display);   // after XOpenDisplay
void kvx_unguard_display(Display* display); // before XCloseDisplay
bool kvx_display_is_guarded(Display* display);
XErrorHandler kvx_handler_before_guard();
// The engines' handler: records the error code of a trapped section.
int kvx_x11_error_handler(Display* display, XErrorEvent* event);
