// Editors torn down while their handler is inside a host call, end to end:
// the plug-in module loaded by the test host, the editor opened in a parent
// window the test made, driven by real pointer events through XTest. A
// teardown that gives up keeps the module loaded for the rest of the process,
// so these cases have a program of their own: in it, every case passes alone,
// whole and in any order.
// gtest goes before Xlib, whose macros (None, Bool) clash with its names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "editor/editor_kvx_window.h"
#include "tests/platform/linux/vst2/editor_host_support.h"
#include "tests/platform/linux/vst2/module/module_mapped.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/vst2_closing_host.h"
#include "tools/testhosts/vst2_test_host.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using namespace x11test;

namespace {

// The options of a child that exits while a stuck handler keeps what it
// holds: that is left to the process's end on purpose, so no leak check.
std::string asan_options_without_leak_check() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return std::string(asan ? asan : "") + ":detect_leaks=0";
}

// A host whose automation callback waits for its own UI thread, which is
// busy closing the editor: the close must not wait for the handler (that
// would deadlock). Deleting the plug-in afterwards waits until the handler
// has left, so nothing it uses is freed under it.
std::atomic<bool> g_gui_in_handler{false};
std::atomic<bool> g_close_returned{false};
std::atomic<bool> g_handler_left{false};
std::thread::id g_main_thread;

VstIntPtr VSTCALLBACK waiting_host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    if (opcode == audioMasterVersion) return 2400;
    if (opcode == audioMasterBeginEdit && std::this_thread::get_id() != g_main_thread) {
        g_gui_in_handler.store(true);
        wait_for([] { return g_close_returned.load(); }, 10000);
        g_handler_left.store(true);
    }
    return 0;
}

TEST(EditorHostTeardown, ClosingDuringAHandlerThatWaitsForTheHostDoesNotDeadlock) {
    HostScreen screen;
    ASSERT_TRUE(screen.ok());
    Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    ASSERT_TRUE(module.loaded()) << module.error();
    g_main_thread = std::this_thread::get_id();
    AEffect* effect = module.entry()(waiting_host);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->dispatcher(effect, effEditOpen, 0, 0, screen.parent_handle(), 0.0f), 1);
    ASSERT_TRUE(shown_and_painted(screen));

    screen.move_to(kLFPeak.x, kLFPeak.y);
    screen.button(1, true); // the press handler calls beginEdit, which waits for this thread
    ASSERT_TRUE(wait_for([&] { return g_gui_in_handler.load(); }));
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    g_close_returned.store(true);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    EXPECT_TRUE(g_handler_left.load());
    screen.button(1, false);
    pause_ms(kGuiSettleMs);
    EXPECT_TRUE(screen.children().empty());
}

// A host that holds its lock while it closes the plug-in on a thread of its
// own, while the editor's handler waits for that lock inside a host call. The
// teardown gives up after its wait and says so. The plug-in is gone, yet the
// handler's later calls reach neither it nor the host, and the log says so
// once. What the handler reaches (its window, the core, the host adapter)
// stays until the window has gone, and goes at the latest with the module:
// AddressSanitizer sees a use of any of it freed, and its leak check anything
// never freed. A host that unloads the module too, still under its lock,
// returns from dlclose, and the handler returns into code still mapped.
struct OutlastingHandler {
    VstInt32 waiting_opcode;
    Point press;
    bool show_name_first;
    bool unload_while_waiting;
};

// The module loaded, a plug-in of it made with a closing host, and its editor
// opened in the test's window, its first paint over.
struct ClosingSession {
    explicit ClosingSession(VstInt32 waiting_opcode = audioMasterBeginEdit)
        : module(DUNMERE_VST2_MODULE_PATH), host(waiting_opcode) {
        if (!screen.ok() || !module.loaded()) return;
        effect = module.entry()(Vst2ClosingHost::callback);
        open = effect && effect->dispatcher(effect, effEditOpen, 0, 0, screen.parent_handle(), 0.0f) == 1 &&
               shown_and_painted(screen);
    }
    void close_plugin() { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); }
    void press(Point p) {
        screen.move_to(p.x, p.y);
        screen.button(1, true);
    }

    HostScreen screen;
    Vst2Module module;
    Vst2ClosingHost host;
    AEffect* effect = nullptr;
    bool open = false;
};

void expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(const OutlastingHandler& c) {
    ClosingSession s(c.waiting_opcode);
    ASSERT_TRUE(s.open) << s.module.error();
    if (c.show_name_first) {
        s.screen.click(c.press.x, c.press.y);
        pause_ms(kDoubleClickGapMs);
    }

    StdoutCapture log;
    std::atomic<bool> mapped_after_unload{false};
    s.host.close_on_own_thread([&] {
        s.close_plugin();
        if (!c.unload_while_waiting) return;
        s.module.unload();
        mapped_after_unload = dunmere_module_mapped();
    });
    s.press(c.press);
    s.host.join();
    s.screen.button(1, false);
    EXPECT_TRUE(s.host.handler_waited());
    // The handler has returned once its window is gone.
    ASSERT_TRUE(wait_for([&] { return s.screen.children().empty(); }, 30000));
    const std::string text = log.text();
    EXPECT_EQ(count_of(text, "** ERROR ** Dunmere: editor still busy at teardown\n"), 1) << text;
    EXPECT_EQ(count_of(text, "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n"), 1) << text;
    EXPECT_EQ(s.host.calls_after_close(), 0);
    if (c.unload_while_waiting) {
        EXPECT_TRUE(mapped_after_unload.load()) << "unmapped under the handler";
    }
    s.module.unload();
}

// A press on the effect switch: the begin of its edit waits; the edit and its
// end come after.
TEST(EditorHostTeardown, AHandlerThatOutlastsTheTeardownReachesNeitherPluginNorHost) {
    expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(
        {audioMasterBeginEdit, kEffect, false, false});
}

// A step to the next program: its first value's report to the host waits; the
// plug-in's other seven reports and the display update come after.
TEST(EditorHostTeardown, AProgramStepThatOutlastsTheTeardownReachesNeitherPluginNorHost) {
    expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(
        {audioMasterAutomate, kRight, true, false});
}

// The host unloads the module under its lock while the handler still waits
// for that lock: the unload returns (nothing waits for the GUI thread), and
// the handler returns into code still mapped.
TEST(EditorHostTeardown, AnUnloadUnderTheHostsLockReturnsAndTheHandlerReturnsIntoLoadedCode) {
    expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(
        {audioMasterBeginEdit, kEffect, false, true});
}

// A host that exits, holding its lock, once the plug-in's teardown has given
// up on the handler that waits for that lock: the module's finaliser does not
// wait for the GUI thread the handler blocks, and the process exits. (What
// the stuck handler keeps is left to the process's end on purpose: the leak
// check is off in the exiting process.)
TEST(EditorHostTeardown, AProcessThatExitsWhileAHandlerIsStuckExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, with the module's own GUI thread
    const ScopedEnvironment no_leak_check("ASAN_OPTIONS", asan_options_without_leak_check().c_str());
    const auto host_exits_holding_its_lock = [] {
        alarm(120); // a finaliser that waits for ever fails the test, not the run
        ClosingSession s;
        if (!s.open) std::_Exit(2);
        s.host.close_on_own_thread([&] {
            s.close_plugin();
            std::exit(s.host.handler_waited() ? 0 : 5);
        });
        s.press(kEffect);
        s.host.join();
        std::_Exit(4);
    };
    EXPECT_EXIT(host_exits_holding_its_lock(), testing::ExitedWithCode(0), "");
}

// A host that exits inside the host call of the editor's open handler, on the
// GUI thread: the module's finaliser runs there and does not wait for the
// thread it runs on, which would take the whole limit. The child says when
// it called exit; the process has ended long before the limit has passed.
TEST(EditorHostTeardown, AHostExitingInsideTheHandlersCallDoesNotWaitForItself) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, with the module's own GUI thread
    const ScopedEnvironment no_leak_check("ASAN_OPTIONS", asan_options_without_leak_check().c_str());
    const auto host_exits_inside_the_call = [] {
        alarm(120); // a finaliser that waits for ever fails the test, not the run
        ClosingSession s;
        if (!s.open) std::_Exit(2);
        s.host.close_inside_the_call([] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::fprintf(stderr, "exit at %lld ms\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
            std::exit(0);
        });
        s.press(kEffect);
        for (;;) pause(); // the exit ends the process
    };
    std::string child_says;
    EXPECT_EXIT(host_exits_inside_the_call(), testing::ExitedWithCode(0), testing::Truly([&](const std::string& text) {
                    child_says = text;
                    return true;
                }));
    const auto ended = std::chrono::steady_clock::now();
    long long exit_ms = 0;
    const size_t at = child_says.find("exit at ");
    ASSERT_NE(at, std::string::npos) << child_says;
    ASSERT_EQ(std::sscanf(child_says.c_str() + at, "exit at %lld ms", &exit_ms), 1) << child_says;
    const auto exited = std::chrono::steady_clock::time_point(std::chrono::milliseconds(exit_ms));
    EXPECT_LT(ended - exited, std::chrono::milliseconds(kEditorTeardownWaitMs)) << "the finaliser waited for itself";
}

// A host that closes the plug-in inside the host call of the editor's own
// handler, on the GUI thread: the teardown cannot wait for that handler, so it
// gives up at once, long before its limit; the handler's later calls reach
// neither the freed plug-in nor the host.
TEST(EditorHostTeardown, AHostClosingThePluginInsideTheHandlersCallIsAnsweredAtOnce) {
    ClosingSession s;
    ASSERT_TRUE(s.open) << s.module.error();
    std::chrono::steady_clock::duration took{};
    s.host.close_inside_the_call([&] {
        const auto start = std::chrono::steady_clock::now();
        s.close_plugin();
        took = std::chrono::steady_clock::now() - start;
    });
    StdoutCapture log;
    s.press(kEffect);
    s.screen.button(1, false);
    ASSERT_TRUE(wait_for([&] { return s.screen.children().empty(); }, 2 * kEditorTeardownWaitMs));
    ASSERT_TRUE(s.host.closed());
    EXPECT_LT(took, std::chrono::milliseconds(kEditorTeardownWaitMs)) << "waited for its own handler";
    const std::string text = log.text();
    EXPECT_EQ(count_of(text, "** ERROR ** Dunmere: editor still busy at teardown\n"), 1) << text;
    EXPECT_EQ(count_of(text, "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n"), 1) << text;
    EXPECT_EQ(s.host.calls_after_close(), 0);
    s.module.unload();
}

} // namespace
