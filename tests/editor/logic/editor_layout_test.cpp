#include "editor/editor_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ExpectedRect {
    EditorControl control;
    int x, y, w, h;
};

// The rectangle a control covers in the panel buffer, as the controls place
// it: offset + centre - size / 2 - pad (integer halving).
TEST(EditorLayout, ControlsLandOnTheirPanelRectangles) {
    const ExpectedRect expected[] = {
        {kControlBypassSwitch, 86, 79, 25, 26}, {kControlLFFreq, 129, 48, 86, 85},
        {kControlMidFreq, 325, 48, 86, 85},     {kControlHFFreq, 521, 48, 86, 85},
        {kControlLFPeak, 227, 47, 86, 86},      {kControlMidDip, 423, 47, 86, 86},
        {kControlHFPeak, 619, 47, 86, 86},      {kControlLamp, 710, 45, 36, 36},
        {kControlPowerSwitch, 704, 99, 48, 48}, {kControlStatusButton, 36, 1, 32, 16},
        {kControlLeftButton, 760, 1, 32, 16},   {kControlRightButton, 794, 1, 32, 16},
        {kControlPowerButton, 794, 1, 32, 16},
    };
    for (const ExpectedRect& e : expected) {
        const EditorControlLayout& c = kEditorLayout[e.control];
        SCOPED_TRACE(e.control);
        EXPECT_EQ(c.offset_x() + c.pos_x - c.size_x() / 2 - c.pad_left, e.x);
        EXPECT_EQ(c.offset_y() + c.pos_y - c.size_y() / 2 - c.pad_top, e.y);
        EXPECT_EQ(c.size_x(), e.w);
        EXPECT_EQ(c.size_y(), e.h);
    }
    // The panel image fills the buffer below the top strip.
    const EditorControlLayout& panel = kEditorLayout[kControlFrontPanel];
    EXPECT_EQ(panel.offset_x() + panel.pos_x, 0);
    EXPECT_EQ(panel.offset_y() + panel.pos_y, 18);
    EXPECT_EQ(panel.size_x(), 828);
    EXPECT_EQ(panel.size_y(), 143);
}

TEST(EditorLayout, KnobsAreTestedInParameterOrderWithPowerLast) {
    const EditorControl controls[kDunmereKnobCount] = {kControlLFPeak,     kControlLFFreq, kControlMidDip,
                                                       kControlMidFreq,    kControlHFPeak, kControlHFFreq,
                                                       kControlPowerSwitch};
    for (int i = 0; i < kDunmereKnobCount; ++i) EXPECT_EQ(kDunmereParams[kDunmereKnobParams[i]].control, controls[i]);
    // Inertia is off on the two 5-position switches and the power switch only.
    EXPECT_FALSE(kEditorLayout[kControlLFFreq].inertia);
    EXPECT_FALSE(kEditorLayout[kControlHFFreq].inertia);
    EXPECT_FALSE(kEditorLayout[kControlPowerSwitch].inertia);
    EXPECT_TRUE(kEditorLayout[kControlMidFreq].inertia);
    EXPECT_TRUE(kEditorLayout[kControlLFPeak].inertia);
}

// The control a parameter row names is a knob (the effect switch a button),
// with a frame per position on a switch.
TEST(EditorLayout, ParameterRowsNameTheControlsThatEditThem) {
    for (int p = 0; p < kDunmereParamCount; ++p) {
        const DunmereParamInfo& row = kDunmereParams[p];
        SCOPED_TRACE(p);
        if (row.kind == kDunmereKindUISize) {
            EXPECT_EQ(row.control, kControlNone);
            continue;
        }
        ASSERT_GE(row.control, 0);
        ASSERT_LT(row.control, kEditorControlCount);
        EXPECT_EQ(kEditorLayout[row.control].kind, row.kind == kDunmereKindEffect ? kKindButton : kKindKnob);
        if (row.kind == kDunmereKindFrequency) {
            EXPECT_EQ(kEditorLayout[row.control].nframes(), row.positions);
        }
    }
}

TEST(EditorLayout, SwitchPositionTruncatesInSinglePrecision) {
    struct Case {
        int positions;
        float value;
        int position;
    } cases[] = {
        {11, 44.55f, 4}, {5, 74.25f, 3}, {5, 99.0f, 4}, {5, 0.0f, 0}, {11, 99.0f, 10}, {5, 100.0f, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(dunmere_control_switch_position(c.positions, c.value), c.position) << c.value;
    EXPECT_EQ(dunmere_control_switch_position(5, std::numeric_limits<float>::quiet_NaN()), -1);
    EXPECT_EQ(dunmere_control_switch_position(5, 1.0e30f), -1);
}

} // namespace
