// The editor end to end: the plug-in module loaded by the test host, the
// editor opened in a parent window the test made, driven by real pointer
// events through XTest. ctest runs each case alone, and the program whole.
// gtest goes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/platform/linux/vst2/x11_test_support.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/vst2_closing_host.h"
#include "tools/artgen/encode.h"
#include "tools/testhosts/vst2_test_host.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using namespace x11test;

namespace {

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
int coloured_pixels(const std::vector<uint8_t>& rgb) {
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (rgb[i] != rgb[i + 1] || rgb[i + 1] != rgb[i + 2]) ++n;
    return n;
}

class EditorHost : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok()) << "no X server";
        module = std::make_unique<Vst2Module>(DUNMERE_VST2_MODULE_PATH);
        ASSERT_TRUE(module->loaded()) << module->error();
        host = std::make_unique<Vst2TestHost>(*module);
        ASSERT_NE(host->effect(), nullptr);
    }
    void TearDown() override {
        if (host) host->close();
        host.reset();
        module.reset();
    }

    void open_editor() {
        ASSERT_EQ(host->dispatch(effEditOpen, 0, 0, screen.parent_handle()), 1);
        ASSERT_TRUE(wait_for([&] { return screen.editor() != 0 && screen.viewable(screen.editor()); }));
        // The first paint is over when the panel shows and stays the same
        // for a few GUI ticks: a busy machine can take far longer than that.
        ASSERT_TRUE(wait_for(
            [&] {
                int w = 0, h = 0;
                screen.size_of(screen.editor(), &w, &h);
                const std::vector<uint8_t> first = screen.grab(0, 0, w, h);
                if (coloured_pixels(first) < 1000) return false;
                pause_ms(kGuiSettleMs);
                return screen.grab(0, 0, w, h) == first;
            },
            30000));
        host->clearCalls();
    }

    // Gesture calls only: automation, begin and end of edits, window size.
    std::vector<Vst2HostCall> gesture_calls() const {
        std::vector<Vst2HostCall> out;
        for (const Vst2HostCall& c : host->calls())
            if (c.opcode == audioMasterAutomate || c.opcode == audioMasterBeginEdit || c.opcode == audioMasterEndEdit ||
                c.opcode == audioMasterSizeWindow)
                out.push_back(c);
        return out;
    }
    bool released() const { return host->calls(audioMasterEndEdit).size() >= 8; }

    void expect_end_edits(const std::vector<Vst2HostCall>& calls, size_t from) {
        ASSERT_GE(calls.size(), from + 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(calls[from + i].opcode, audioMasterEndEdit);
            EXPECT_EQ(calls[from + i].index, i);
        }
    }

    HostScreen screen;
    std::unique_ptr<Vst2Module> module;
    std::unique_ptr<Vst2TestHost> host;
};

TEST_F(EditorHost, OpensAsAChildOfTheHostWindowAtItsRectSize) {
    ERect* rect = nullptr;
    ASSERT_EQ(host->dispatch(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right, 868);
    EXPECT_EQ(rect->bottom, 161);
    open_editor();
    const std::vector<Window> children = screen.children();
    ASSERT_EQ(children.size(), 1u);
    int w = 0, h = 0;
    screen.size_of(children[0], &w, &h);
    EXPECT_EQ(w, 868);
    EXPECT_EQ(h, 161);

    // Opening an open editor changes nothing; closing removes the window.
    const std::vector<uint8_t> knob_at_zero = screen.grab(247, 47, 86, 86);
    EXPECT_EQ(host->dispatch(effEditOpen, 0, 0, screen.parent_handle()), 1);
    EXPECT_EQ(screen.children().size(), 1u);
    EXPECT_EQ(host->dispatch(effEditClose), 1);
    EXPECT_TRUE(wait_for([&] { return screen.children().empty(); }));
    EXPECT_EQ(host->dispatch(effEditClose), 1);

    // Reopening shows the values set while closed, and the same values as
    // before once they are set back.
    host->setParameter(0, 1.0f);
    open_editor();
    EXPECT_EQ(screen.children().size(), 1u);
    EXPECT_NE(screen.grab(247, 47, 86, 86), knob_at_zero);
    host->dispatch(effEditClose);
    host->setParameter(0, 0.0f);
    open_editor();
    EXPECT_EQ(screen.grab(247, 47, 86, 86), knob_at_zero);
}

TEST_F(EditorHost, UISizeOneDoublesThePanel) {
    host->setParameter(8, 1.0f);
    ERect* rect = nullptr;
    host->dispatch(effEditGetRect, 0, 0, &rect);
    EXPECT_EQ(rect->right, 1696);
    EXPECT_EQ(rect->bottom, 322);
    open_editor();
    int w = 0, h = 0;
    screen.size_of(screen.editor(), &w, &h);
    EXPECT_EQ(w, 1696);
    EXPECT_EQ(h, 322);
}

TEST(EditorHostDpi, ScreenOf144DpiScalesByOneAndAHalf) {
    // Read by the engine the module creates at load.
    const ScopedEnvironment dpi("ZELK_UI_DPI", "144");
    HostScreen screen;
    ASSERT_TRUE(screen.ok());
    Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    Vst2TestHost host(module);
    ERect* rect = nullptr;
    host.dispatch(effEditGetRect, 0, 0, &rect);
    EXPECT_EQ(rect->right, 1302);
    EXPECT_EQ(rect->bottom, 242);
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, screen.parent_handle()), 1);
    ASSERT_TRUE(wait_for([&] { return screen.editor() != 0; }));
    int w = 0, h = 0;
    screen.size_of(screen.editor(), &w, &h);
    EXPECT_EQ(w, 1302);
    EXPECT_EQ(h, 242);
    host.close();
}

TEST_F(EditorHost, KnobDragSendsBeginAutomationAndEndEdits) {
    open_editor();
    screen.move_to(kLFPeak.x, kLFPeak.y);
    screen.button(1, true);
    ASSERT_TRUE(wait_for([&] { return !host->calls(audioMasterBeginEdit).empty(); }));
    screen.move_to(kLFPeak.x, kLFPeak.y - 20); // one motion event, 20 pixels up
    ASSERT_TRUE(wait_for([&] { return !host->calls(audioMasterAutomate).empty(); }));
    screen.button(1, false);
    ASSERT_TRUE(wait_for([&] { return released(); }));

    const std::vector<Vst2HostCall> calls = gesture_calls();
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(calls[0].index, 0);
    EXPECT_EQ(calls[1].opcode, audioMasterAutomate);
    EXPECT_EQ(calls[1].index, 0);
    // With inertia a first step of 20 moves the knob by a quarter: 5 of 99.
    EXPECT_FLOAT_EQ(calls[1].opt, 5.0f / 99.0f);
    expect_end_edits(calls, 2);
    EXPECT_FLOAT_EQ(host->getParameter(0), 5.0f / 99.0f);
}

TEST_F(EditorHost, WheelStepsASwitch) {
    host->setParameter(5, 0.5f); // HF freq at position 2 of 5
    open_editor();
    screen.click(kHFFreq.x, kHFFreq.y, 4);
    ASSERT_TRUE(wait_for([&] { return released(); }));
    const std::vector<Vst2HostCall> calls = gesture_calls();
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(calls[0].index, 5);
    EXPECT_EQ(calls[1].opcode, audioMasterAutomate);
    EXPECT_EQ(calls[1].index, 5);
    EXPECT_FLOAT_EQ(calls[1].opt, 0.75f); // position 3: 74.25 / 99
    EXPECT_EQ(calls[2].opcode, audioMasterEndEdit);
    EXPECT_EQ(calls[2].index, 5);
    expect_end_edits(calls, 3);

    // Down twice from position 3 lands on 1.
    host->clearCalls();
    screen.click(kHFFreq.x, kHFFreq.y, 5);
    ASSERT_TRUE(wait_for([&] { return released(); }));
    host->clearCalls();
    screen.click(kHFFreq.x, kHFFreq.y, 5);
    ASSERT_TRUE(wait_for([&] { return released(); }));
    EXPECT_FLOAT_EQ(host->getParameter(5), 0.25f);
}

TEST_F(EditorHost, LeftAndRightStepThroughThePrograms) {
    open_editor();
    // The first click shows the current program's name and changes nothing.
    screen.click(kRight.x, kRight.y);
    ASSERT_TRUE(wait_for([&] { return released(); }));
    EXPECT_EQ(host->dispatch(effGetProgram), 0);
    pause_ms(kDoubleClickGapMs);
    // While the name shows, each click steps.
    host->clearCalls();
    screen.click(kRight.x, kRight.y);
    ASSERT_TRUE(wait_for([&] { return released(); }));
    EXPECT_EQ(host->dispatch(effGetProgram), 1);
    EXPECT_FALSE(host->calls(audioMasterUpdateDisplay).empty());
    pause_ms(kDoubleClickGapMs);
    host->clearCalls();
    screen.click(kLeft.x, kLeft.y);
    ASSERT_TRUE(wait_for([&] { return released(); }));
    EXPECT_EQ(host->dispatch(effGetProgram), 0);
    pause_ms(kDoubleClickGapMs);
    host->clearCalls();
    screen.click(kLeft.x, kLeft.y); // 0 wraps to 7
    ASSERT_TRUE(wait_for([&] { return released(); }));
    EXPECT_EQ(host->dispatch(effGetProgram), 7);
    pause_ms(kDoubleClickGapMs);
    host->clearCalls();
    screen.click(kRight.x, kRight.y); // 7 wraps to 0
    ASSERT_TRUE(wait_for([&] { return released(); }));
    EXPECT_EQ(host->dispatch(effGetProgram), 0);
}

TEST_F(EditorHost, ResizeGripGrowsTheWindowAndTellsTheHost) {
    open_editor();
    screen.move_to(863, 156);
    screen.button(1, true);
    for (int i = 1; i <= 10; ++i) {
        screen.move_to(863 + 10 * i, 156 + 10 * i);
        pause_ms(20);
    }
    screen.button(1, false);
    ASSERT_TRUE(wait_for([&] { return released(); }));

    const std::vector<Vst2HostCall> sizes = host->calls(audioMasterSizeWindow);
    ASSERT_GE(sizes.size(), 2u);
    const Vst2HostCall& last = sizes.back();
    EXPECT_GT(last.index, 868);
    EXPECT_GT(last.value, 161);
    EXPECT_GT(host->getParameter(8), 0.0f);
    // Every size follows the UI size the editor sent.
    bool sent_size = false;
    for (const Vst2HostCall& c : host->calls(audioMasterAutomate)) sent_size = sent_size || c.index == 8;
    EXPECT_TRUE(sent_size);
    int w = 0, h = 0;
    ASSERT_TRUE(wait_for([&] {
        screen.size_of(screen.editor(), &w, &h);
        return w == last.index && h == last.value;
    }));

    // A double click on an empty part of the panel goes back to the smallest size.
    pause_ms(kDoubleClickGapMs);
    host->clearCalls();
    screen.click(kEmpty.x, kEmpty.y);
    screen.click(kEmpty.x, kEmpty.y);
    ASSERT_TRUE(wait_for([&] { return !host->calls(audioMasterSizeWindow).empty(); }));
    EXPECT_EQ(host->calls(audioMasterSizeWindow).back().index, 868);
    EXPECT_EQ(host->calls(audioMasterSizeWindow).back().value, 161);
    EXPECT_EQ(host->getParameter(8), 0.0f);
    EXPECT_TRUE(wait_for([&] {
        screen.size_of(screen.editor(), &w, &h);
        return w == 868 && h == 161;
    }));
}

TEST_F(EditorHost, DoubleClickSetsAKnobToItsLowestSetting) {
    host->setParameter(0, 0.6f);
    open_editor();
    screen.click(kLFPeak.x, kLFPeak.y);
    screen.click(kLFPeak.x, kLFPeak.y);
    ASSERT_TRUE(wait_for([&] { return host->getParameter(0) == 0.0f; }));
    ASSERT_TRUE(wait_for([&] { return host->calls(audioMasterEndEdit).size() >= 17; }));
    // First press: begin; double click: begin, 0, end; then both releases end all.
    bool found = false;
    const std::vector<Vst2HostCall> calls = gesture_calls();
    for (size_t i = 0; i + 2 < calls.size(); ++i)
        if (calls[i].opcode == audioMasterBeginEdit && calls[i + 1].opcode == audioMasterAutomate &&
            calls[i + 1].index == 0 && calls[i + 1].opt == 0.0f && calls[i + 2].opcode == audioMasterEndEdit &&
            calls[i + 2].index == 0)
            found = true;
    EXPECT_TRUE(found);
}

TEST_F(EditorHost, TwoInstancesShareTheGuiThreadAndOneClosingLeavesTheOther) {
    open_editor();
    Vst2TestHost second(*module);
    ASSERT_EQ(second.dispatch(effEditOpen, 0, 0, screen.parent_handle()), 1);
    ASSERT_TRUE(wait_for([&] { return screen.children().size() == 2; }));
    second.close(); // the instance on top goes, its window with it
    ASSERT_TRUE(wait_for([&] { return screen.children().size() == 1; }));
    pause_ms(kGuiSettleMs);
    host->clearCalls();
    screen.click(kHFFreq.x, kHFFreq.y, 4);
    ASSERT_TRUE(wait_for([&] { return released(); }));
    EXPECT_FLOAT_EQ(host->getParameter(5), 0.25f);
}

TEST_F(EditorHost, HostBypassGreysThePanel) {
    open_editor();
    ASSERT_GT(coloured_pixels(screen.grab(0, 0, 868, 161)), 1000);
    EXPECT_EQ(host->dispatch(effSetBypass, 0, 1), 1);
    EXPECT_TRUE(wait_for([&] { return coloured_pixels(screen.grab(0, 0, 868, 161)) == 0; }));
    host->dispatch(effSetBypass, 0, 0);
    EXPECT_TRUE(wait_for([&] { return coloured_pixels(screen.grab(0, 0, 868, 161)) > 1000; }));
}

TEST_F(EditorHost, HostChangesMoveKnobsButLeaveTheBanner) {
    open_editor();
    const std::vector<uint8_t> banner = screen.grab(94, 1, 680, 18);
    const std::vector<uint8_t> knob = screen.grab(247, 47, 86, 86);
    host->setParameter(0, 0.9f);
    host->setParameter(3, 0.7f);
    EXPECT_TRUE(wait_for([&] { return screen.grab(247, 47, 86, 86) != knob; }));
    pause_ms(kGuiSettleMs);
    EXPECT_EQ(screen.grab(94, 1, 680, 18), banner);
}

TEST_F(EditorHost, InvalidParentIsRetriedAndTheWindowStillShows) {
    StdoutCapture out;
    const VstIntPtr opened = host->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t{0x1234}));
    const std::string text = out.text();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(count_of(text, "** INFO ** Dunmere: Host suplied window was not valid - retrying\n"), 2) << text;
    host->dispatch(effEditClose);
}

TEST(EditorHostNoServer, OpenReportsFailureWithoutAnXServer) {
    const ScopedEnvironment no_server("DISPLAY", ":4242");
    Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    Vst2TestHost host(module);
    StdoutCapture out;
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t{1})), 0);
    EXPECT_EQ(count_of(out.text(), "** ERROR ** Dunmere: Unable to connect to X server\n"), 1);
    host.close();
}

// The open editor as the server shows it, written for the documentation.
TEST_F(EditorHost, Screenshot) {
    host->setParameter(0, 0.7f);
    host->setParameter(1, 0.5f);
    host->setParameter(2, 0.3f);
    host->setParameter(3, 0.6f);
    host->setParameter(4, 0.5f);
    host->setParameter(5, 0.75f);
    open_editor();
    pause_ms(kGuiSettleMs);
    const std::vector<uint8_t> rgb = screen.grab(0, 0, 868, 161);
    ASSERT_EQ(rgb.size(), 868u * 161u * 3u);
    EXPECT_GT(coloured_pixels(rgb), 10000);
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    EXPECT_TRUE(write_png("editor_screenshot.png", 868, 161, rgba));
}

// Host threads change values, programs, names and the bypass while the GUI
// thread ticks and handles a drag; under ThreadSanitizer nothing may race.
TEST_F(EditorHost, HostThreadUpdatesAndGuiThreadDoNotRace) {
    open_editor();
    std::atomic<bool> done{false};
    std::thread automation([&] {
        for (int n = 0; !done.load(); ++n) {
            host->setParameter(n % 8, static_cast<float>(n % 100) / 99.0f);
            if (n % 25 == 0) {
                host->dispatch(effSetProgram, 0, n % 8);
                host->dispatch(effSetBypass, 0, (n / 25) % 2);
                char name[] = "%s%n %x"; // a name is shown as text, never read as a format
                host->dispatch(effSetProgramName, 0, 0, name);
                ERect* rect = nullptr;
                host->dispatch(effEditGetRect, 0, 0, &rect);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    for (int round = 0; round < 3; ++round) {
        screen.move_to(kLFPeak.x, kLFPeak.y);
        screen.button(1, true);
        for (int i = 1; i <= 8; ++i) {
            screen.move_to(kLFPeak.x, kLFPeak.y - 4 * i);
            pause_ms(15);
        }
        screen.button(1, false);
        screen.click(kHFFreq.x, kHFFreq.y, round % 2 ? 4 : 5);
        screen.click(kRight.x, kRight.y);
        pause_ms(kDoubleClickGapMs);
    }
    done.store(true);
    automation.join();
    EXPECT_GE(host->calls(audioMasterEndEdit).size(), 24u);
}

// Editors opened and closed again and again while the host automates every
// 0.5 ms, beside a second instance whose open editor the GUI thread keeps
// redrawing: the editor's controls, the shared font engine and the mailbox
// drains all stay on the GUI thread, so ThreadSanitizer sees no race.
TEST_F(EditorHost, OpenAndCloseUnderHostAutomationDoNotRace) {
    Vst2TestHost beside(*module);
    ASSERT_EQ(beside.dispatch(effEditOpen, 0, 0, screen.parent_handle()), 1);
    std::atomic<bool> done{false};
    std::thread automation([&] {
        for (int n = 0; !done.load(); ++n) {
            const float v = static_cast<float>(n % 100) / 99.0f;
            host->setParameter(n % 8, v);
            beside.setParameter((n + 3) % 8, v);
            if (n % 40 == 0) {
                host->dispatch(effSetProgram, 0, n % 8);
                beside.dispatch(effSetProgram, 0, (n / 40) % 8);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    for (int cycle = 0; cycle < 30; ++cycle) {
        ASSERT_EQ(host->dispatch(effEditOpen, 0, 0, screen.parent_handle()), 1) << cycle;
        if (cycle % 3 == 0) pause_ms(60); // now and then a tick or two while open
        host->dispatch(effEditClose);
    }
    done.store(true);
    automation.join();
    beside.dispatch(effEditClose);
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
    ASSERT_TRUE(wait_for([&] { return screen.editor() != 0 && screen.viewable(screen.editor()); }));
    pause_ms(kGuiSettleMs);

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
// never freed.
void expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(VstInt32 waiting_opcode, Point press,
                                                                              bool show_name_first) {
    HostScreen screen;
    ASSERT_TRUE(screen.ok());
    Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    ASSERT_TRUE(module.loaded()) << module.error();
    g_vst2_waiting_opcode = waiting_opcode;
    AEffect* effect = module.entry()(vst2_closing_host);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->dispatcher(effect, effEditOpen, 0, 0, screen.parent_handle(), 0.0f), 1);
    ASSERT_TRUE(wait_for([&] { return screen.editor() != 0 && screen.viewable(screen.editor()); }));
    if (show_name_first) {
        screen.click(press.x, press.y);
        pause_ms(kDoubleClickGapMs);
    }

    StdoutCapture log;
    g_vst2_closing_host.start([&] { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); });
    screen.move_to(press.x, press.y);
    screen.button(1, true);
    g_vst2_closing_host.join();
    screen.button(1, false);
    EXPECT_TRUE(g_vst2_closing_host.handler_waited());
    // The handler has returned once its window is gone.
    ASSERT_TRUE(wait_for([&] { return screen.children().empty(); }, 30000));
    const std::string text = log.text();
    EXPECT_EQ(count_of(text, "** ERROR ** Dunmere: editor still busy at teardown\n"), 1) << text;
    EXPECT_EQ(count_of(text, "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n"), 1) << text;
    EXPECT_EQ(g_vst2_calls_after_close.load(), 0);
    module.unload();
}

// A press on the effect switch: the begin of its edit waits; the edit and its
// end come after.
TEST(EditorHostTeardown, AHandlerThatOutlastsTheTeardownReachesNeitherPluginNorHost) {
    expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(audioMasterBeginEdit, kEffect, false);
}

// A step to the next program: its first value's report to the host waits; the
// plug-in's other seven reports and the display update come after.
TEST(EditorHostTeardown, AProgramStepThatOutlastsTheTeardownReachesNeitherPluginNorHost) {
    expect_a_handler_outlasting_the_teardown_reaches_neither_plugin_nor_host(audioMasterAutomate, kRight, true);
}

} // namespace
