#pragma once
// Callback types of the toolkit engine, the same on every platform. Each takes
// the data pointer given when its window was created as its last argument.

// (height, width, window, data): height first.
typedef void (*kvx_configure_callback)(int height, int width, int window, void* data);
// One dirty rectangle in window pixels.
typedef void (*kvx_expose_callback)(int x, int y, int width, int height, int window, void* data);
// Button press, button release and double click (button 1 only).
typedef void (*kvx_button_callback)(int x, int y, int button, int window, void* data);
typedef void (*kvx_motion_callback)(int x, int y, int window, void* data);
// The window's position in its new parent.
typedef void (*kvx_reparent_callback)(int x, int y, void* data);
// The first long of the message's data.
typedef void (*kvx_client_message_callback)(unsigned long message, void* data);
typedef void (*kvx_create_callback)(int height, int width, int window, void* data);
// Stored, never called.
typedef void (*kvx_redraw_callback)(int, int, int, int, int, void*);
// The window manager closed the window; its last position on the root window.
typedef void (*kvx_window_destroy_callback)(int root_x, int root_y, int window, void* data);
typedef void (*kvx_keypress_callback)(char* text, unsigned keysym, unsigned state, int window, void* data);
// Clipboard text, or null when the owner sent none; free it with free_clipboard_data.
typedef void (*kvx_selection_callback)(unsigned char* bytes, int window, void* data);
// Returning false unregisters the callback.
typedef bool (*kvx_gui_update_callback)(void* data);
// Work handed to the GUI thread (KVX_engine::run_on_gui_thread).
typedef void (*kvx_gui_task)(void* data);
