// Banner: buffer size, scrolling limits, the frame round the visible window
// and its half-colour corners, hit box and restore.
#include <gtest/gtest.h>

#include "control_fixtures.h"
#include "ui/kvx_banner.h"

namespace {

// Each test gets a fresh fixture: a panel filled with blue 90, a black target, and a banner window
// at x 74..753 and y 1..18 (74 + 680 − 1, 1 + 18 − 1) that holds up to 64 characters.
struct Banner : testing::Test {
    KVX_font_engine font{test_engine()};
    CBannerObject banner{test_engine(), &font};
    owned_pixbuf panel{828, 161};
    owned_pixbuf target{828, 161};

    void SetUp() override {
        panel.fill(0, 0, 90);
        target.fill(0, 0, 0);
        banner.set_x_pos(74);
        banner.set_y_pos(1);
        banner.set_x_size(680);
        banner.set_y_size(18);
        banner.set_max_chars(64);
        banner.set_front_panel_pixbuf(panel.p);
    }
    // Scroll as far right as the text allows.
    int scroll_limit() {
        // The value stops at its upper bound, so after enough right steps get_value reads the
        // scroll limit.
        for (int i = 0; i < 2000; ++i) banner.update_right();
        return banner.get_value();
    }
};

// One blend at alpha 255 onto black, as the toolkit blends.
int on_black(int c) {
    // For example, 200 gives 51000 >> 8 = 199, and blending a second time gives 198; 90 gives 89.
    return (c * 255) >> 8;
}

TEST_F(Banner, TextWidthFollowsMaxCharsOrTheVisibleWidth) {
    const int widest = font.get_glyph_max_width();
    banner.init_banner(0);
    // The text is 64 widest glyphs wide when that is wider than the 680-pixel window, else the
    // window plus one glyph, and the limit is that width less 680. If the widest glyph were 12,
    // the limit would be 768 − 680 = 88.
    int expected = 64 * widest > 680 ? 64 * widest : 680 + widest;
    EXPECT_EQ(scroll_limit(), expected - 680);

    // This banner skips the fixture's setup, and with only 4 characters it takes the
    // window-plus-one-glyph branch.
    CBannerObject narrow(test_engine(), &font);
    narrow.set_x_size(680);
    narrow.set_max_chars(4);
    narrow.init_banner(0);
    for (int i = 0; i < 2000; ++i) narrow.update_right();
    EXPECT_EQ(narrow.get_value(), widest); // x size + the widest glyph
}

TEST_F(Banner, ScrollPositionStaysWithinTheText) {
    banner.init_banner(0);
    const int limit = scroll_limit();
    // Each position change moves the value the opposite way and clamps it to 0..limit: −5000 gives
    // the limit, +3 gives limit − 3, +5000 gives 0, and update_left at 0 stays at 0.
    banner.update_banner_position(-5000);
    EXPECT_EQ(banner.get_value(), limit);
    banner.update_banner_position(3);
    EXPECT_EQ(banner.get_value(), limit - 3);
    banner.update_banner_position(5000);
    EXPECT_EQ(banner.get_value(), 0);
    banner.update_left();
    EXPECT_EQ(banner.get_value(), 0);
}

TEST_F(Banner, FrameLinesBlendTheFrameColourAndCornersTakeHalfOfIt) {
    banner.set_frame_colour(200, 100, 60);
    banner.init_banner(0);
    // Empty text leaves only the frame drawn, which is why the inside point must stay black.
    banner.set_text("");
    banner.draw_banner(target.p);
    struct Case {
        int x, y;
        int r, g, b;
    };
    // Frame pixels carry two blends onto black, so 200 becomes 198. Corners use half the colour
    // (100, 50, 30), so 100 becomes 98. The right edge is column 753 and the bottom edge is row
    // 18.
    const Case cases[] = {
        {75, 1, on_black(on_black(200)), on_black(on_black(100)), on_black(on_black(60))},   // top line
        {74, 10, on_black(on_black(200)), on_black(on_black(100)), on_black(on_black(60))},  // left line
        {400, 18, on_black(on_black(200)), on_black(on_black(100)), on_black(on_black(60))}, // bottom line
        {74, 1, on_black(on_black(100)), on_black(on_black(50)), on_black(on_black(30))},    // corners
        {753, 1, on_black(on_black(100)), on_black(on_black(50)), on_black(on_black(30))},
        {74, 18, on_black(on_black(100)), on_black(on_black(50)), on_black(on_black(30))},
        {753, 18, on_black(on_black(100)), on_black(on_black(50)), on_black(on_black(30))},
        {753, 18 - 1, on_black(on_black(200)), on_black(on_black(100)), on_black(on_black(60))}, // right line
        {400, 10, 0, 0, 0},                                                                      // inside
    };
    for (const Case& c : cases) {
        const uint8_t* p = target.at(c.x, c.y);
        EXPECT_EQ(p[0], c.r) << c.x << "," << c.y;
        EXPECT_EQ(p[1], c.g) << c.x << "," << c.y;
        EXPECT_EQ(p[2], c.b) << c.x << "," << c.y;
    }
    EXPECT_EQ(target.at(754, 10)[0], 0); // nothing right of the window
}

TEST_F(Banner, TextIsDrawnInTheBannerColour) {
    banner.enable_frame(false);
    banner.init_banner(0);
    banner.set_colour(218, 120, 4);
    banner.set_text("VeltraneDSP");
    banner.draw_banner(target.p);
    int inked = 0;
    for (int y = 1; y < 19; ++y)
        for (int x = 74; x < 200; ++x) {
            const uint8_t* p = target.at(x, y);
            // Red above 60 marks ink, and blending keeps red ≥ green ≥ blue, as in 218, 120, 4.
            if (p[0] > 60) {
                ++inked;
                EXPECT_GE(p[0], p[1]);
                EXPECT_GE(p[1], p[2]);
            }
        }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(target.at(74, 1)[0], 0); // frame off: no frame pixels
}

TEST_F(Banner, HitBoxIsInclusiveAndUndrawRestoresThePanel) {
    banner.set_offset_y(2);
    int x, y, w, h;
    banner.get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ(x, 74);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(w, 680);
    EXPECT_EQ(h, 18);
    // The hit box is inclusive out to x + w and y + h (754, 21), one past the last drawn column
    // and row; 73 and 755 miss.
    EXPECT_TRUE(banner.test_banner_clicked(74, 3));
    EXPECT_TRUE(banner.test_banner_clicked(754, 21));
    EXPECT_FALSE(banner.test_banner_clicked(755, 10));
    EXPECT_FALSE(banner.test_banner_clicked(73, 10));

    banner.undraw_banner(target.p);
    // Undraw copies the panel's blue 90 over rows 3..20, with the offset applied; row 2 above it
    // keeps its black.
    EXPECT_EQ(target.at(74, 3)[2], 90);
    EXPECT_EQ(target.at(753, 20)[2], 90);
    EXPECT_EQ(target.at(74, 2)[2], 0);
}

TEST_F(Banner, CocoaUndrawBlendsThePanelsCornerBlock) {
    banner.set_control_style(&kvx_cocoa_control_style);
    panel.at(0, 0)[0] = 150; // the corner block's first pixel
    panel.at(74, 1)[0] = 30; // the block under the banner
    banner.undraw_banner(target.p);
    // The Cocoa style blends the pixel at (0,0) of the panel's corner block, not the pixel under
    // the banner. Red 150 gives 149, where the 30 at (74,1) would give 29.
    EXPECT_EQ(target.at(74, 1)[0], on_black(150));
    EXPECT_EQ(target.at(74, 1)[2], on_black(90));
    EXPECT_EQ(target.at(73, 1)[2], 0);
    EXPECT_EQ(target.at(74, 19)[2], 0);
}

TEST_F(Banner, TextBeforeSetUpDrawsNothing) {
    banner.set_text("early");
    banner.draw_banner(target.p);
    // Before init_banner runs, set_text followed by a draw leaves the target untouched.
    EXPECT_EQ(target.at(80, 8)[0], 0);
}

} // namespace
