// The Windows AAX DLL's editor in a host window under Wine, driven through
// window messages: presses the host takes, the right button, double clicks,
// the program buttons, host changes, its fixed size, calls after the window
// went or from another thread, and a handler that outlasts the editor.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AAX_Errors.h"
#include "aax/Dunmere_Defs.h"
#include "aax_editor_fixture.h"
#include "banner_oracle.h"
#include "editor/editor_kvx_window.h"
#include "import_hook.h"
#include "tests/support/closing_host_thread.h"

namespace aax_test {
namespace {

void click(HWND hwnd, POINT p, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    send_mouse(hwnd, down, p.x, p.y, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
    send_mouse(hwnd, up, p.x, p.y);
}

// The banner speaks this build's words in this build's font: the effect
// switch turned off shows " Effect  Out", drawn through the 1.8 tone tables.
TEST_F(AaxWindowsEditor, BannerShowsTheWindowsWordingInTheWindowsFont) {
    EXPECT_EQ(session->HostChange("Power", 1.0), 0); // the banner is mute while the power is off
    settle();
    const double before = value("EQIn");
    click(editor(), POINT{103, 97}); // the effect switch (the panel fills the window)
    settle();
    ASSERT_NE(value("EQIn"), before);
    const char* text = value("EQIn") >= 0.5 ? " Effect  In " : " Effect  Out";
    const BannerArea b = banner_area(kEditorProfileWindowsAax);
    const std::vector<uint32_t> shown =
        area(read_window_pixels(editor()), RECT{b.x, b.y, b.x + b.width, b.y + b.height});
    EXPECT_EQ(shown, drawn_banner(kEditorProfileWindowsAax, kvx_windows_font_style, text));
    EXPECT_NE(shown, drawn_banner(kEditorProfileWindowsAax, kvx_default_font_style, text));
}

TEST_F(AaxWindowsEditor, APressTheHostTakesChangesNothing) {
    container.takesPresses = true;
    click(editor(), kLFPeak);
    ASSERT_EQ(container.offers.size(), 1u);
    EXPECT_EQ(container.offers[0], (RecordingViewContainer::Offer{"LFPeak", 0}));
    EXPECT_TRUE(edits().empty());
}

TEST_F(AaxWindowsEditor, TheRightButtonOnlyAsksTheHostWithFlag16) {
    click(editor(), kLFPeak, WM_RBUTTONDOWN, WM_RBUTTONUP);
    ASSERT_EQ(container.offers.size(), 1u);
    EXPECT_EQ(container.offers[0], (RecordingViewContainer::Offer{"LFPeak", 16}));
    EXPECT_TRUE(edits().empty());
}

TEST_F(AaxWindowsEditor, DoubleClickOnPowerSwitchesItOff) {
    EXPECT_EQ(session->HostChange("Power", 1.0), 0);
    settle();
    click(editor(), kPower);
    send_mouse(editor(), WM_LBUTTONDBLCLK, kPower.x, kPower.y, MK_LBUTTON);
    send_mouse(editor(), WM_LBUTTONUP, kPower.x, kPower.y);
    EXPECT_EQ(value("Power"), 0.0);
    EXPECT_NE(std::find(edits().begin(), edits().end(), ParameterCall{"set", "Power", 0.0}), edits().end());
}

// RIGHT shows "Manual" first and changes nothing; then it applies programs
// 1, 2, 3, 4 and after 4 comes 1 again.
TEST_F(AaxWindowsEditor, TheRightButtonStepsThroughTheOwnPrograms) {
    click(editor(), kRight);
    EXPECT_TRUE(edits().empty());
    const double lf_peak[] = {0.8, 0.0, 0.0, 0.7, 0.8};
    for (double expected : lf_peak) {
        edits().clear();
        click(editor(), kRight);
        EXPECT_EQ(edits().size(), 24u); // touch, set and release of the eight
        EXPECT_EQ(value("LFPeak"), static_cast<double>(static_cast<float>(expected)));
        EXPECT_EQ(value("EQIn"), 1.0);
        EXPECT_EQ(value("Power"), 1.0);
    }
}

TEST_F(AaxWindowsEditor, HostChangesAnswerByIdentifier) {
    EXPECT_EQ(session->HostChange("MidFreq", 0.5), 0);
    EXPECT_EQ(session->Editor()->ParameterUpdated("NoSuchParameter"), -20001);
    EXPECT_EQ(session->Editor()->ParameterUpdated("MasterBypassID"), -20001);
}

// The host destroys its window before closing the editor: the late close
// leaves a second editor that took the slot alone; host changes after the
// close touch nothing.
TEST_F(AaxWindowsEditor, CallsAfterTheWindowWentLeaveOtherEditorsAlone) {
    DestroyWindow(window.hwnd());
    pump_pending_messages();
    Instance second(*collection.Effect(kEffectID_DunmereStereo), 48000.0f);
    EditorSession other(*collection.Effect(kEffectID_DunmereStereo), second);
    HostWindow other_window{828, 161, 60, 300};
    RecordingViewContainer other_container{AAX_eViewContainer_Type_HWND, other_window.hwnd()};
    other.Open(&other_container);
    const HWND kept = GetWindow(other_window.hwnd(), GW_CHILD);
    ASSERT_NE(kept, nullptr);

    session->Close();
    EXPECT_EQ(session->HostChange("LFPeak", 0.5), 0);
    session.reset();
    pump_messages_until([] { return false; }, 200);
    EXPECT_TRUE(IsWindow(kept));
    click(kept, kLFPeak);
    EXPECT_FALSE(other.Parameters().calls.empty());
    other.Close();
}

// The host closes the editor while a knob is held (the press touched it; a
// drag's motion needs the real button, which the input tests hold): the
// Touch gets its Release inside the close, and nothing of the gesture
// follows it.
TEST_F(AaxWindowsEditor, AKnobHeldWhileTheEditorClosesIsReleasedInTheClose) {
    const HWND e = editor();
    send_mouse(e, WM_LBUTTONDOWN, kLFPeak.x, kLFPeak.y, MK_LBUTTON);
    ASSERT_EQ(edits(), (std::vector<ParameterCall>{{"touch", "LFPeak", 0.0}}));
    session->Close();
    const std::vector<ParameterCall> at_close = edits();
    send_mouse(e, WM_LBUTTONUP, kLFPeak.x, kLFPeak.y);
    pump_pending_messages();
    EXPECT_EQ(at_close, (std::vector<ParameterCall>{{"touch", "LFPeak", 0.0}, {"release", "LFPeak", 0.0}}));
    EXPECT_EQ(edits(), at_close) << "a call of the gesture came after the close";
}

// Host changes from another thread while the UI thread paints and ticks.
TEST_F(AaxWindowsEditor, HostChangesFromAnotherThreadWhileTheWindowPaints) {
    std::atomic<bool> done{false};
    std::thread host_thread([&] {
        for (int i = 0; i < 2000; ++i) session->Editor()->ParameterUpdated(i & 1 ? "LFPeak" : "Power");
        done = true;
    });
    while (!done) {
        InvalidateRect(editor(), nullptr, FALSE);
        pump_messages_until([] { return false; }, 10);
    }
    host_thread.join();
    settle();
    EXPECT_TRUE(IsWindow(editor()));
}

// A host may make and free the editor on a thread of its own: the UI thread
// that opens it sets it up there and serves its window, own programs and all.
TEST_F(AaxWindowsEditor, MadeAndFreedOnAnotherThreadThanItsWindows) {
    Instance second(*collection.Effect(kEffectID_DunmereStereo), 48000.0f);
    std::unique_ptr<EditorSession> other;
    std::thread([&] {
        other = std::make_unique<EditorSession>(*collection.Effect(kEffectID_DunmereStereo), second);
    }).join();
    ASSERT_NE(other->Editor(), nullptr);
    HostWindow other_window{828, 161, 60, 300};
    RecordingViewContainer other_container{AAX_eViewContainer_Type_HWND, other_window.hwnd()};
    other->Open(&other_container);
    const HWND e = GetWindow(other_window.hwnd(), GW_CHILD);
    ASSERT_NE(e, nullptr);
    click(e, kRight); // "Manual"
    click(e, kRight); // program 1
    EXPECT_EQ(other->Parameters().calls.size(), 24u);
    other->Close();
    std::thread([&] { other.reset(); }).join();
    pump_pending_messages();
    EXPECT_FALSE(IsWindow(e));
}

// A host that holds its lock while it frees the editor on a thread of its
// own, while the editor's handler, on the window's thread, waits for that
// lock inside a host call (a press on the effect switch: Touch, then the
// edit). The Touch gets its Release from the host's thread, while the
// parameter object is there. The teardown gives up after its wait and says
// so. The handler's later calls reach neither the parameter object nor the
// plug-in, the log says so once, and the window goes once the handler has
// returned. The
// give-up pinned the module: the host's unload leaves it mapped, with what
// the teardown left, for the rest of the process.
TEST_F(AaxWindowsEditor, AHandlerThatOutlastsTheTeardownReachesNeitherHostNorPlugIn) {
    ClosingHostThread host;
    session->Parameters().onTouch = [&] { host.handler_waits(); };
    host.start([&] { session->Free(); });
    const HWND e = editor();
    const HMODULE dll = static_cast<HMODULE>(module.Library().handle());
    testing::internal::CaptureStdout();
    send_mouse(e, WM_LBUTTONDOWN, 103, 97, MK_LBUTTON); // returns once the handler has
    host.join();
    send_mouse(e, WM_LBUTTONUP, 103, 97);
    pump_pending_messages();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(host.handler_waited());
    EXPECT_EQ(log, "** ERROR ** Dunmere: editor still busy at teardown\n"
                   "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    EXPECT_EQ(edits(), (std::vector<ParameterCall>{{"touch", "EQIn", 0.0}, {"release", "EQIn", 0.0}}));
    EXPECT_FALSE(IsWindow(e));
    session.reset();
    instance.reset();
    module.Unload();
    EXPECT_EQ(window.children(), 0);
    EXPECT_TRUE(module_mapped(dll)) << "the pinned module was unloaded";
}

// A host that uninitialises the editor on a thread of its own while the
// editor's handler is inside a host call to the parameter object (the Touch
// of a press on the effect switch) that returns within the teardown's limit:
// Uninitialize tears the editor down and waits for the handler, so that once
// it returns (and the host may free the parameter object) no call is inside
// the object and none reaches it afterwards.
TEST_F(AaxWindowsEditor, UninitializeOnAnotherThreadWaitsForAHandlersCallToTheParameterObject) {
    std::thread host;
    std::mutex mutex;
    std::condition_variable changed;
    bool uninitialised = false;
    std::atomic<bool> in_the_call{false}, returned_during_the_call{false};
    std::atomic<size_t> calls_at_return{0};
    session->Parameters().onTouch = [&] {
        if (host.joinable()) return;
        in_the_call = true;
        host = std::thread([&] {
            session->Editor()->Uninitialize();
            returned_during_the_call = in_the_call.load();
            calls_at_return = edits().size();
            std::lock_guard<std::mutex> lock(mutex);
            uninitialised = true;
            changed.notify_all();
        });
        // Watched for a while: Uninitialize must not return while this call runs.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return uninitialised; });
        in_the_call = false;
    };
    const HWND e = editor();
    testing::internal::CaptureStdout();
    send_mouse(e, WM_LBUTTONDOWN, 103, 97, MK_LBUTTON);
    send_mouse(e, WM_LBUTTONUP, 103, 97);
    ASSERT_TRUE(host.joinable());
    host.join();
    pump_pending_messages();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(returned_during_the_call.load()) << "returned while a handler was calling the parameter object";
    EXPECT_EQ(edits().size(), calls_at_return.load()) << "a call reached the parameter object afterwards";
    ASSERT_FALSE(edits().empty());
    EXPECT_EQ(edits().front(), (ParameterCall{"touch", "EQIn", 0.0}));
    EXPECT_FALSE(IsWindow(e));
    EXPECT_EQ(session->Editor()->ParameterUpdated("EQIn"), AAX_ERROR_INVALID_PARAMETER_ID);
}

// A host that frees the editor inside the host call of the editor's own
// handler (the Touch of a press), on its UI thread (Uninitialize, which tears
// the editor down, then the deletion): the Touch gets its Release there, and
// the teardown cannot wait for that handler, so it gives up at once, long
// before its limit; the handler's later calls reach neither the parameter
// object nor the plug-in, and the window goes once it has returned.
TEST_F(AaxWindowsEditor, AHostFreeingTheEditorInsideTheHandlersCallIsAnsweredAtOnce) {
    std::chrono::steady_clock::duration took{};
    bool freed = false;
    session->Parameters().onTouch = [&] {
        if (std::exchange(freed, true)) return;
        const auto start = std::chrono::steady_clock::now();
        session->Free();
        took = std::chrono::steady_clock::now() - start;
    };
    const HWND e = editor();
    testing::internal::CaptureStdout();
    send_mouse(e, WM_LBUTTONDOWN, 103, 97, MK_LBUTTON);
    send_mouse(e, WM_LBUTTONUP, 103, 97);
    pump_pending_messages();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(freed);
    EXPECT_LT(took, std::chrono::milliseconds(kEditorTeardownWaitMs)) << "waited for its own handler";
    EXPECT_EQ(log, "** ERROR ** Dunmere: editor still busy at teardown\n"
                   "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    EXPECT_EQ(edits(), (std::vector<ParameterCall>{{"touch", "EQIn", 0.0}, {"release", "EQIn", 0.0}}));
    EXPECT_FALSE(IsWindow(e));
}

// Run by hand for the README's picture, with DUNMERE_SCREENSHOT=<path>.png and
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*', on the bench.
TEST_F(AaxWindowsEditor, DISABLED_WritesTheScreenshot) {
    const char* path = std::getenv("DUNMERE_SCREENSHOT");
    ASSERT_NE(path, nullptr);
    const std::pair<const char*, double> values[] = {{"LFPeak", 0.6},  {"LFFreq", 0.5}, {"MidDip", 0.35},
                                                     {"MidFreq", 0.6}, {"HFPeak", 0.7}, {"HFFreq", 0.75},
                                                     {"Power", 1.0}};
    for (const auto& v : values) session->HostChange(v.first, v.second);
    settle();
    click(editor(), kLFPeak);
    settle();
    EXPECT_TRUE(write_png(read_window_pixels(editor()), path));
}

} // namespace
} // namespace aax_test
