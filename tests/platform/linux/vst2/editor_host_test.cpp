// The editor end to end: the plug-in module loaded by the test host, the
// editor opened in a parent window the test made, driven by real pointer
// events through XTest. ctest runs each case alone, and the program whole.
// gtest goes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/platform/linux/vst2/editor_host_support.h"
#include "tests/support/scoped_environment.h"
#include "tools/artgen/encode.h"
#include "tools/testhosts/vst2_test_host.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using namespace x11test;

namespace {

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
        ASSERT_TRUE(shown_and_painted(screen));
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

// The host closes the editor while a knob drag is held: the edit that began
// ends inside effEditClose, the button still down, and nothing of that drag
// follows; the editor opened again edits as before.
TEST_F(EditorHost, AKnobDragHeldWhileTheEditorClosesEndsInTheClose) {
    open_editor();
    screen.move_to(kLFPeak.x, kLFPeak.y);
    screen.button(1, true);
    ASSERT_TRUE(wait_for([&] { return !host->calls(audioMasterBeginEdit).empty(); }));
    screen.move_to(kLFPeak.x, kLFPeak.y - 20);
    ASSERT_TRUE(wait_for([&] { return !host->calls(audioMasterAutomate).empty(); }));
    host->dispatch(effEditClose);
    const std::vector<Vst2HostCall> at_close = gesture_calls();
    ASSERT_EQ(at_close.size(), 3u);
    EXPECT_EQ(at_close[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(at_close[1].opcode, audioMasterAutomate);
    EXPECT_EQ(at_close[2].opcode, audioMasterEndEdit);
    EXPECT_EQ(at_close[2].index, 0);

    screen.button(1, false);
    ASSERT_TRUE(wait_for([&] { return screen.children().empty(); }));
    ASSERT_EQ(host->dispatch(effEditOpen, 0, 0, screen.parent_handle()), 1);
    ASSERT_TRUE(shown_and_painted(screen));
    screen.click(kHFFreq.x, kHFFreq.y, 4);
    ASSERT_TRUE(wait_for([&] { return host->calls(audioMasterEndEdit).size() >= 10; }));
    const std::vector<Vst2HostCall> calls = gesture_calls();
    ASSERT_EQ(calls.size(), 3u + 11u) << "a call of the closed editor's drag came after the close";
    EXPECT_EQ(calls[3].opcode, audioMasterBeginEdit);
    EXPECT_EQ(calls[3].index, 5);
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

} // namespace
