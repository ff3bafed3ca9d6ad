// The view family (the Cocoa views): first-hit presses, drags by vertical
// travel, double clicks taken from the release, the continuous grip, the
// banner that power off keeps quiet.
#include "tests/editor/core/editor_core_fixture.h"
#include "tests/support/dunmere_title.h"

#include "ui/kvx_lamp.h"

using namespace editor_core_test;

namespace {

const std::vector<int> kEnds = {0, 1, 2, 3, 4, 5, 7, 6};

std::vector<HostCall> ends() {
    std::vector<HostCall> out;
    for (int p : kEnds) out.push_back({"end", p, 0.0f});
    return out;
}

void power_on(EditorCoreHarness& h) {
    h.core->host_parameter(7, 1.0f);
}

TEST(EditorCoreView, KnobDragFollowsTheVerticalTravelAndEveryReleaseEndsAll) {
    EditorCoreHarness h(kEditorProfileAudioUnit);
    power_on(h);
    h.core->mouse_down(h.wx(kLFPeakX), kKnobY);
    h.core->mouse_dragged(h.wx(kLFPeakX), kKnobY - 20, 0.0f, -20.0f);
    h.core->mouse_up(1);
    std::vector<HostCall> expected = {{"begin", 0, 0.0f}, {"perform", 0, 5.0f / 99.0f}};
    for (const HostCall& c : ends()) expected.push_back(c);
    EXPECT_EQ(h.host.calls, expected);
    EXPECT_EQ(h.banner(), "LF Peak  0.5");
    EXPECT_EQ(h.core->banner_countdown(), 1250);
}

// In the views no switch drags with inertia, the mid frequency's neither.
TEST(EditorCoreView, TheMidFrequencySwitchDragsWithoutInertia) {
    for (const EditorProfile* p :
         {&kEditorProfileAudioUnit, &kEditorProfileMacVst2, &kEditorProfileMacVst3, &kEditorProfileMacAax}) {
        SCOPED_TRACE(p->name);
        EditorCoreHarness h(*p);
        power_on(h);
        h.core->mouse_down(h.wx(kMidFreqX), kKnobY);
        h.core->mouse_dragged(h.wx(kMidFreqX), kKnobY - 20, 0.0f, -20.0f);
        EXPECT_EQ(h.host.of("perform"), (std::vector<HostCall>{{"perform", 3, 20.0f / 99.0f}}));
    }
}

// A drag moves the knob by the tracker's travel; only when the tracker saw
// none (the pointer held still, as on a tablet's relative motion) does the
// event's own deltaY stand in, upward negative.
TEST(EditorCoreView, DragFallsBackOnTheEventsDeltaYOnlyWhenTheTrackerSawNoTravel) {
    struct Case {
        const char* what;
        int travel_y;  // the pointer's move in view points, down positive
        float delta_y; // the event's deltaY
        float moved;   // the knob's change
    };
    const Case cases[] = {
        {"tracker travel alone", -20, 0.0f, 5.0f},
        {"no travel: deltaY up", 0, -20.0f, 5.0f},
        {"no travel: deltaY down", 0, 20.0f, -5.0f},
        {"the tracker wins over deltaY", -20, 20.0f, 5.0f},
        {"neither", 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorCoreHarness h(kEditorProfileAudioUnit);
        power_on(h);
        CRotaryControlObject* mid_dip = EditorCoreProbe::knob(*h.core, 2);
        mid_dip->set_rotary_control_value(50.0f);
        h.core->mouse_down(h.wx(466), kKnobY);
        h.core->mouse_dragged(h.wx(466), kKnobY + c.travel_y, 0.0f, c.delta_y);
        EXPECT_EQ(mid_dip->get_rotary_control_value(), 50.0f + c.moved);
    }
}

// While the POWER button is held, the host's power changes wait; the power
// switch, the lamp and the button keep what the press gave them.
TEST(EditorCoreView, HostPowerChangesWaitWhileThePowerButtonIsHeld) {
    EditorCoreHarness h(kEditorProfileAudioUnit);
    h.core->mouse_down(h.wx(kRightX), kTopY); // the AU view's POWER button
    ASSERT_EQ(EditorCoreProbe::power_button(*h.core)->get_pushbutton_latching_value(), 99.0f);
    h.core->host_parameter(7, 0.0f);
    EXPECT_EQ(EditorCoreProbe::knob(*h.core, 7)->get_rotary_control_value(), 99.0f);
    EXPECT_EQ(EditorCoreProbe::lamp(*h.core)->get_lamp_value(), 99.0f);
    EXPECT_EQ(EditorCoreProbe::power_button(*h.core)->get_pushbutton_latching_value(), 99.0f);
    h.core->mouse_up(1);
    h.core->host_parameter(7, 0.0f);
    EXPECT_EQ(EditorCoreProbe::knob(*h.core, 7)->get_rotary_control_value(), 0.0f);
    EXPECT_EQ(EditorCoreProbe::lamp(*h.core)->get_lamp_value(), 0.0f);
    EXPECT_EQ(EditorCoreProbe::power_button(*h.core)->get_pushbutton_latching_value(), 0.0f);
}

TEST(EditorCoreView, PowerOffKeepsKnobTextsOffTheBannerButNotStatus) {
    EditorCoreHarness h(kEditorProfileAudioUnit);
    h.core->mouse_down(h.wx(kLFPeakX), kKnobY);
    h.core->mouse_up(1);
    EXPECT_EQ(h.shown(), kDunmereTitle64);
    h.tick(200);
    h.core->mouse_down(h.wx(kStatusX), kTopY);
    h.core->mouse_up(1);
    EXPECT_EQ(h.shown(), kDunmereTitle64);
    EXPECT_EQ(h.core->banner_countdown(), 250);
    h.tick(125);
    EXPECT_EQ(h.shown(), std::string(32, ' '));
    EXPECT_EQ(EditorCoreProbe::status(*h.core)->get_pushbutton_latching_value(), 0.0f);
}

TEST(EditorCoreView, BannerCountsTwelveHundredFiftyTicks) {
    EditorCoreHarness h(kEditorProfileMacVst2);
    power_on(h);
    h.core->mouse_down(h.wx(kLFPeakX), kKnobY);
    h.core->mouse_up(1);
    EXPECT_EQ(h.banner(), "LF Peak  0.0");
    h.tick(124);
    EXPECT_EQ(h.banner(), "LF Peak  0.0");
    h.tick();
    EXPECT_EQ(h.banner(), kDunmereTitle64);
    h.tick(1000);
    EXPECT_EQ(h.banner(), std::string(32, ' '));
}

TEST(EditorCoreView, DoubleClickResetsTheHeldKnobOrElseTheSize) {
    EditorCoreHarness h(kEditorProfileAudioUnit);
    EditorCoreProbe::knob(*h.core, 2)->set_rotary_control_value(60.0f);
    h.core->mouse_down(h.wx(466), kKnobY);
    h.core->mouse_up(2);
    EXPECT_EQ(EditorCoreProbe::knob(*h.core, 2)->get_rotary_control_value(), 0.0f);
    std::vector<HostCall> expected = {{"begin", 2, 0.0f}, {"begin", 2, 0.0f}, {"perform", 2, 0.0f}, {"end", 2, 0.0f}};
    for (const HostCall& c : ends()) expected.push_back(c);
    EXPECT_EQ(h.host.calls, expected);

    h.core->set_ui_size(1.0f);
    h.host.calls.clear();
    h.core->mouse_down(h.wx(20), 150);
    h.core->mouse_up(2);
    EXPECT_EQ(h.host.of("perform"), (std::vector<HostCall>{{"perform", 8, 0.0f}}));
    EXPECT_EQ(h.window.width, 868);
}

TEST(EditorCoreView, GripDragOfDPointsAddsDTimesOnePointTwoFiveOverTheWidth) {
    EditorCoreHarness h(kEditorProfileAudioUnit);
    h.core->mouse_down(860, 155);
    h.core->mouse_dragged(960, 155, 100.0f, 0.0f);
    EXPECT_FLOAT_EQ(h.core->ui_size(), 100.0f * 1.25f / 868.0f);
    h.core->mouse_dragged(960, 155, 0.5f, 0.5f); // under one point: nothing
    EXPECT_FLOAT_EQ(h.core->ui_size(), 100.0f * 1.25f / 868.0f);
    h.core->mouse_dragged(900, 155, -60.0f, 0.0f);
    EXPECT_LT(h.core->ui_size(), 100.0f * 1.25f / 868.0f);
}

TEST(EditorCoreView, HostChangesSkipAHeldKnobButMoveTheEffectSwitch) {
    EditorCoreHarness h(kEditorProfileMacVst3);
    h.core->mouse_down(h.wx(kMidFreqX), kKnobY);
    h.core->host_parameter(3, 1.0f);
    EXPECT_EQ(EditorCoreProbe::knob(*h.core, 3)->get_rotary_control_value(), 0.0f);
    h.core->host_parameter(6, 0.0f);
    EXPECT_EQ(EditorCoreProbe::bypass(*h.core)->get_pushbutton_latching_value(), 0.0f);
    h.core->host_parameter(7, 0.6f);
    EXPECT_EQ(EditorCoreProbe::knob(*h.core, 7)->get_rotary_control_value(), 99.0f);
}

TEST(EditorCoreView, PluginViewEffectPressIsAWholeGestureAndTheReleaseEndsAllAgain) {
    EditorCoreHarness h(kEditorProfileMacVst2);
    h.core->mouse_down(h.wx(kBypassX), kBypassY);
    h.core->mouse_up(1);
    std::vector<HostCall> expected = {{"begin", 6, 0.0f}, {"perform", 6, 0.0f}, {"end", 6, 0.0f}};
    for (const HostCall& c : ends()) expected.push_back(c);
    EXPECT_EQ(h.host.calls, expected);
}

TEST(EditorCoreView, AaxViewSendsPowerAsOnOrOffAndReleasesWhatItHolds) {
    EditorCoreHarness h(kEditorProfileMacAax);
    h.core->scroll_wheel(kPowerX, kPowerY, 1.0f);
    EXPECT_EQ(h.host.calls, (std::vector<HostCall>{{"begin", 7, 0.0f}, {"perform", 7, 1.0f}, {"end", 7, 0.0f}}));
    EXPECT_EQ(h.banner(), " Power On ");

    // A double click on a knob: its own whole edit to 0, and the release of
    // the press that still holds it.
    h.host.calls.clear();
    h.core->mouse_down(kMidFreqX, kKnobY);
    h.core->mouse_up(2);
    const std::vector<HostCall> expected = {{"offer", 3, 0.0f},   {"begin", 3, 0.0f}, {"begin", 3, 0.0f},
                                            {"perform", 3, 0.0f}, {"end", 3, 0.0f},   {"end", 3, 0.0f}};
    EXPECT_EQ(h.host.calls, expected);
}

} // namespace
