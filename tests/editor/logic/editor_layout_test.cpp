#include "editor/editor_layout.h"

#include <gtest/gtest.h>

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

TEST(EditorLayout, KnobsAreInParameterOrderWithPowerLast) {
    const EditorControl controls[kDunmereKnobCount] = {kControlLFPeak,     kControlLFFreq, kControlMidDip,
                                                       kControlMidFreq,    kControlHFPeak, kControlHFFreq,
                                                       kControlPowerSwitch};
    for (int i = 0; i < kDunmereKnobCount; ++i) EXPECT_EQ(kDunmereParams[kDunmereKnobParams[i]].control, controls[i]);
    // Inertia is on for the gain knobs and off on the two 5-position switches
    // and the power switch (the mid frequency switch's is each editor's).
    EXPECT_FALSE(kEditorLayout[kControlLFFreq].inertia);
    EXPECT_FALSE(kEditorLayout[kControlHFFreq].inertia);
    EXPECT_FALSE(kEditorLayout[kControlPowerSwitch].inertia);
    EXPECT_TRUE(kEditorLayout[kControlLFPeak].inertia);
    EXPECT_TRUE(kEditorLayout[kControlMidDip].inertia);
    EXPECT_TRUE(kEditorLayout[kControlHFPeak].inertia);
}

} // namespace
