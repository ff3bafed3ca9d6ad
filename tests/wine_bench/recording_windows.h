#pragma once
// A top-level window with one WS_CHILD window inside that records the
// messages the bench tests send it and paints a fixed pattern: the left half
// of the child is kLeftColour, the right half kRightColour, and the parent's
// client area around it kParentColour.

#include <windows.h>

#include <vector>

struct RecordingWindows {
    static constexpr COLORREF kParentColour = RGB(20, 40, 200);
    static constexpr COLORREF kLeftColour = RGB(200, 40, 10);
    static constexpr COLORREF kRightColour = RGB(30, 180, 60);
    static constexpr int kChildX = 10, kChildY = 12, kChildWidth = 200, kChildHeight = 100;

    struct Record {
        int timer_ticks = 0;
        std::vector<POINT> left_presses; // client coordinates
        int wheel = 0;                   // sum of the wheel deltas
    };

    // The parent's top-left corner at (x, y) on the screen, 260 x 160.
    RecordingWindows(int x, int y);
    ~RecordingWindows();
    RecordingWindows(const RecordingWindows&) = delete;
    RecordingWindows& operator=(const RecordingWindows&) = delete;

    HWND parent = nullptr;
    HWND child = nullptr;
    Record record;
};
