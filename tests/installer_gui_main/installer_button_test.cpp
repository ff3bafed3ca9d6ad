// The installer's build of the wire-frame button: hidden and dirty flags.
#include <gtest/gtest.h>

#include "installer_control_fixtures.h"
#include "ui/kvx_wireframe_pushbutton.h"

TEST(InstallerButton, HiddenButtonLeavesThePixbufAloneUntilShown) {
    auto font = make_font_engine(false);
    CWireFramePushButton ok(nullptr, font.get());
    ok.set_x_pos(268);
    ok.set_y_pos(356);
    ok.set_x_size(64);
    ok.set_y_size(20);
    ok.set_background_colour(14, 14, 14);
    ok.set_frame_colour(127, 127, 127);
    ok.set_text_colour(255, 255, 255);
    ok.set_button_text("OK");
    EXPECT_FALSE(ok.get_button_hidden());
    EXPECT_FALSE(ok.get_control_dirty());

    ok.set_button_hidden(true);
    test_pixbuf p(600, 400, 9, 9, 9);
    const std::vector<uint8_t> before = p.bytes;
    ok.undraw_pushbutton(p.get());
    ok.draw_pushbutton(p.get());
    EXPECT_EQ(p.bytes, before);
    EXPECT_TRUE(ok.test_clicked(300, 366)); // the owner checks the flag itself

    // Shown and marked dirty: the owner's next update draws it.
    ok.set_button_hidden(false);
    ok.set_control_dirty(true);
    EXPECT_TRUE(ok.get_control_dirty());
    ok.undraw_pushbutton(p.get());
    ok.draw_pushbutton(p.get());
    EXPECT_EQ(p.at(300, 366)[0], 14);  // background fill
    EXPECT_EQ(p.at(268, 356)[0], 126); // frame corner
    EXPECT_NE(p.bytes, before);
}
