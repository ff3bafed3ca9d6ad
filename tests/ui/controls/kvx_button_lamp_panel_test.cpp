// Latching button, lamp and panel: values, toggling, rectangles with pads,
// inclusive hit boxes, background restore and frame blend.
#include <gtest/gtest.h>

#include "control_fixtures.h"
#include "ui/kvx_front_panel.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"

namespace {

// The effect in/out switch as the editor lays it out.
// clang-format off
constexpr kvx_strip_layout kBypassLayout = {
    .pos_x = 103, .pos_y = 79, .size_x = 25, .size_y = 26, .focus_x = 25, .focus_y = 26, .nframes = 2,
    .offset_y = 18, .pad_left = 5, .pad_right = 3, .pad_top = 5, .pad_bottom = 2};
// clang-format on

CPushButtonLatchingObject* bypass_switch() {
    // The caller owns the returned switch. It is placed with no strip or panel at value 0, so only
    // values and geometry can be checked.
    auto* b = new CPushButtonLatchingObject(test_engine());
    b->place(kBypassLayout, nullptr, nullptr, 0.0f);
    return b;
}

TEST(PushButtonLatching, ValueClampsAndTogglesOnItsTwoFrameState) {
    std::unique_ptr<CPushButtonLatchingObject> b(bypass_switch());
    struct Case {
        float set;
        float after_toggle;
    };
    // 49.9 shows frame 0 and toggles on; 50 shows frame 1 and toggles off.
    const Case cases[] = {{0.0f, 99.0f}, {49.9f, 99.0f}, {50.0f, 0.0f}, {99.0f, 0.0f}, {500.0f, 0.0f}, {-1.0f, 99.0f}};
    // Each value is clamped to 0..99 before toggling; then values under 50 toggle to 99 and the
    // rest to 0. So 500 clamps to 99 and toggles to 0, and −1 clamps to 0 and toggles to 99.
    for (const Case& c : cases) {
        b->set_pushbutton_latching_value(c.set);
        EXPECT_GE(b->get_pushbutton_latching_value(), 0.0f);
        EXPECT_LE(b->get_pushbutton_latching_value(), 99.0f);
        b->update_pushbutton_latching_value();
        EXPECT_FLOAT_EQ(b->get_pushbutton_latching_value(), c.after_toggle) << c.set;
    }
}

TEST(PushButtonLatching, RectangleAndHitBoxHonourThePads) {
    std::unique_ptr<CPushButtonLatchingObject> b(bypass_switch());
    int x, y, w, h;
    b->get_invalid_area(&x, &y, &w, &h);
    // x 86 is pos_x 103 less half the width (12) less pad_left 5; y stays at pos_y 79.
    EXPECT_EQ(x, 86);
    EXPECT_EQ(y, 79);
    EXPECT_EQ(w, 25);
    EXPECT_EQ(h, 26); // 25 / 2 truncates to 12
    EXPECT_EQ(b->get_pushbutton_latching_update_x(), 86);
    // The update point is the rectangle moved up by offset_y: 79 − 18 = 61.
    EXPECT_EQ(b->get_pushbutton_latching_update_y(), 61);
    struct Case {
        int x, y;
        bool hit;
    };
    // Hits run inclusively from 86,79 to 86 + 25, 79 + 26 = 111,105.
    const Case cases[] = {{86, 79, true}, {111, 105, true}, {112, 105, false}, {111, 106, false}, {85, 90, false}};
    for (const Case& c : cases) EXPECT_EQ(b->test_pushbutton_latching_clicked(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(PushButtonLatching, RedrawRestoresThePanelThenBlendsTheFrame) {
    std::unique_ptr<CPushButtonLatchingObject> b(bypass_switch());
    // The target is 18 rows taller than the panel (offset_y), so target row 79 is restored from
    // panel row 61.
    owned_pixbuf panel(828, 143), target(828, 161);
    panel.fill(0, 80, 0);
    target.fill(0, 0, 0);
    panel.at(86, 61)[2] = 7; // the panel pixel under the rectangle's corner
    auto strip = make_strip(25, 26, 2);
    strip->at(0, 26)[3] = 0; // frame 1 leaves its corner transparent
    // Value 99 selects frame 1. Its red 14 blends to (14 × 255) >> 8 = 13, and its transparent
    // corner lets the restored panel show.
    b->place(kBypassLayout, strip->p, panel.p, 99.0f);
    b->redraw_pushbutton_latching(target.p);
    EXPECT_EQ(target.at(86, 79)[2], 7); // restored from the panel at the rectangle less the offset
    EXPECT_EQ(target.at(86, 79)[1], 80);
    EXPECT_EQ(target.at(87, 80)[0], red_of_frame(1));
    EXPECT_EQ(target.at(85, 79)[1], 0); // nothing outside the rectangle
    // Drawing covers columns 86..110 only, even though the hit box reaches 111.
    EXPECT_EQ(target.at(111, 79)[1], 0);
}

TEST(PushButtonLatching, CocoaStyleRestoresThePanelByBlending) {
    std::unique_ptr<CPushButtonLatchingObject> b(bypass_switch());
    b->set_control_style(&kvx_cocoa_control_style);
    owned_pixbuf panel(828, 143), target(828, 161);
    panel.fill(0, 200, 0, 255);
    target.fill(0, 0, 0);
    auto strip = make_strip(25, 26, 2);
    strip->at(0, 26)[3] = 0;
    b->place(kBypassLayout, strip->p, panel.p, 99.0f);
    b->redraw_pushbutton_latching(target.p);
    // The Cocoa style restores by blending rather than copying: green 200 gives (200 × 255) >> 8 =
    // 199.
    EXPECT_EQ(target.at(86, 79)[1], 199); // blended onto black: one short of the panel
    EXPECT_EQ(target.at(87, 80)[0], red_of_frame(1));
}

TEST(Lamp, ShowsDarkAndLitFrames) {
    CLampObject lamp(test_engine());
    owned_pixbuf panel(828, 143), target(828, 161);
    auto strip = make_strip(36, 36, 2);
    lamp.place({.pos_x = 728,
                .pos_y = 45,
                .size_x = 36,
                .size_y = 36,
                .focus_x = 36,
                .focus_y = 36,
                .nframes = 2,
                .offset_y = 18},
               strip->p, panel.p, 0.0f);

    int x, y, w, h;
    lamp.get_invalid_area(&x, &y, &w, &h);
    // x 710 is 728 less half of 36; the lamp has no pads.
    EXPECT_EQ(x, 710);
    EXPECT_EQ(y, 45);
    // Value 0 shows the dark frame 0, and 99 shows the lit frame 1.
    lamp.redraw_lamp(target.p);
    EXPECT_EQ(target.at(728, 63)[0], red_of_frame(0));
    lamp.set_lamp_value(99.0f);
    lamp.redraw_lamp(target.p);
    EXPECT_EQ(target.at(728, 63)[0], red_of_frame(1));
}

TEST(FrontPanel, CopiesThePanelImageAtItsOffset) {
    CFrontPanelObject front(test_engine());
    owned_pixbuf panel(828, 143), target(828, 161);
    panel.fill(10, 20, 30, 40);
    front.set_front_panel_pixbuf(panel.p);
    front.set_front_panel_width(828);
    front.set_front_panel_height(143);
    // Offset 18 puts panel row 0 at target row 18, so target rows 0..17 lie outside the copy.
    front.set_front_panel_offset_y(18);
    front.draw_front_panel(target.p);
    EXPECT_EQ(target.at(0, 17)[0], 0); // the top strip stays
    // Target pixel 827,160 is panel pixel 827,142 moved down by the offset.
    const uint8_t* p = target.at(827, 160);
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 30);
    EXPECT_EQ(p[3], 40); // a plain copy
}

} // namespace
