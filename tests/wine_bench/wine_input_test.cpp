// Real pointer input on the bench's input screen: SendInput moves the X
// pointer and clicks, and the click reaches the child window under it.

#include <gtest/gtest.h>

#include "recording_windows.h"
#include "wine_test_window.h"

namespace {

void send_mouse(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
}

TEST(WineBenchInput, SendInputClickReachesTheChildUnderThePointer) {
    RecordingWindows windows(100, 100);
    ASSERT_NE(windows.child, nullptr);
    pump_pending_messages();

    POINT target = {30, 40}; // in the child
    ClientToScreen(windows.child, &target);
    ASSERT_TRUE(SetCursorPos(target.x, target.y));
    send_mouse(MOUSEEVENTF_LEFTDOWN);
    send_mouse(MOUSEEVENTF_LEFTUP);

    ASSERT_TRUE(pump_messages_until([&] { return !windows.record.left_presses.empty(); }));
    EXPECT_EQ(windows.record.left_presses[0].x, 30);
    EXPECT_EQ(windows.record.left_presses[0].y, 40);
    POINT cursor;
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, target.x);
    EXPECT_EQ(cursor.y, target.y);
}

} // namespace
