#pragma once
// The Win32 back-end of the toolkit engine. It has no thread, loop or queue
// of its own: every window is a child of a host window, the host's UI thread
// delivers its messages to one window procedure, Windows keeps the invalid
// region, and each window's GUI update runs on a window timer. What a
// window slot keeps on the Win32 side, and the screen drawables (24-bit
// top-down DIB sections), are declared here.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "ui/kvx_engine.h"

// What a window slot keeps besides the engine's entry.
struct kvx_win32_window {
    // The slot's window while it is ours; cleared before the window is
    // destroyed or given up, so that its last messages find nothing here.
    std::atomic<HWND> hwnd{nullptr};
    HDC window_dc = nullptr; // the window's own DC (CS_OWNDC)
    HDC memory_dc = nullptr; // drawables are selected into it for BitBlt
    HDC spare_dc = nullptr;  // made and deleted with the first; nothing draws through it
    // Lets the first WM_ERASEBKGND through (the window is filled black once).
    std::atomic<bool> erase_once{false};
    bool timer = false; // timer 1 of the window runs
};

struct kvx_platform {
    KVX_engine* engine = nullptr;
    kvx_engine_options options;
    char class_name[256] = {};
    bool open = false;
    kvx_win32_window windows[KVX_MAX_WINDOWS];
};

// A screen drawable: a 24-bit top-down DIB section, rows of blue, green, red
// bytes, each row starting at a multiple of 4 bytes.
struct kvx_pixmap {
    BITMAPINFO info;
    HBITMAP bitmap;
    uint8_t* bits; // owned by the bitmap
    int stride;
    int width, height;
};

inline HWND kvx_win32_hwnd(kvx_native_window native) {
    return reinterpret_cast<HWND>(native);
}

// The module (DLL or program) this back-end is linked into: its windows'
// class and its image resources belong to it.
HMODULE kvx_win32_module();

// The slot of one of the engine's windows, or -1 when the window is not (or
// no longer) one of them.
int kvx_win32_slot_of(const kvx_platform* p, HWND hwnd);

// The window procedure of every window of the engine's class.
LRESULT CALLBACK kvx_win32_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Whether a window procedure of this module is running on any thread, and
// on the calling one.
bool kvx_win32_window_proc_running();
bool kvx_win32_window_proc_running_here();
