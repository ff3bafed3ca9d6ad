#pragma once
// Helpers for tests of the Win32 toolkit engine in real windows under Wine: a
// look at the engine's Win32 side, a top-level window standing in for the
// host's, and callbacks that record what they are called with.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/win32/kvx_win32_platform.h"
#include "ui/kvx_engine.h"
#include "wine_test_window.h"

struct KVXEngineProbe {
    static kvx_platform* platform(KVX_engine& e) { return e.platform; }
    static const kvx_win32_window& slot(KVX_engine& e, int w) { return e.platform->windows[w]; }
    static bool in_use(KVX_engine& e, int w) { return e.windows[w].in_use; }
};

// A visible top-level window of its own class, destroyed with the object.
class HostWindow {
public:
    explicit HostWindow(int width = 1000, int height = 400, int x = 40, int y = 40);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND hwnd() const { return window; }
    kvx_native_window native() const { return reinterpret_cast<kvx_native_window>(window); }
    // Child windows it holds now.
    int children() const;

private:
    HWND window = nullptr;
};

// What the engine's callbacks were called with (the window's data pointer).
struct Calls {
    struct Button {
        int x, y, button;
    };
    struct Area {
        int x, y, width, height;
    };
    std::vector<Button> presses, releases, double_clicks;
    std::vector<POINT> motions;
    std::vector<Area> exposes;
    int ticks = 0;
    std::function<void()> on_press;           // runs inside the press callback
    std::function<void()> on_expose, on_tick; // run inside those callbacks
};

// Registers every callback the Win32 engine calls, recording into the
// window's Calls; the GUI update last (it starts the window's timer).
void register_recorders(KVX_engine& engine, int window);

// A window of the engine in the host window, its callbacks recording.
struct EngineWindow {
    EngineWindow(KVX_engine& engine, const HostWindow& host, int width = 200, int height = 100, float scale = 1.0f);
    HWND hwnd() const;
    KVX_engine& engine;
    Calls calls;
    int window = -1;
};

// Sends a mouse message with client coordinates to a window.
void send_mouse(HWND hwnd, UINT message, int x, int y, WPARAM keys = 0);

// Real input on the bench's input screen: one mouse event through SendInput,
// and the pointer moved to a point of a window's client area.
void send_mouse_input(DWORD flags, LONG data = 0);
void move_pointer(HWND hwnd, POINT p);
