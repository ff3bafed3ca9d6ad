// The Windows VST2 DLL's editor under real pointer input on the bench's input
// screen: a knob drag and its ends, a wheel notch, the UI-size grip growing
// the host's window and a double click shrinking it again.
#include "vst2_editor_fixture.h"

namespace vst2win {
namespace {

SIZE window_size(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

struct Vst2WindowsEditorInput : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dunmere_dll().loaded()) << dunmere_dll().error();
        s.open();
        ASSERT_NE(s.editor(), nullptr);
    }
    // Presses the left button at p, moves through the points, releases.
    void drag(POINT p, std::initializer_list<POINT> path) {
        move_pointer(s.editor(), p);
        pump_pending_messages();
        send_mouse_input(MOUSEEVENTF_LEFTDOWN);
        pump_messages_until([] { return false; }, 60);
        for (POINT q : path) {
            move_pointer(s.editor(), q);
            pump_messages_until([] { return false; }, 60);
        }
        send_mouse_input(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(pump_messages_until([&] { return s.host.calls(audioMasterEndEdit).size() >= 8; }));
    }
    EditorSession s{dunmere_dll()};
};

TEST_F(Vst2WindowsEditorInput, KnobDragSendsBeginValuesAndThisBuildsEndOrder) {
    drag(kLFPeak, {{kLFPeak.x, kLFPeak.y - 10}, {kLFPeak.x, kLFPeak.y - 20}});
    const std::vector<Vst2HostCall> calls = s.gestures();
    ASSERT_GE(calls.size(), 10u);
    EXPECT_EQ(calls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(calls[0].index, 0);
    const size_t ends = calls.size() - 8;
    for (size_t i = 1; i < ends; ++i) {
        EXPECT_EQ(calls[i].opcode, audioMasterAutomate);
        EXPECT_EQ(calls[i].index, 0);
    }
    EXPECT_GT(calls[ends - 1].opt, 0.0f);
    const int order[8] = {0, 1, 2, 3, 4, 5, 7, 6};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(calls[ends + i].opcode, audioMasterEndEdit);
        EXPECT_EQ(calls[ends + i].index, order[i]);
    }
}

TEST_F(Vst2WindowsEditorInput, WheelNotchStepsTheMidFrequencySwitchOnce) {
    move_pointer(s.editor(), kMidFreq);
    pump_pending_messages();
    send_mouse_input(MOUSEEVENTF_WHEEL, WHEEL_DELTA);
    ASSERT_TRUE(pump_messages_until([&] { return !s.host.calls(audioMasterEndEdit).empty(); }));
    const std::vector<Vst2HostCall> calls = s.gestures();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(calls[1].opcode, audioMasterAutomate);
    // Position 1 of 0..10 as the switch holds it (99 / 10), sent as value / 99.
    const float position1 = 1.0f / 10.0f * 99.0f / 99.0f;
    EXPECT_EQ(calls[1].opt, position1);
    EXPECT_EQ(calls[2].opcode, audioMasterEndEdit);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[i].index, 3);
    // The release that follows the notch ends edits only, as every release.
    for (size_t i = 3; i < calls.size(); ++i) EXPECT_EQ(calls[i].opcode, audioMasterEndEdit);
    EXPECT_EQ(s.host.getParameter(3), position1);
}

// The grip's 19 x 19 corner starts a UI-size drag: the editor grows, the host
// hears of it through sizeWindow, and the host's window grows by as much. A
// double click on empty panel area goes back to UI size 0.
TEST_F(Vst2WindowsEditorInput, GripDragGrowsTheHostWindowAndADoubleClickShrinksIt) {
    const HWND host_window = s.window->hwnd();
    const SIZE host_before = window_size(host_window);
    const SIZE before = s.client_size(s.editor());
    drag({before.cx - 5, before.cy - 5}, {{before.cx + 5, before.cy + 5},
                                          {before.cx + 15, before.cy + 15},
                                          {before.cx + 25, before.cy + 25},
                                          {before.cx + 35, before.cy + 35}});
    const SIZE after = s.client_size(s.editor());
    EXPECT_GT(after.cx, before.cx);
    EXPECT_GT(after.cy, before.cy);
    const std::vector<Vst2HostCall> sizes = s.host.calls(audioMasterSizeWindow);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().index, after.cx);
    EXPECT_EQ(sizes.back().value, after.cy);
    const SIZE host_after = window_size(host_window);
    EXPECT_EQ(host_after.cx - host_before.cx, after.cx - before.cx);
    EXPECT_EQ(host_after.cy - host_before.cy, after.cy - before.cy);
    EXPECT_GT(s.host.getParameter(8), 0.0f);

    send_double_click(s.editor(), kEmpty);
    EXPECT_EQ(s.host.getParameter(8), 0.0f);
    EXPECT_EQ(s.client_size(s.editor()).cx, before.cx);
    EXPECT_EQ(s.client_size(s.editor()).cy, before.cy);
    EXPECT_EQ(window_size(host_window).cx, host_before.cx);
    EXPECT_EQ(window_size(host_window).cy, host_before.cy);
}

} // namespace
} // namespace vst2win
