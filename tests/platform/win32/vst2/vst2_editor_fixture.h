// The Windows VST2 DLL in a host window under Wine, as a VST2 host shows its
// editor: the DLL loaded by the VST2 test host, the editor opened into a
// top-level window of the size getRect gives, and driven through window
// messages or real input.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "tools/testhosts/vst2_test_host.h"
#include "win32_engine_fixture.h"

namespace vst2win {

// Window pixels of the panel's controls at UI size 0 (panel x offset 20).
constexpr POINT kLFPeak{270 + 20, 72 + 18};
constexpr POINT kMidFreq{368 + 20, 72 + 18};
constexpr POINT kPower{728 + 20, 105 + 18};
constexpr RECT kBanner{74 + 20, 1, 74 + 20 + 680, 1 + 18};
constexpr POINT kStatus{52 + 20, 9};
constexpr POINT kLeft{776 + 20, 9};
constexpr POINT kRight{810 + 20, 9};
constexpr POINT kEmpty{40, 120};

// One plug-in instance and, once open, its editor in a host window.
struct EditorSession {
    explicit EditorSession(const Vst2Module& module, int x = 40, int y = 40);
    ~EditorSession(); // the editor closed, the instance closed, the window gone

    ERect rect();
    // Opens the editor in a new host window of getRect's size.
    void open();
    HWND editor() const { return window ? GetWindow(window->hwnd(), GW_CHILD) : nullptr; }
    SIZE client_size(HWND hwnd) const;
    // The calls of edits and sizes only, in order.
    std::vector<Vst2HostCall> gestures() const;
    // Dispatches messages for a few of the editor's 50 ms ticks, then paints.
    void settle();
    WindowPixels pixels() const { return read_window_pixels(editor()); }

    Vst2TestHost host;
    std::unique_ptr<HostWindow> window;
    int x, y;
};

// The built Dunmere.dll, loaded once per test program.
const Vst2Module& dunmere_dll();

void send_click(HWND hwnd, POINT p);
// Windows' sequence for a double click: down, up, double click, up.
void send_double_click(HWND hwnd, POINT p);

} // namespace vst2win
