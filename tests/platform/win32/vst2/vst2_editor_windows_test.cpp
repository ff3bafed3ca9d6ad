// The Windows VST2 DLL's editor in a host window under Wine, driven through
// window messages: a failed opening's log, double clicks, the host's
// bypass, the banner's ticks, and what the editor does when the host destroys
// its window first, calls from another thread, unloads the DLL with the
// editor open, or closes the plug-in while a handler waits for it.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "banner_oracle.h"
#include "editor/editor_kvx_window.h"
#include "import_hook.h"
#include "private_copy.h"
#include "tests/support/vst2_closing_host.h"
#include "vst2_editor_fixture.h"

namespace vst2win {
namespace {

struct Vst2WindowsEditor : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dunmere_dll().loaded()) << dunmere_dll().error();
        ASSERT_NE(s.host.effect(), nullptr);
    }
    EditorSession s{dunmere_dll()};
};

// An editor that cannot open says so and why: effEditOpen answers 0, and the
// log names the editor's failure and the window call's.
TEST_F(Vst2WindowsEditor, AFailedOpenNamesItsCause) {
    HostWindow gone;
    const HWND parent = gone.hwnd();
    DestroyWindow(parent);
    testing::internal::CaptureStdout();
    const VstIntPtr opened = s.host.dispatch(effEditOpen, 0, 0, parent);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(opened, 0);
    EXPECT_NE(log.find("*** Error *** ZELK-UI - KVX_engine create_new_kvx_child_window - the host's window is not a "
                       "window (error 1400)\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("** ERROR ** Dunmere: Could not create GUI window\n"), std::string::npos) << log;
    EXPECT_EQ(s.host.dispatch(effEditClose), 1); // nothing open to close
}

// The opened editor's window asks Windows for its update timer: timer 1,
// every 50 ms.
TEST_F(Vst2WindowsEditor, OpeningAsksForTimer1Every50Ms) {
    SetTimerRecorder timers(module_of(reinterpret_cast<const void*>(dunmere_dll().entry())));
    ASSERT_TRUE(timers.installed());
    s.open();
    const std::vector<SetTimerCall> calls = timers.calls(s.editor());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 1u);
    EXPECT_EQ(calls[0].elapse, 50u);
}

// The banner speaks this build's words in this build's font: the effect
// switch turned off shows " Effect  Out", drawn through the 1.8 tone tables.
TEST_F(Vst2WindowsEditor, BannerShowsTheWindowsWordingInTheWindowsFont) {
    s.open();
    send_click(s.editor(), POINT{103 + 20, 97}); // the effect switch
    s.settle();
    ASSERT_EQ(s.host.getParameter(6), 0.0f);
    const BannerArea b = banner_area(kEditorProfileWindowsVst2);
    const RECT banner{b.x + 20, b.y, b.x + 20 + b.width, b.y + b.height};
    const std::vector<uint32_t> shown = area(s.pixels(), banner);
    EXPECT_EQ(shown, drawn_banner(kEditorProfileWindowsVst2, kvx_windows_font_style, " Effect  Out"));
    EXPECT_NE(shown, drawn_banner(kEditorProfileWindowsVst2, kvx_default_font_style, " Effect  Out"));
}

// A double click on LEFT or RIGHT is a press of the button: the first press
// shows the program's name, the second, while it shows, steps.
TEST(Vst2WindowsEditorPrograms, DoubleClickOnLeftOrRightStepsTheProgram) {
    struct Case {
        POINT at;
        VstIntPtr program;
    } const cases[] = {{kLeft, 7}, {kRight, 1}};
    for (const Case& c : cases) {
        EditorSession s(dunmere_dll());
        s.open();
        send_double_click(s.editor(), c.at);
        EXPECT_EQ(s.host.dispatch(effGetProgram), c.program);
    }
}

// The host's bypass greys the whole window at the next tick, in bands;
// enabling the effect again brings the colours back.
TEST_F(Vst2WindowsEditor, HostBypassGreysTheWindowAtTheNextTick) {
    s.open();
    ASSERT_FALSE(all_grey(s.pixels()));
    // Each pixel's grey is red/4 + green/2 + blue/8, darker by an eighth in
    // rows 0-1, 4-5, ... (bands two rows high at scale 1).
    const WindowPixels colour = s.pixels();
    s.host.dispatch(effSetBypass, 0, 1);
    SendMessageA(s.editor(), WM_TIMER, 1, 0);
    UpdateWindow(s.editor());
    const WindowPixels grey = s.pixels();
    ASSERT_TRUE(all_grey(grey));
    for (int y = 40; y < 48; ++y) {
        const uint32_t c = colour.at(300, y);
        const uint32_t g = ((c >> 16) & 0xff) / 4 + ((c >> 8) & 0xff) / 2 + (c & 0xff) / 8;
        EXPECT_EQ(grey.at(300, y) & 0xff, (y & 2) ? g : g - g / 8) << y;
    }

    s.host.dispatch(effSetBypass, 0, 0);
    SendMessageA(s.editor(), WM_TIMER, 1, 0);
    UpdateWindow(s.editor());
    EXPECT_FALSE(all_grey(s.pixels()));
}

// The timer's ticks, sent directly: an edit's text shows for 50 ticks, then
// the title comes back, and 400 ticks later the banner goes blank.
TEST_F(Vst2WindowsEditor, BannerTitleAtTick451AndBlankAt50) {
    s.open();
    const auto banner = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) SendMessageA(s.editor(), WM_TIMER, 1, 0);
        UpdateWindow(s.editor());
        return area(s.pixels(), kBanner);
    };
    const std::vector<uint32_t> opened = banner(0); // the title
    send_double_click(s.editor(), kLFPeak);         // " Low Peak  0.0", countdown 500
    const std::vector<uint32_t> text = banner(1);   // drawn at the tick
    EXPECT_NE(text, opened);
    EXPECT_EQ(banner(48), text);
    const std::vector<uint32_t> title = banner(1); // 451 to 450
    EXPECT_NE(title, text);
    EXPECT_EQ(banner(399), title);
    const std::vector<uint32_t> blank = banner(1); // down to 50
    EXPECT_NE(blank, title);
    EXPECT_EQ(banner(60), blank);
    // STATUS shows the title: the same picture as the tick's.
    send_click(s.editor(), kStatus);
    EXPECT_EQ(banner(1), title);
}

// The host closes the editor while a knob is held (the press began its
// edit; a drag's motion needs the real button, which the input tests hold):
// the edit ends inside effEditClose, and nothing of the gesture follows it.
TEST_F(Vst2WindowsEditor, AKnobHeldWhileTheEditorClosesEndsItsEditInTheClose) {
    s.open();
    const HWND editor = s.editor();
    send_mouse(editor, WM_LBUTTONDOWN, kLFPeak.x, kLFPeak.y, MK_LBUTTON);
    ASSERT_EQ(s.gestures().size(), 1u); // the begin
    s.host.dispatch(effEditClose);
    const std::vector<Vst2HostCall> at_close = s.gestures();
    send_mouse(editor, WM_LBUTTONUP, kLFPeak.x, kLFPeak.y);
    pump_pending_messages();
    ASSERT_EQ(at_close.size(), 2u);
    EXPECT_EQ(at_close[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(at_close[1].opcode, audioMasterEndEdit);
    EXPECT_EQ(at_close[1].index, 0);
    EXPECT_EQ(s.gestures().size(), 2u) << "a call of the gesture came after the close";
}

// The host destroys its window before closing the editor: the slot the
// editor had may go to another instance's editor, which the late close and
// destruction of the first leave alone.
TEST_F(Vst2WindowsEditor, ACloseAfterTheHostDestroyedItsWindowLeavesOtherEditorsAlone) {
    s.open();
    DestroyWindow(s.window->hwnd());
    pump_pending_messages();
    EditorSession other(dunmere_dll(), 60, 300);
    other.open();
    const HWND kept = other.editor();
    ASSERT_NE(kept, nullptr);

    s.host.dispatch(effEditClose);
    s.host.dispatch(effEditIdle);
    s.host.close();
    other.settle();
    EXPECT_TRUE(IsWindow(kept));
    send_double_click(kept, kLFPeak);
    EXPECT_FALSE(other.host.calls(audioMasterBeginEdit).empty());
}

// Updates from the host's other thread while the UI thread paints and ticks:
// the last of them shows.
TEST_F(Vst2WindowsEditor, HostThreadUpdatesWhileTheWindowPaints) {
    s.open();
    std::atomic<bool> done{false};
    std::thread host_thread([&] {
        for (int i = 0; i < 2000; ++i) {
            s.host.setParameter(i % 8, static_cast<float>(i % 100) / 99.0f);
            s.host.dispatch(effSetBypass, 0, i & 1);
            if (i % 100 == 0) s.host.dispatch(effSetProgram, 0, (i / 100) % 8);
        }
        s.host.dispatch(effSetBypass, 0, 1);
        done = true;
    });
    while (!done) {
        InvalidateRect(s.editor(), nullptr, FALSE);
        pump_messages_until([] { return false; }, 10);
    }
    host_thread.join();
    EXPECT_TRUE(pump_messages_until([&] { return all_grey(s.pixels()); }));
}

// Unloading the DLL with the editor still open takes its window away and
// leaves the host's window and message loop working. The DLL is a copy of
// its own: the one the other cases share stays loaded for the program's life.
TEST(Vst2WindowsEditorUnload, UnloadingWithTheEditorOpen) {
    const std::string shipped = DUNMERE_VST2_MODULE_PATH;
    const PrivateCopy copy(shipped, "vst2-unload", shipped.substr(shipped.find_last_of("/\\") + 1));
    ASSERT_TRUE(copy.made());
    Vst2Module dll(copy.path());
    ASSERT_TRUE(dll.loaded());
    auto* session = new EditorSession(dll);
    session->open();
    ASSERT_NE(session->editor(), nullptr);
    HostWindow& window = *session->window;
    dll.unload();
    pump_messages_until([] { return false; }, 200);
    EXPECT_TRUE(IsWindow(window.hwnd()));
    EXPECT_EQ(window.children(), 0);
    // The host never calls an unloaded plug-in: the instance is left as it is.
    (void)session;
}

// A host that holds its lock while it closes the plug-in on a thread of its
// own, while the editor's handler, on the window's thread, waits for that
// lock inside a host call. The teardown gives up after its wait and says so.
// The plug-in is gone, yet the handler's later calls reach neither it nor the
// host, the log says so once, and the window goes once the handler has
// returned. The give-up pinned the DLL: the host's FreeLibrary afterwards, or
// one still under the host's lock before the handler returns into the DLL's
// code, leaves it mapped for the rest of the process.
struct OutlastingHandler {
    VstInt32 waiting_opcode;
    POINT press;
    bool show_name_first;
    bool unload_while_waiting;
};

// The DLL loaded, a plug-in of it made with a closing host, and its editor
// opened in a host window.
struct ClosingSession {
    explicit ClosingSession(VstInt32 waiting_opcode = audioMasterBeginEdit)
        : dll(DUNMERE_VST2_MODULE_PATH), host(waiting_opcode) {
        if (!dll.loaded()) return;
        effect = dll.entry()(Vst2ClosingHost::callback);
        if (effect && effect->dispatcher(effect, effEditOpen, 0, 0, window.hwnd(), 0.0f) == 1)
            editor = GetWindow(window.hwnd(), GW_CHILD);
    }
    void close_plugin() { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); }
    // After a teardown that gave up while the handler was in a host call: it
    // said so once, no call reached the host after effClose, the editor's
    // window went once the handler had returned, and none is left after the
    // unload.
    void expect_torn_down_reaching_nothing(const std::string& log) {
        EXPECT_EQ(log, "** ERROR ** Dunmere: editor still busy at teardown\n"
                       "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
        EXPECT_EQ(host.calls_after_close(), 0);
        EXPECT_FALSE(IsWindow(editor));
        dll.unload();
        EXPECT_EQ(window.children(), 0);
    }

    Vst2Module dll;
    Vst2ClosingHost host;
    AEffect* effect = nullptr;
    HostWindow window{868, 161};
    HWND editor = nullptr; // null when the editor did not open
};

void expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(const OutlastingHandler& c) {
    ClosingSession s(c.waiting_opcode);
    ASSERT_NE(s.editor, nullptr) << s.dll.error();
    const HMODULE module = module_of(reinterpret_cast<const void*>(s.dll.entry()));
    Vst2ClosingHost& host = s.host;
    const HWND editor = s.editor;
    if (c.show_name_first) send_click(editor, c.press);

    testing::internal::CaptureStdout();
    host.close_on_own_thread([&] {
        s.close_plugin();
        if (c.unload_while_waiting) s.dll.unload();
    });
    // Returns once the handler has returned, after the teardown gave up.
    send_mouse(editor, WM_LBUTTONDOWN, c.press.x, c.press.y, MK_LBUTTON);
    host.join();
    send_mouse(editor, WM_LBUTTONUP, c.press.x, c.press.y);
    pump_pending_messages();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(host.handler_waited());
    s.expect_torn_down_reaching_nothing(log);
    EXPECT_TRUE(module_mapped(module)) << "the pinned DLL was unloaded";
}

// A press on the effect switch: the begin of its edit waits; the edit and its
// end come after.
TEST(Vst2WindowsEditorTeardown, AHandlerThatOutlastsTheTeardownReachesNeitherPluginNorHost) {
    expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(
        {audioMasterBeginEdit, POINT{103 + 20, 97}, false, false});
}

// A step to the next program: its first value's report to the host waits; the
// plug-in's other seven reports and the display update come after.
TEST(Vst2WindowsEditorTeardown, AProgramStepThatOutlastsTheTeardownReachesNeitherPluginNorHost) {
    expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(
        {audioMasterAutomate, kRight, true, false});
}

// The host unloads the DLL while the handler still waits in it.
TEST(Vst2WindowsEditorTeardown, AHandlerThatOutlastsTheTeardownAndTheUnloadReturnsIntoLoadedCode) {
    expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(
        {audioMasterBeginEdit, POINT{103 + 20, 97}, false, true});
}

// A host that closes the plug-in inside the host call of the editor's own
// handler, on its UI thread: the teardown cannot wait for that handler, so it
// gives up at once, long before its limit; the handler's later calls reach
// neither the freed plug-in nor the host, and the window goes once it has
// returned.
TEST(Vst2WindowsEditorTeardown, AHostClosingThePluginInsideTheHandlersCallIsAnsweredAtOnce) {
    ClosingSession s;
    ASSERT_NE(s.editor, nullptr) << s.dll.error();
    Vst2ClosingHost& host = s.host;
    const HWND editor = s.editor;

    std::chrono::steady_clock::duration took{};
    host.close_inside_the_call([&] {
        const auto start = std::chrono::steady_clock::now();
        s.close_plugin();
        took = std::chrono::steady_clock::now() - start;
    });
    testing::internal::CaptureStdout();
    send_mouse(editor, WM_LBUTTONDOWN, 103 + 20, 97, MK_LBUTTON);
    send_mouse(editor, WM_LBUTTONUP, 103 + 20, 97);
    pump_pending_messages();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(host.closed());
    EXPECT_LT(took, std::chrono::milliseconds(kEditorTeardownWaitMs)) << "waited for its own handler";
    s.expect_torn_down_reaching_nothing(log);
}

// Run by hand for the README's picture, with DUNMERE_SCREENSHOT=<path>.png and
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*', on the bench.
TEST_F(Vst2WindowsEditor, DISABLED_WritesTheScreenshot) {
    const char* path = std::getenv("DUNMERE_SCREENSHOT");
    ASSERT_NE(path, nullptr);
    const float values[] = {0.6f, 0.5f, 0.35f, 0.6f, 0.7f, 0.75f};
    for (int p = 0; p < 6; ++p) s.host.setParameter(p, values[p]);
    s.open();
    send_click(s.editor(), kLFPeak);
    s.settle();
    EXPECT_TRUE(write_png(s.pixels(), path));
}

} // namespace
} // namespace vst2win
