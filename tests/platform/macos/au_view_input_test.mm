// The Audio Unit view under real input: presses, drags, releases, double
// clicks and the wheel through the X server (XTest) and AppKit's dispatch,
// and what the X server shows of it.
#include "au_view_fixture.h"

#include "support/cocoa/pixels.h"
#include "support/cocoa/x_input.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace au_view_test;

namespace {

class AuViewInput : public AuView {
protected:
    void SetUp() override { ASSERT_TRUE(input.ok()); }
    // The view at the AU's values, bound and drawn, the calls so far forgotten.
    void open_with(std::initializer_list<std::pair<int, float>> values) {
        for (const auto& v : values) au.set_value(v.first, v.second);
        open();
        window.show_now();
        dunmere_audio_unit_clear_calls();
    }
    std::string shown() { return core().banner_shown(); }
    cocoa_test::XInput input;
};

// The host closes its window, and lets go of the view, while a knob drag is
// held: the gesture that began ends as the view goes, and nothing of the
// drag follows it.
TEST_F(AuViewInput, AKnobDragHeldWhileTheHostClosesItsWindowEndsAsTheViewGoes) {
    NSAutoreleasePool* opening = [[NSAutoreleasePool alloc] init];
    auto closing = std::make_unique<cocoa_test::HostWindow>(1200, 330);
    VeltraneDunmereCocoaView* v = (VeltraneDunmereCocoaView*)[[factory() uiViewForAudioUnit:au.unit()
                                                                                   withSize:NSMakeSize(10, 10)] retain];
    closing->add(v);
    closing->show_now();
    dunmere_audio_unit_clear_calls();
    const bool dragged = input.press(v, kLFPeak) && input.drag_to(v, NSMakePoint(kLFPeak.x, kLFPeak.y - 20));
    closing.reset();
    [v release];
    [opening release]; // the view goes with what held it
    const std::vector<std::pair<int, int>> at_close = gestures();
    input.release();
    ASSERT_TRUE(dragged);
    EXPECT_EQ(at_close, (std::vector<std::pair<int, int>>{{kAudioUnitEvent_BeginParameterChangeGesture, 0},
                                                          {kAudioUnitEvent_EndParameterChangeGesture, 0}}));
    EXPECT_EQ(gestures(), at_close) << "a call of the drag came after the view went";
}

TEST_F(AuViewInput, KnobDragSendsBeginAndValuesAndEveryReleaseEndsInItsOrder) {
    open_with({{7, 1.0f}});
    [view stopEditor]; // the countdown stands where the edit put it
    ASSERT_TRUE(input.press(view, kLFPeak));
    ASSERT_TRUE(input.drag_to(view, NSMakePoint(kLFPeak.x, kLFPeak.y - 20)));
    ASSERT_TRUE(input.release());
    std::vector<std::pair<int, int>> expected = {{kAudioUnitEvent_BeginParameterChangeGesture, 0}};
    for (const auto& e : release_ends()) expected.push_back(e);
    EXPECT_EQ(gestures(), expected);
    const std::vector<std::pair<int, float>> values = sent();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back().first, 0);
    EXPECT_EQ(values.back().second, knob(0) / 99.0f * 10.0f);
    EXPECT_GT(knob(0), 0.0f);
    char text[32];
    std::snprintf(text, sizeof text, "LF Peak  %.1f", static_cast<double>(knob(0) / 99.0f * 10.0f));
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(core().banner_countdown(), 1250);
}

TEST_F(AuViewInput, AHostChangeToAHeldKnobIsIgnored) {
    open_with({});
    ASSERT_TRUE(input.press(view, kMidDip));
    au.host_change(2, 7.0f);
    deliver();
    EXPECT_EQ(knob(2), 0.0f); // the user's value
    ASSERT_TRUE(input.release());
    au.host_change(2, 6.0f);
    deliver();
    EXPECT_FLOAT_EQ(knob(2), 0.6f * 99.0f);
}

TEST_F(AuViewInput, GripDragOfDPointsChangesTheUISizeByDTimesOnePointTwoFiveOverTheWidth) {
    open_with({});
    const NSPoint grip = {862, 155};
    ASSERT_TRUE(input.press(view, grip));
    ASSERT_TRUE(input.drag_to(view, NSMakePoint(grip.x + 100, grip.y)));
    const float size = core().ui_size();
    EXPECT_NEAR(size, 100.0f * 1.25f / 868.0f, 1e-6f);
    EXPECT_EQ([view frame].size.width, static_cast<int>(828.0f * (1.0f + size) + 40.0f + 0.5f));
    ASSERT_TRUE(input.release());
    const std::vector<std::pair<int, float>> values = sent();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), (std::pair<int, float>{8, size + 1.0f}));
    EXPECT_EQ(au.value(8), size + 1.0f);
}

TEST_F(AuViewInput, WheelStepsOneSwitchPositionAndNaturalScrollingStepsTheOtherWay) {
    open_with({{7, 0.0f}});
    ASSERT_TRUE(input.wheel(view, kLFFreq, 1));
    EXPECT_EQ(knob(1), 24.75f);
    EXPECT_EQ(au.value(1), 1.0f);
    const std::vector<std::pair<int, int>> gestures_sent = {{kAudioUnitEvent_BeginParameterChangeGesture, 1},
                                                            {kAudioUnitEvent_EndParameterChangeGesture, 1}};
    EXPECT_EQ(gestures(), gestures_sent);
    EXPECT_EQ(shown(), kDunmereTitle64); // power off: the text stays out of the banner
    dunmere_gnustep_set_direction_inverted(YES);
    ASSERT_TRUE(input.wheel(view, kLFFreq, 1));
    dunmere_gnustep_set_direction_inverted(NO);
    EXPECT_EQ(knob(1), 0.0f);
    EXPECT_EQ(au.value(1), 0.0f);
}

TEST_F(AuViewInput, DoubleClickOnTheEmptyPanelResetsTheSize) {
    open_with({{8, 1.2f}});
    ASSERT_EQ([view frame].size.width, 1034);
    ASSERT_TRUE(input.double_click(view, kEmpty));
    EXPECT_EQ(core().ui_size(), 0.0f);
    EXPECT_EQ(au.value(8), 1.0f);
    EXPECT_EQ([view frame].size.width, 868);
    EXPECT_EQ([view frame].size.height, 161);
}

TEST_F(AuViewInput, DoubleClickOnTheSwitchOrAKnobSetsItToZero) {
    open_with({{2, 5.0f}, {7, 1.0f}});
    ASSERT_TRUE(input.double_click(view, kPowerSwitch));
    EXPECT_EQ(knob(7), 0.0f);
    EXPECT_EQ(EditorCoreProbe::power_button(core())->get_pushbutton_latching_value(), 0.0f);
    EXPECT_EQ(EditorCoreProbe::lamp(core())->get_lamp_value(), 0.0f);
    EXPECT_EQ(au.value(7), 0.0f);

    au.host_change(7, 1.0f);
    deliver();
    dunmere_audio_unit_clear_calls();
    ASSERT_TRUE(input.double_click(view, kMidDip));
    EXPECT_EQ(knob(2), 0.0f);
    EXPECT_EQ(au.value(2), 0.0f);
    EXPECT_EQ(shown(), "Mid Dip  0.0");
    EXPECT_EQ(au.value(8), 1.0f); // no size reset
    EXPECT_EQ([view frame].size.width, 868);
    // Two presses (begin each), the double click's own begin, set and end,
    // and the release's ends.
    std::vector<std::pair<int, int>> expected = {{kAudioUnitEvent_BeginParameterChangeGesture, 2}};
    for (const auto& e : release_ends()) expected.push_back(e);
    expected.push_back({kAudioUnitEvent_BeginParameterChangeGesture, 2});
    expected.push_back({kAudioUnitEvent_BeginParameterChangeGesture, 2});
    expected.push_back({kAudioUnitEvent_EndParameterChangeGesture, 2});
    for (const auto& e : release_ends()) expected.push_back(e);
    EXPECT_EQ(gestures(), expected);
}

TEST_F(AuViewInput, PowerOffKeepsKnobTextsOutButStatusShowsTheTitleForTwoAndAHalfSeconds) {
    open_with({{7, 0.0f}});
    [view stopEditor];
    tick(200); // the title stands
    ASSERT_TRUE(input.click(view, kMidFreq));
    EXPECT_EQ(shown(), kDunmereTitle64);
    EXPECT_EQ(core().banner_countdown(), 1050);

    dunmere_audio_unit_clear_calls();
    ASSERT_TRUE(input.click(view, kStatus));
    EXPECT_EQ(shown(), kDunmereTitle64);
    EXPECT_EQ(core().banner_countdown(), 250);
    EXPECT_EQ(gestures(), release_ends()); // a release ends all, after STATUS too
    tick(124);
    EXPECT_EQ(EditorCoreProbe::status(core())->get_pushbutton_latching_value(), 99.0f);
    tick();
    EXPECT_EQ(shown(), kBlank);
    EXPECT_EQ(EditorCoreProbe::status(core())->get_pushbutton_latching_value(), 0.0f);

    // POWER turns power on: the button, the switch and the lamp, and the AU.
    ASSERT_TRUE(input.click(view, kPowerButton));
    EXPECT_EQ(knob(7), 99.0f);
    EXPECT_EQ(au.value(7), 1.0f);
    EXPECT_EQ(shown(), " Power  On ");
}

TEST_F(AuViewInput, EffectButtonOutOfTheAUsOneSendsZeroWhenPressedIn) {
    open_with({{6, 1.0f}, {7, 1.0f}});
    EXPECT_EQ(EditorCoreProbe::bypass(core())->get_pushbutton_latching_value(), 0.0f);
    ASSERT_TRUE(input.click(view, kBypass));
    EXPECT_EQ(au.value(6), 0.0f);
    EXPECT_EQ(shown(), " Effect  In ");
}

TEST_F(AuViewInput, TheScreenShowsThePanelTwentyPointsInOnTheDotGrid) {
    open_with({{7, 1.0f}, {0, 5.0f}});
    const cocoa_test::Pixels shown = cocoa_test::screen_pixels(view);
    ASSERT_EQ(shown.width, 868);
    ASSERT_EQ(shown.height, 161);
    const kvx_pixmap* panel = [view panelSurface];
    EXPECT_EQ(cocoa_test::differing_pixels(shown, 20, 0, panel->data, 828, 160), 0);
    const uint8_t grid[3] = {32, 32, 32};
    EXPECT_EQ(std::memcmp(shown.at(0, 0), grid, 3), 0);
    EXPECT_EQ(std::memcmp(shown.at(1, 0), "\0\0\0", 3), 0);
}

// Run by hand for the README's picture, with DUNMERE_SCREENSHOT=docs/au_view.png
// and --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*', in
// tools/gnustep_test_env.sh.
TEST_F(AuViewInput, DISABLED_WritesTheScreenshot) {
    const char* path = std::getenv("DUNMERE_SCREENSHOT");
    ASSERT_NE(path, nullptr);
    open_with({{0, 6.0f}, {1, 2.0f}, {2, 3.5f}, {3, 6.0f}, {4, 7.0f}, {5, 3.0f}, {7, 1.0f}});
    ASSERT_TRUE(input.click(view, kLFPeak));
    cocoa_test::pump_for(0.1); // the banner's text at the next tick
    const cocoa_test::Pixels shown = cocoa_test::screen_pixels(view);
    EXPECT_TRUE(cocoa_test::write_png(shown, path));
}

} // namespace
