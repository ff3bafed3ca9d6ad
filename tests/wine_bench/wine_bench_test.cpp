// The Wine bench itself: a real top-level window and a WS_CHILD with real
// message dispatch, a timer, input sent and posted to the child, pixels read
// back from the window, a crash, and the desktop the bench holds up.

#include <gtest/gtest.h>

#include <cstdlib>

#include "recording_windows.h"
#include "wine_test_window.h"

namespace {

// The child of the crash test.
const bool kCrashAtStart = [] {
    if (std::getenv("DUNMERE_BENCH_CRASH")) *static_cast<volatile int*>(nullptr) = 1;
    return true;
}();

uint32_t rgb_of(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class WineBench : public ::testing::Test {
protected:
    RecordingWindows windows{40, 600};

    void SetUp() override {
        ASSERT_NE(windows.parent, nullptr);
        ASSERT_NE(windows.child, nullptr);
        pump_pending_messages();
    }
};

TEST_F(WineBench, TimerTicksArriveThroughTheMessageLoop) {
    ASSERT_NE(SetTimer(windows.child, 1, 10, nullptr), 0u);
    EXPECT_TRUE(pump_messages_until([&] { return windows.record.timer_ticks >= 3; }));
    KillTimer(windows.child, 1);
}

TEST_F(WineBench, SentAndPostedInputReachTheChild) {
    SendMessageA(windows.child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 25));
    ASSERT_EQ(windows.record.left_presses.size(), 1u); // sent: handled before SendMessage returns
    EXPECT_EQ(windows.record.left_presses[0].x, 15);
    EXPECT_EQ(windows.record.left_presses[0].y, 25);

    ASSERT_TRUE(PostMessageA(windows.child, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(60, 640)));
    EXPECT_EQ(windows.record.wheel, 0); // posted: waits for the message loop
    EXPECT_TRUE(pump_messages_until([&] { return windows.record.wheel == -WHEEL_DELTA; }));
}

TEST_F(WineBench, PixelsReadBackFromTheWindows) {
    RedrawWindow(windows.parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const WindowPixels child = read_window_pixels(windows.child);
    ASSERT_EQ(child.width, RecordingWindows::kChildWidth);
    ASSERT_EQ(child.height, RecordingWindows::kChildHeight);
    EXPECT_EQ(child.at(0, 0), rgb_of(RecordingWindows::kLeftColour));
    EXPECT_EQ(child.at(99, 99), rgb_of(RecordingWindows::kLeftColour));
    EXPECT_EQ(child.at(100, 0), rgb_of(RecordingWindows::kRightColour));
    EXPECT_EQ(child.at(199, 99), rgb_of(RecordingWindows::kRightColour));

    // The parent sees its own background around the child and the child's
    // pixels at the child's place.
    const WindowPixels parent = read_window_pixels(windows.parent);
    ASSERT_EQ(parent.width, 260);
    EXPECT_EQ(parent.at(2, 2), rgb_of(RecordingWindows::kParentColour));
    EXPECT_EQ(parent.at(RecordingWindows::kChildX - 1, RecordingWindows::kChildY),
              rgb_of(RecordingWindows::kParentColour));
    EXPECT_EQ(parent.at(RecordingWindows::kChildX, RecordingWindows::kChildY), rgb_of(RecordingWindows::kLeftColour));
}

// The prefix's desktop is held by the bench's keeper for the bench's life,
// not made anew by each program: a program that started while Wine closed
// the desktop of the one before would lose its windows with it. The keeper
// is a program of the desktop, beside the desktop's own.
TEST(WineBenchDesktop, AKeeperHoldsTheDesktop) {
    const HWND keeper = FindWindowA("DunmereWineDesktopKeeper", nullptr);
    ASSERT_NE(keeper, nullptr);
    DWORD keeper_process = 0, desktop_process = 0;
    GetWindowThreadProcessId(keeper, &keeper_process);
    GetWindowThreadProcessId(GetDesktopWindow(), &desktop_process);
    EXPECT_NE(keeper_process, GetCurrentProcessId());
    EXPECT_NE(keeper_process, desktop_process);
}

// A crashing program ends with an error status instead of waiting in the
// crash debugger's dialog. The child is this program started with
// DUNMERE_BENCH_CRASH set: it crashes before any test code could catch it.
TEST(WineBenchCrash, ACrashingProgramEndsWithAnErrorStatus) {
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    char command_line[] = "crash";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    SetEnvironmentVariableA("DUNMERE_BENCH_CRASH", "1");
    const BOOL started =
        CreateProcessA(path, command_line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA("DUNMERE_BENCH_CRASH", nullptr);
    ASSERT_TRUE(started);
    const DWORD waited = WaitForSingleObject(process.hProcess, 20000);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_NE(status, 0u);
}

} // namespace
