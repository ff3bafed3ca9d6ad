// The macOS VST2 view under real input through the X server (XTest) and
// AppKit's dispatch: the program buttons, the grip and the double click that
// resize the host's window, the effect button's gestures, the power texts.
#include "mac_vst2_fixture.h"

#include "support/cocoa/pixels.h"
#include "support/cocoa/x_input.h"
#include "support/dunmere_title.h"

#include <cstdlib>

using namespace mac_vst2_test;

namespace {

class MacVst2Input : public MacVst2 {
protected:
    void SetUp() override {
        MacVst2::SetUp();
        ASSERT_TRUE(input.ok());
    }
    // Calls of one opcode as (index, value) pairs.
    std::vector<std::pair<VstInt32, VstIntPtr>> calls_of(VstInt32 opcode) const {
        std::vector<std::pair<VstInt32, VstIntPtr>> out;
        for (const Vst2HostCall& c : host->calls(opcode)) out.push_back({c.index, c.value});
        return out;
    }
    cocoa_test::XInput input;
};

// The host closes the editor while a knob drag is held: the edit that began
// ends inside effEditClose, and nothing of the drag follows it, not even a
// release the view, held by the host, still gets.
TEST_F(MacVst2Input, AKnobDragHeldWhileTheEditorClosesEndsInTheClose) {
    VeltraneDunmereVSTCocoaView* v = [open_editor() retain];
    host->clearCalls();
    ASSERT_TRUE(input.press(v, kMidDip));
    ASSERT_TRUE(input.drag_to(v, NSMakePoint(kMidDip.x, kMidDip.y - 20)));
    close_editor();
    const std::vector<HostEvent> at_close = edits();
    input.release();
    [v mouseUp:nil];
    ASSERT_EQ(at_close.size(), 3u);
    EXPECT_EQ(at_close[0], (HostEvent{audioMasterBeginEdit, 2, 0.0f}));
    EXPECT_EQ(at_close[1].opcode, audioMasterAutomate);
    EXPECT_EQ(at_close[2], (HostEvent{audioMasterEndEdit, 2, 0.0f}));
    EXPECT_EQ(edits(), at_close) << "a call of the drag came after the close";
    [v release];
}

TEST_F(MacVst2Input, LeftShowsTheProgramThenASecondPressSelectsProgramEight) {
    open_editor();
    host->clearCalls();
    ASSERT_TRUE(input.click(view(), kLeft));
    EXPECT_EQ(shown(), "01 User Preset 1");
    EXPECT_EQ(host->dispatch(effGetProgram), 0);
    EXPECT_TRUE(host->calls(audioMasterAutomate).empty());

    ASSERT_TRUE(input.click(view(), kLeft));
    EXPECT_EQ(host->dispatch(effGetProgram), 7);
    EXPECT_EQ(shown(), "08 Bass Direct");
    std::vector<VstInt32> automated;
    for (const Vst2HostCall& c : host->calls(audioMasterAutomate)) automated.push_back(c.index);
    EXPECT_EQ(automated, (std::vector<VstInt32>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(host->calls(audioMasterUpdateDisplay).size(), 1u);
    // The host's echo of the change reaches the view at the next tick.
    cocoa_test::pump_for(0.05);
    EXPECT_EQ(knob(0), 0.7f * 99.0f);
    EXPECT_EQ(EditorCoreProbe::left(core())->get_pushbutton_latching_value(), 0.0f); // sprang back
}

TEST_F(MacVst2Input, RightTwiceFromProgramEightSelectsProgramOne) {
    host->dispatch(effSetProgram, 0, 7);
    open_editor();
    ASSERT_TRUE(input.click(view(), kRight));
    EXPECT_EQ(shown(), "08 Bass Direct");
    EXPECT_EQ(host->dispatch(effGetProgram), 7);
    ASSERT_TRUE(input.click(view(), kRight));
    EXPECT_EQ(host->dispatch(effGetProgram), 0);
    EXPECT_EQ(shown(), "01 User Preset 1");
}

TEST_F(MacVst2Input, GripAndEmptyPanelDoubleClickResizeTheViewAndAskTheHost) {
    open_editor();
    host->clearCalls();
    ASSERT_TRUE(input.press(view(), kGrip));
    ASSERT_TRUE(input.drag_to(view(), NSMakePoint(kGrip.x + 100, kGrip.y)));
    ASSERT_TRUE(input.release());
    const float size = core().ui_size();
    EXPECT_NEAR(size, 100.0f * 1.25f / 868.0f, 1e-6f);
    const int width = static_cast<int>(828.0f * (1.0f + size) + 40.0f + 0.5f);
    EXPECT_EQ(view_size().width, width);
    EXPECT_EQ(host->getParameter(8), size);
    ASSERT_FALSE(host->calls(audioMasterSizeWindow).empty());
    const Vst2HostCall asked = host->calls(audioMasterSizeWindow).back();
    EXPECT_EQ(asked.index, width);
    EXPECT_EQ(asked.value, static_cast<VstIntPtr>(view_size().height));
    EXPECT_EQ(rect().right, width + 2);

    host->clearCalls();
    ASSERT_TRUE(input.double_click(view(), kEmpty));
    EXPECT_EQ(view_size().width, 868);
    EXPECT_EQ(view_size().height, 161);
    EXPECT_EQ(host->getParameter(8), 0.0f);
    ASSERT_FALSE(host->calls(audioMasterSizeWindow).empty());
    EXPECT_EQ(host->calls(audioMasterSizeWindow).back().index, 868);
    EXPECT_EQ(host->calls(audioMasterSizeWindow).back().value, 161);
}

TEST_F(MacVst2Input, EffectPressIsAWholeGestureAndTheReleaseEndsEveryParameter) {
    open_editor();
    host->clearCalls();
    ASSERT_TRUE(input.press(view(), kBypass));
    const std::vector<HostEvent> pressed = {
        {audioMasterBeginEdit, 6, 0.0f}, {audioMasterAutomate, 6, 0.0f}, {audioMasterEndEdit, 6, 0.0f}};
    EXPECT_EQ(edits(), pressed);
    ASSERT_TRUE(input.release());
    std::vector<HostEvent> all = pressed;
    for (const HostEvent& e : release_ends()) all.push_back(e);
    EXPECT_EQ(edits(), all);
    EXPECT_EQ(host->getParameter(6), 0.0f);
}

TEST_F(MacVst2Input, PowerTextsCarryOneInnerBlankAndPowerOffMutesKnobTexts) {
    open_editor();
    ASSERT_TRUE(input.click(view(), kMidDip));
    EXPECT_EQ(shown(), kDunmereTitle64); // power is off
    ASSERT_TRUE(input.wheel(view(), kPowerSwitch, 1));
    EXPECT_EQ(shown(), " Power On ");
    EXPECT_EQ(host->getParameter(7), 1.0f);
    ASSERT_TRUE(input.click(view(), kMidDip));
    EXPECT_EQ(shown(), "Mid Dip  0.0");
    ASSERT_TRUE(input.click(view(), kBypass));
    EXPECT_EQ(shown(), " Effect Out");
}

// Run by hand for the README's picture, with DUNMERE_SCREENSHOT=docs/vst2_view.png
// and --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*', in
// tools/gnustep_test_env.sh.
TEST_F(MacVst2Input, DISABLED_WritesTheScreenshot) {
    const char* path = std::getenv("DUNMERE_SCREENSHOT");
    ASSERT_NE(path, nullptr);
    host->dispatch(effSetProgram, 0, 4);
    open_editor();
    ASSERT_TRUE(input.click(view(), kLeft));
    cocoa_test::pump_for(0.1); // the banner's text at the next tick
    EXPECT_TRUE(cocoa_test::write_png(cocoa_test::screen_pixels(view()), path));
}

} // namespace
