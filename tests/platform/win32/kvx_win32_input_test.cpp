// The Win32 engine under real input on the bench's input screen: the wheel
// acts where the pointer is, and motion reaches the window only while a
// button is held.
#include "win32_engine_fixture.h"

namespace {

class KvxWin32Input : public ::testing::Test {
protected:
    void SetUp() override {
        // A negative index means no window was made, and every test below would talk to nothing.
        ASSERT_GE(w.window, 0);
        UpdateWindow(w.hwnd());
        // Painting and pending messages are flushed first, so the recorded calls start from a
        // settled window.
        pump_pending_messages();
    }
    // The engine stops before the members are destroyed in reverse order.
    void TearDown() override { engine.stop_engine(); }
    // Members are built in declaration order, so host and engine exist before w, whose constructor
    // takes both.
    HostWindow host{400, 300, 100, 100};
    KVX_engine engine{"4CFE23A1123D"};
    EngineWindow w{engine, host, 300, 200};
};

TEST_F(KvxWin32Input, AWheelNotchIsAPressAndAReleaseWhereThePointerIs) {
    move_pointer(w.hwnd(), POINT{30, 40});
    // The message's own position (screen coordinates) is not used.
    SendMessageA(w.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(1, 1));
    // -WHEEL_DELTA enters as the word 0xFF88, which reads back as -120: one notch toward the user.
    SendMessageA(w.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    SendMessageA(w.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 0), 0);
    // Three messages give two presses, because a delta of zero gives none.
    ASSERT_EQ(w.calls.presses.size(), 2u);
    ASSERT_EQ(w.calls.releases.size(), 2u);
    EXPECT_EQ(w.calls.presses[0].button, 2); // away from the user
    EXPECT_EQ(w.calls.presses[1].button, 3); // toward the user
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w.calls.presses[i].x, 30);
        EXPECT_EQ(w.calls.presses[i].y, 40);
        EXPECT_EQ(w.calls.releases[i].button, 2);
        EXPECT_EQ(w.calls.releases[i].x, 30);
    }
    // Without a release callback only the press comes.
    engine.register_button_release_callback(w.window, nullptr);
    SendMessageA(w.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(w.calls.presses.size(), 3u);
    EXPECT_EQ(w.calls.releases.size(), 2u);
}

TEST_F(KvxWin32Input, RealWheelInputReachesTheWindowUnderThePointer) {
    move_pointer(w.hwnd(), POINT{50, 60});
    send_mouse_input(MOUSEEVENTF_WHEEL, -WHEEL_DELTA);
    // Waiting for the release also covers the press, which arrives before it.
    ASSERT_TRUE(pump_messages_until([&] { return !w.calls.releases.empty(); }));
    EXPECT_EQ(w.calls.presses[0].button, 3);
    EXPECT_EQ(w.calls.presses[0].x, 50);
    EXPECT_EQ(w.calls.presses[0].y, 60);
}

TEST_F(KvxWin32Input, MotionOnlyWhileAButtonIsHeld) {
    move_pointer(w.hwnd(), POINT{20, 20});
    pump_pending_messages();
    move_pointer(w.hwnd(), POINT{25, 22}); // no button down
    // The predicate never holds, so the pump runs for its whole limit and any stray motion gets
    // time to arrive before the check.
    pump_messages_until([] { return false; }, 100);
    EXPECT_TRUE(w.calls.motions.empty());

    send_mouse_input(MOUSEEVENTF_LEFTDOWN);
    // The move waits for the press, so the engine has seen the button go down before the pointer
    // moves.
    ASSERT_TRUE(pump_messages_until([&] { return !w.calls.presses.empty(); }));
    move_pointer(w.hwnd(), POINT{40, 30});
    ASSERT_TRUE(pump_messages_until([&] { return !w.calls.motions.empty(); }));
    EXPECT_EQ(w.calls.motions.back().x, 40);
    EXPECT_EQ(w.calls.motions.back().y, 30);
    send_mouse_input(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pump_messages_until([&] { return !w.calls.releases.empty(); }));
    // The left button reports as 0.
    EXPECT_EQ(w.calls.releases[0].button, 0);
}

TEST_F(KvxWin32Input, TheGrabKeepsThePointerOutsideTheWindow) {
    move_pointer(w.hwnd(), POINT{20, 20});
    send_mouse_input(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pump_messages_until([&] { return !w.calls.presses.empty(); }));
    // The grab follows the press, and the window then holds the mouse capture.
    engine.kvx_window_grab(w.window);
    EXPECT_EQ(GetCapture(), w.hwnd());
    // x 350 lies past the 300-pixel client width, yet the capture still delivers the motion.
    move_pointer(w.hwnd(), POINT{350, 20}); // beyond the window's right edge
    // Earlier motions may still be queued, so the wait is for the one at 350.
    ASSERT_TRUE(pump_messages_until([&] { return !w.calls.motions.empty() && w.calls.motions.back().x == 350; }));
    send_mouse_input(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pump_messages_until([&] { return !w.calls.releases.empty(); }));
    engine.kvx_window_ungrab();
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
