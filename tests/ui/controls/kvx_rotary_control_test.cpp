// Knob and stepped switch: frame choice, steps, drags with inertia and detent,
// redraw only on a new frame, and drawing clipped to the strip.
#include <gtest/gtest.h>

#include "control_fixtures.h"
#include "ui/kvx_rotary_control.h"

namespace {

// A knob at the origin with a 64 x 64 hit box, no images.
struct Knob {
    CRotaryControlObject k{test_engine()};
    explicit Knob(int nframes, int size = 86) {
        k.place({.size_x = size, .size_y = size, .focus_x = 64, .focus_y = 64, .nframes = nframes}, nullptr, nullptr,
                0.0f);
    }
};

TEST(RotaryControl, DrawsTheFrameOfItsValue) {
    struct Case {
        float value;
        int frames;
        int frame;
    };
    const Case cases[] = {
        {49.9f, 2, 0},  {50.0f, 2, 1}, {0.0f, 49, 0},  {99.0f, 49, 48}, {24.75f, 5, 1},
        {74.25f, 5, 3}, {99.0f, 5, 4}, {29.7f, 11, 3}, {99.0f, 11, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " on " << c.frames);
        auto strip = make_strip(4, 4, c.frames);
        owned_pixbuf panel(8, 8), target(8, 8);
        CRotaryControlObject k(test_engine());
        k.place({.pos_x = 4, .pos_y = 4, .size_x = 4, .size_y = 4, .nframes = c.frames}, strip->p, panel.p, c.value);
        k.draw_rotary_control(target.p);
        EXPECT_EQ(target.at(3, 3)[0], red_of_frame(c.frame));
    }
}

TEST(RotaryControl, ValuesAreClampedAndSwitchesReportTheirFrameValue) {
    Knob s(5);
    s.k.set_rotary_control_value(150.0f);
    EXPECT_FLOAT_EQ(s.k.get_rotary_control_value(), 99.0f);
    s.k.set_rotary_control_value(-3.0f);
    EXPECT_FLOAT_EQ(s.k.get_rotary_control_value(), 0.0f);

    s.k.set_rotary_control_value(30.0f);
    EXPECT_FLOAT_EQ(s.k.get_rotary_control_value(), 30.0f);
    s.k.set_control_is_switch(true);
    EXPECT_FLOAT_EQ(s.k.get_rotary_control_value(), 24.75f); // frame 1 of 5

    // A one-frame switch has no frame value to report: its value stands.
    Knob one(1);
    one.k.set_control_is_switch(true);
    one.k.set_rotary_control_value(42.0f);
    EXPECT_FLOAT_EQ(one.k.get_rotary_control_value(), 42.0f);
}

TEST(RotaryControl, StepMovesOneFrameAndSnaps) {
    struct Case {
        int frames;
        float value;
        int step;
        float after;
    };
    const Case cases[] = {
        {5, 0.0f, +1, 24.75f},  {5, 24.75f, +1, 49.5f}, {5, 99.0f, +1, 99.0f}, // top frame stays, snapped
        {5, 0.0f, -1, 0.0f},    {5, 30.0f, 0, 24.75f},  {49, 0.0f, +1, 99.0f / 48.0f},
        {49, 98.5f, +1, 99.0f}, {49, 50.0f, +2, 50.0f}, {49, 50.0f, -2, 50.0f}, // out of range: ignored
        {1, 40.0f, +1, 40.0f},  {0, 40.0f, -1, 40.0f}, // fewer than two frames: nothing to step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.value << " step " << c.step);
        Knob n(c.frames);
        n.k.set_rotary_control_value(c.value);
        n.k.step_control(c.step);
        EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), c.after);
    }
}

TEST(RotaryControl, InertiaTakesAQuarterOfTheExcessAndResetsOnReversal) {
    Knob n(49);
    n.k.set_rotary_control_value(50.0f);
    n.k.update_rotary_control_value(0, 8); // from rest: (8 - 0) x 0.25
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 52.0f);
    n.k.update_rotary_control_value(0, 0); // no movement keeps the velocity
    n.k.update_rotary_control_value(0, 2); // no larger than the last step: taken whole
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 54.0f);
    n.k.update_rotary_control_value(0, -4); // reversal: velocity 0, then (-4) x 0.25
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 53.0f);

    n.k.update_rotary_control_value(0, 8);
    ASSERT_FLOAT_EQ(n.k.get_rotary_control_value(), 55.0f);
    ASSERT_TRUE(n.k.test_rotary_control_clicked(0, 0)); // a hit stops the knob
    n.k.update_rotary_control_value(0, 2);
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 55.5f);
}

TEST(RotaryControl, CocoaHitLeavesTheDragToTheViewsResetInertia) {
    Knob n(49);
    n.k.set_control_style(&kvx_cocoa_control_style);
    n.k.set_rotary_control_value(50.0f);
    n.k.update_rotary_control_value(0, 8); // velocity 2
    ASSERT_TRUE(n.k.test_rotary_control_clicked(0, 0));
    n.k.update_rotary_control_value(0, 8); // the velocity carried on: (8 - 2) x 0.25 + 2
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 55.5f);
    n.k.reset_inertia();
    n.k.update_rotary_control_value(0, 8); // from rest again
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 57.5f);
}

TEST(RotaryControl, WithoutInertiaMovesByTheDeltaAndStopsAtTheLimits) {
    Knob n(5);
    n.k.enable_inertia(false);
    n.k.set_rotary_control_value(50.0f);
    n.k.update_rotary_control_value(30, 8); // the horizontal delta never counts
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 58.0f);
    n.k.update_rotary_control_value(0, 100);
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 99.0f);
    n.k.update_rotary_control_value(0, -500);
    EXPECT_FLOAT_EQ(n.k.get_rotary_control_value(), 0.0f);
}

TEST(RotaryControl, DetentFrameDampsTheDragVelocity) {
    auto drag_from_50 = [](float detent) {
        Knob n(49);
        n.k.set_detent_value(detent);
        n.k.set_rotary_control_value(40.0f);
        n.k.update_rotary_control_value(0, 8); // velocity 2
        n.k.update_rotary_control_value(0, 8); // velocity 3.5
        n.k.set_rotary_control_value(50.0f);
        EXPECT_EQ(n.k.get_detent_flag(), detent == 50.0f);
        n.k.update_rotary_control_value(0, 8);
        return n.k.get_rotary_control_value();
    };
    EXPECT_FLOAT_EQ(drag_from_50(0.0f), 50.0f + (8.0f - 3.5f) * 0.25f + 3.5f);      // no detent
    EXPECT_FLOAT_EQ(drag_from_50(50.0f), 50.0f + (8.0f - 0.035f) * 0.25f + 0.035f); // velocity x 0.01
}

TEST(RotaryControl, HitBoxIsInclusiveOnAllSides) {
    CRotaryControlObject k(test_engine());
    k.place({.pos_x = 270, .pos_y = 72, .focus_x = 64, .focus_y = 64, .offset_y = 18}, nullptr, nullptr, 0.0f);
    // left 238, top 58, right and bottom edges at 302 and 122
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {{238, 58, true},  {302, 122, true},  {270, 90, true}, {303, 90, false},
                          {237, 90, false}, {270, 123, false}, {270, 57, false}};
    for (const Case& c : cases) EXPECT_EQ(k.test_rotary_control_clicked(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// A frequency knob as the editor lays it out: 86 x 85 on an 85-wide strip.
struct FrequencyKnob : testing::Test {
    owned_pixbuf panel{828, 143};
    owned_pixbuf target{828, 161};
    std::unique_ptr<owned_pixbuf> strip = make_strip(85, 85, 5);
    CRotaryControlObject k{test_engine()};

    void SetUp() override {
        panel.fill(0, 60, 0);
        target.fill(0, 0, 0);
        k.place({.pos_x = 172, .pos_y = 72, .size_x = 86, .size_y = 85, .nframes = 5, .offset_y = 18}, strip->p,
                panel.p, 0.0f);
    }
};

TEST_F(FrequencyKnob, DrawingReadsOnlyTheStripAndLeavesTheLastColumnRestored) {
    int x, y, w, h;
    k.get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ(x, 129);
    EXPECT_EQ(y, 48);
    EXPECT_EQ(w, 86);
    EXPECT_EQ(h, 85);
    k.set_rotary_control_value(99.0f); // the last frame: its rows end the strip's memory
    EXPECT_TRUE(k.redraw_rotary_control(target.p));
    EXPECT_EQ(target.at(129, 48)[0], red_of_frame(4));
    EXPECT_EQ(target.at(213, 132)[0], red_of_frame(4));
    EXPECT_EQ(target.at(214, 100)[1], 60); // the 86th column keeps the panel
    EXPECT_EQ(target.at(214, 100)[0], 0);
}

TEST_F(FrequencyKnob, RedrawsOnlyWhenTheFrameChanges) {
    // The first redraw always draws, even at frame 0.
    EXPECT_TRUE(k.redraw_rotary_control(target.p));
    EXPECT_EQ(target.at(150, 80)[0], red_of_frame(0));
    target.at(150, 80)[0] = 200;
    EXPECT_FALSE(k.redraw_rotary_control(target.p));
    k.set_rotary_control_value(19.0f); // still frame 0
    EXPECT_FALSE(k.redraw_rotary_control(target.p));
    EXPECT_EQ(target.at(150, 80)[0], 200); // no pixel work
    k.set_rotary_control_value(20.0f);
    EXPECT_TRUE(k.redraw_rotary_control(target.p));
    EXPECT_EQ(target.at(150, 80)[0], red_of_frame(1));
}

} // namespace
