// The macOS VST3 view under real input through the X server (XTest) and
// AppKit's dispatch: the preset buttons through the controller, host changes
// during a drag, and a double click beside every control.
#include "mac_vst3_fixture.h"

#include "support/cocoa/pixels.h"
#include "support/cocoa/x_input.h"

#include <cstdlib>

using namespace mac_vst3_test;

namespace {

class MacVst3Input : public MacVst3 {
protected:
    void SetUp() override {
        MacVst3::SetUp();
        ASSERT_TRUE(input.ok());
    }
    // The values the controller reported to the host.
    std::vector<HandlerCall> edits() {
        std::vector<HandlerCall> out;
        for (const HandlerCall& c : reported())
            if (c.kind == HandlerCall::kPerform) out.push_back(c);
        return out;
    }
    cocoa_test::XInput input;
};

// The host removes the view while a knob drag is held: the edit that began
// ends inside the removal, and nothing of the drag follows it, not even a
// release the view, held by the host, still gets.
TEST_F(MacVst3Input, AKnobDragHeldWhileTheViewIsRemovedEndsInTheRemoval) {
    VeltraneDunmereVST3CocoaView* v = [attach() retain];
    reported().clear();
    ASSERT_TRUE(input.press(v, kMidDip));
    ASSERT_TRUE(input.drag_to(v, NSMakePoint(kMidDip.x, kMidDip.y - 20)));
    view->removed();
    const std::vector<HandlerCall> at_removal = reported();
    input.release();
    [v mouseUp:nil];
    ASSERT_EQ(at_removal.size(), 3u);
    EXPECT_EQ(at_removal[0].kind, HandlerCall::kBegin);
    EXPECT_EQ(at_removal[1].kind, HandlerCall::kPerform);
    EXPECT_EQ(at_removal[2].kind, HandlerCall::kEnd);
    for (const HandlerCall& c : at_removal) EXPECT_EQ(c.id, 2u);
    EXPECT_EQ(reported().size(), 3u) << "a call of the drag came after the removal";
    [v release];
    view.reset();
}

TEST_F(MacVst3Input, FirstRightShowsPresetZeroAndTheSecondRecallsPresetOne) {
    attach();
    reported().clear();
    ASSERT_TRUE(input.click(cocoa_view(), kRight));
    EXPECT_EQ(shown(), "Factory Preset 0 - Factory Defaults");
    EXPECT_TRUE(edits().empty());

    ASSERT_TRUE(input.click(cocoa_view(), kRight));
    EXPECT_EQ(shown(), "Factory Preset 1 - Warm Acoustic");
    // The controller recalls it: the preset parameter, then 0-7.
    const std::vector<HandlerCall> calls = edits();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].id, kParamPreset);
    EXPECT_FLOAT_EQ(static_cast<float>(calls[0].value), 0.2f);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(calls[1 + p].id, static_cast<ParamID>(p));
    EXPECT_EQ(controller()->getParamNormalized(0), static_cast<double>(0.8f));
    cocoa_test::pump_for(0.05); // the controller's updates reach the view at the tick
    EXPECT_EQ(knob(0), 0.8f * 99.0f);
    EXPECT_EQ(core().current_program(), 1);
}

TEST_F(MacVst3Input, AHostChangeOfADraggedKnobIsIgnoredButTheEffectSwitchFollows) {
    attach();
    ASSERT_TRUE(input.press(cocoa_view(), kMidDip));
    controller()->setParamNormalized(2, 0.7);
    controller()->setParamNormalized(6, 0.0);
    tick();
    EXPECT_EQ(knob(2), 0.0f);
    EXPECT_EQ(EditorCoreProbe::bypass(core())->get_pushbutton_latching_value(), 0.0f);
    ASSERT_TRUE(input.release());
    controller()->setParamNormalized(2, 0.6);
    tick();
    EXPECT_EQ(knob(2), 0.6f * 99.0f);
}

TEST_F(MacVst3Input, ADoubleClickBesideAllControlsChangesNothing) {
    attach();
    reported().clear();
    double before[8];
    for (int p = 0; p < 8; ++p) before[p] = controller()->getParamNormalized(p);
    ASSERT_TRUE(input.double_click(cocoa_view(), kEmpty));
    EXPECT_TRUE(edits().empty());
    EXPECT_EQ([cocoa_view() frame].size.width, 868);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(controller()->getParamNormalized(p), before[p]) << p;
}

// Run by hand for the README's picture, with DUNMERE_SCREENSHOT=docs/vst3_view.png
// and --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*', in
// tools/gnustep_test_env.sh.
TEST_F(MacVst3Input, DISABLED_WritesTheScreenshot) {
    const char* path = std::getenv("DUNMERE_SCREENSHOT");
    ASSERT_NE(path, nullptr);
    controller()->setParamNormalized(8, 0.45); // preset 2
    controller()->setParamNormalized(7, 1.0);
    attach();
    controller()->setParamNormalized(97, 1.0); // the host bypasses the plug-in: grey
    ASSERT_TRUE(input.click(cocoa_view(), kRight));
    cocoa_test::pump_for(0.1);
    EXPECT_TRUE(cocoa_test::write_png(cocoa_test::screen_pixels(cocoa_view()), path));
}

} // namespace
