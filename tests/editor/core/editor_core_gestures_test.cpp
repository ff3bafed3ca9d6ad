// Presses, drags, releases, the wheel and double clicks of the panel-family
// editors, as the host sees them.
#include "tests/editor/core/editor_core_fixture.h"

#include <cmath>

using namespace editor_core_test;

namespace {

// Position 1 of the 11-position switch as the control holds it, sent as a fraction.
const float kMidStep1 = 1.0f / 10.0f * 99.0f / 99.0f;

struct EndOrderCase {
    const EditorProfile* profile;
    std::vector<int> ends;
};

// A knob drag: begin at the press, the value at each motion, and at the
// release the end of every parameter in the build's order.
TEST(EditorCoreGestures, KnobDragSendsBeginValuesAndTheBuildsEndOrder) {
    const EndOrderCase cases[] = {
        {&kEditorProfileLinuxVst2, {0, 1, 2, 3, 4, 5, 6, 7}},
        {&kEditorProfileWindowsVst2, {0, 1, 2, 3, 4, 5, 7, 6}},
        {&kEditorProfileWindowsVst3, {0, 1, 3, 2, 5, 4, 7, 6}},
    };
    for (const EndOrderCase& c : cases) {
        SCOPED_TRACE(c.profile->name);
        EditorCoreHarness h(*c.profile);
        h.press(kLFPeakX, kKnobY, c.profile->left_button);
        h.core->motion_notify_handler(h.wx(kLFPeakX), kKnobY - 20); // 20 up: 5 with inertia 0.25
        h.core->button_release_handler(0, 0, c.profile->left_button);
        std::vector<HostCall> expected = {{"begin", 0, 0.0f}, {"perform", 0, 5.0f / 99.0f}};
        for (int p : c.ends) expected.push_back({"end", p, 0.0f});
        EXPECT_EQ(h.host.calls, expected);
        EXPECT_EQ(h.banner(), " Low Peak  0.5");
    }
}

// The gain knobs and the mid frequency switch drag with inertia in every
// panel-family editor (a first step of 20 moves a quarter of it, 5 of 99);
// the LF frequency switch drags without.
TEST(EditorCoreGestures, TheMidFrequencySwitchDragsWithInertiaTheLFSwitchWithout) {
    constexpr int kLFFreqX = 172;
    const struct {
        int x, parameter;
        float moved;
    } knobs[] = {{kLFPeakX, 0, 5.0f}, {kMidFreqX, 3, 5.0f}, {kLFFreqX, 1, 20.0f}};
    for (const EditorProfile* p : {&kEditorProfileLinuxVst2, &kEditorProfileWindowsVst2, &kEditorProfileWindowsVst3,
                                   &kEditorProfileWindowsAax}) {
        for (const auto& k : knobs) {
            SCOPED_TRACE(std::string(p->name) + ", parameter " + std::to_string(k.parameter));
            EditorCoreHarness h(*p);
            h.press(k.x, kKnobY, p->left_button);
            h.core->motion_notify_handler(h.wx(k.x), kKnobY - 20);
            EXPECT_EQ(h.host.of("perform"), (std::vector<HostCall>{{"perform", k.parameter, k.moved / 99.0f}}));
        }
    }
}

TEST(EditorCoreGestures, WheelStepsTheMidFrequencySwitchByOnePosition) {
    for (const EditorProfile* p : {&kEditorProfileLinuxVst2, &kEditorProfileWindowsVst2, &kEditorProfileWindowsVst3}) {
        SCOPED_TRACE(p->name);
        EditorCoreHarness h(*p);
        h.press(kMidFreqX, kKnobY, p->wheel_up_button);
        const std::vector<HostCall> expected = {{"begin", 3, 0.0f}, {"perform", 3, kMidStep1}, {"end", 3, 0.0f}};
        EXPECT_EQ(h.host.calls, expected);
        EXPECT_EQ(h.banner(), " Mid Frequency  300 Cycles");
    }
}

TEST(EditorCoreGestures, BypassClickTogglesTheEffectAndShowsIt) {
    EditorCoreHarness h(kEditorProfileLinuxVst2);
    h.press(kBypassX, kBypassY, 1);
    const std::vector<HostCall> expected = {{"begin", 6, 0.0f}, {"perform", 6, 0.0f}};
    EXPECT_EQ(h.host.calls, expected);
    EXPECT_EQ(h.banner(), "Effect Out");
    EXPECT_EQ(h.core->mirror(6), 0.0f);
}

struct PanelRect {
    int x, y, w, h;
    bool operator==(const PanelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

std::ostream& operator<<(std::ostream& os, const PanelRect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

template <class Control> PanelRect area_of(const Control* c) {
    PanelRect r;
    c->get_invalid_area(&r.x, &r.y, &r.w, &r.h);
    return r;
}

// The buttons and the lamp are laid out whole from their layout rows: each
// lands on its panel rectangle (pads and offset included), and the bypass
// switch's hit box reaches exactly its inclusive far corner.
TEST(EditorCoreGestures, LatchingControlsLandOnTheirRectanglesAndHitBoxes) {
    EditorCoreHarness h(kEditorProfileLinuxVst2);
    EditorCore& c = *h.core;
    EXPECT_EQ(area_of(EditorCoreProbe::bypass(c)), (PanelRect{86, 79, 25, 26}));
    EXPECT_EQ(area_of(EditorCoreProbe::lamp(c)), (PanelRect{710, 45, 36, 36}));
    EXPECT_EQ(area_of(EditorCoreProbe::status(c)), (PanelRect{36, 1, 32, 16}));
    EXPECT_EQ(area_of(EditorCoreProbe::left(c)), (PanelRect{760, 1, 32, 16}));
    EXPECT_EQ(area_of(EditorCoreProbe::right(c)), (PanelRect{794, 1, 32, 16}));

    h.press(112, 105, 1); // one past the corner
    h.core->button_release_handler(0, 0, 1);
    EXPECT_EQ(h.core->mirror(kDunmereParamEffect), 1.0f);
    h.press(111, 105, 1);
    EXPECT_EQ(h.core->mirror(kDunmereParamEffect), 0.0f);
}

// The banner takes rows 1-18 of the panel buffer (the top strip's from its
// second row, and the panel image's first), at each editor's own x and width.
TEST(EditorCoreGestures, BannerLandsOnEachEditorsRectangle) {
    struct Case {
        const EditorProfile* profile;
        PanelRect area;
    } const cases[] = {
        {&kEditorProfileLinuxVst2, {74, 1, 680, 18}},   {&kEditorProfileWindowsVst2, {74, 1, 680, 18}},
        {&kEditorProfileWindowsVst3, {74, 1, 680, 18}}, {&kEditorProfileWindowsAax, {74, 1, 680, 18}},
        {&kEditorProfileAudioUnit, {78, 1, 704, 18}},   {&kEditorProfileMacVst2, {72, 1, 680, 18}},
        {&kEditorProfileMacVst3, {74, 1, 680, 18}},     {&kEditorProfileMacAax, {72, 1, 680, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile->name);
        EditorCoreHarness h(*c.profile);
        EXPECT_EQ(area_of(EditorCoreProbe::banner(*h.core)), c.area);
    }
}

TEST(EditorCoreGestures, DoubleClicksResetAKnobOrPowerOrTheSize) {
    EditorCoreHarness h(kEditorProfileLinuxVst2);
    EditorCoreProbe::knob(*h.core, 0)->set_rotary_control_value(50.0f);
    h.core->double_click_handler(h.wx(kLFPeakX), kKnobY, 1);
    std::vector<HostCall> expected = {{"begin", 0, 0.0f}, {"perform", 0, 0.0f}, {"end", 0, 0.0f}};
    EXPECT_EQ(h.host.calls, expected);

    h.host.calls.clear();
    h.core->double_click_handler(h.wx(kPowerX), kPowerY, 1);
    expected = {{"begin", 7, 0.0f}, {"perform", 7, 1.0f}, {"end", 7, 0.0f}};
    EXPECT_EQ(h.host.calls, expected);

    // Empty panel: UI size 0, and the host hears of the size.
    h.core->set_ui_size(1.0f);
    h.host.calls.clear();
    h.core->double_click_handler(h.wx(20), 150, 1);
    expected = {{"perform", 8, 0.0f}, {"size", 868, 161.0f}};
    EXPECT_EQ(h.host.calls, expected);
    EXPECT_EQ(h.window.width, 868);
}

TEST(EditorCoreGestures, Vst3DoubleClickBesideTheKnobsChangesNothing) {
    EditorCoreHarness h(kEditorProfileWindowsVst3);
    h.core->double_click_handler(h.wx(20), 150, 0);
    h.core->button_release_handler(0, 0, 0);
    EXPECT_TRUE(h.host.of("perform").empty());
    EXPECT_TRUE(h.host.of("size").empty());
}

// The AAX editor offers every press to the host first, with its modifier
// flags; a press the host takes changes nothing.
TEST(EditorCoreGestures, AaxPressesAreOfferedToTheHostFirst) {
    EditorCoreHarness h(kEditorProfileWindowsAax);
    h.host.host_takes_presses = true;
    h.press(kLFPeakX, kKnobY, 0);
    h.core->motion_notify_handler(h.wx(kLFPeakX), kKnobY - 40);
    h.core->button_release_handler(0, 0, 0);
    EXPECT_EQ(h.host.calls, (std::vector<HostCall>{{"offer", 0, 0.0f}}));

    // The right button only asks, with flag 16, and never edits.
    h.host.host_takes_presses = false;
    h.host.calls.clear();
    h.core->button_press_handler(kLFPeakX, kKnobY, 1, 4u);
    h.core->button_release_handler(0, 0, 1);
    EXPECT_EQ(h.host.calls, (std::vector<HostCall>{{"offer", 0, 20.0f}}));

    // A left press the host leaves to the editor: touch, and release at the end.
    h.host.calls.clear();
    h.press(kLFPeakX, kKnobY, 0);
    h.core->button_release_handler(0, 0, 0);
    const std::vector<HostCall> expected = {{"offer", 0, 0.0f}, {"begin", 0, 0.0f}, {"end", 0, 0.0f}};
    EXPECT_EQ(h.host.calls, expected);
    EXPECT_EQ(h.banner(), " LF Peak  0.0");
}

TEST(EditorCoreGestures, AaxWheelSendsOneWholeEditAndOffersThePress) {
    EditorCoreHarness h(kEditorProfileWindowsAax);
    h.press(kMidFreqX, kKnobY, 2);
    h.core->button_release_handler(h.wx(kMidFreqX), kKnobY, 2);
    const std::vector<HostCall> expected = {
        {"begin", 3, 0.0f}, {"perform", 3, kMidStep1}, {"end", 3, 0.0f}, {"offer", 3, 0.0f}};
    EXPECT_EQ(h.host.calls, expected);
}

TEST(EditorCoreGestures, AaxPowerIsSentAsOnOrOffAndADoubleClickSwitchesItOff) {
    EditorCoreHarness h(kEditorProfileWindowsAax);
    EditorCoreProbe::knob(*h.core, 7)->set_rotary_control_value(99.0f);
    h.core->double_click_handler(kPowerX, kPowerY, 0);
    const std::vector<HostCall> expected = {{"begin", 7, 0.0f}, {"perform", 7, 0.0f}, {"end", 7, 0.0f}};
    EXPECT_EQ(h.host.calls, expected);
    EXPECT_EQ(h.banner(), " Power  Off");
}

TEST(EditorCoreGestures, GripDragGrowsTheWindowEverySecondMotion) {
    EditorCoreHarness h(kEditorProfileLinuxVst2);
    h.core->button_press_handler(860, 155, 1);
    h.core->motion_notify_handler(870, 165); // 10 right, 10 down
    EXPECT_EQ(h.window.resizes, 0);
    h.core->motion_notify_handler(880, 175);
    ASSERT_EQ(h.window.resizes, 1);
    const float expected = (std::sqrt(200.0f) * 2.0f + 868.0f) / 868.0f * 1.0f - 1.0f;
    EXPECT_FLOAT_EQ(h.core->ui_size(), expected);
    EXPECT_EQ(h.host.of("perform").back().parameter, 8);
    EXPECT_GT(h.window.width, 868);
    h.core->button_release_handler(880, 175, 1);
    EXPECT_EQ(h.window.resizes, 2); // the release applies the size once more
}

} // namespace
