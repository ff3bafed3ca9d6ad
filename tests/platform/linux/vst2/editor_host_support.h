// What the end-to-end editor tests share: where the controls are in the
// editor's window, and an opening waited for until its first paint is over.
#pragma once

#include "tests/platform/linux/vst2/x11_test_support.h"

#include <cstdint>
#include <vector>

namespace x11test {

constexpr int kGuiSettleMs = 150;      // a few 50 ms ticks
constexpr int kDoubleClickGapMs = 400; // longer than the engine's 0.3 s double click

// Panel-pixel centres of the controls, in the 868 x 161 window (panel x offset 20).
struct Point {
    int x, y;
};
constexpr Point kLFPeak{270 + 20, 72 + 18};
constexpr Point kEffect{103 + 20, 97};
constexpr Point kHFFreq{564 + 20, 72 + 18};
constexpr Point kLeft{776 + 20, 9};
constexpr Point kRight{810 + 20, 9};
constexpr Point kEmpty{40, 120};

// Counts pixels whose channels differ: the panel is coloured, the greyed
// panel is not.
inline int coloured_pixels(const std::vector<uint8_t>& rgb) {
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (rgb[i] != rgb[i + 1] || rgb[i + 1] != rgb[i + 2]) ++n;
    return n;
}

// The editor just opened shows, and its first paint is over: the panel shows
// and stays the same for a few GUI ticks (a busy machine can take far longer
// than that). By then the engine is older than a double click: the first
// press counts as a press.
inline bool shown_and_painted(HostScreen& screen) {
    if (!wait_for([&] { return screen.editor() != 0 && screen.viewable(screen.editor()); })) return false;
    return wait_for(
        [&] {
            int w = 0, h = 0;
            screen.size_of(screen.editor(), &w, &h);
            const std::vector<uint8_t> first = screen.grab(0, 0, w, h);
            if (coloured_pixels(first) < 1000) return false;
            pause_ms(kGuiSettleMs);
            return screen.grab(0, 0, w, h) == first;
        },
        30000);
}

} // namespace x11test
