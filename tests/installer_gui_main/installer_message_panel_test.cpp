// The message panel: centred and left-aligned lines, hidden modes, the dimmed
// window image and the background placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "installer_gui_main/installer_message_panel.h"
#include "installer_control_fixtures.h"

namespace {

// Each test gets a fresh 600 x 400 panel drawn with the bytewise font engine; tests that need
// another size set it again after SetUp.
class MessagePanelTest : public ::testing::Test {
protected:
    // Declared before panel so it exists when panel is constructed: members initialise in
    // declaration order, and panel takes font.get().
    std::unique_ptr<KVX_font_engine> font = make_font_engine(false);
    CMessagePanel panel{nullptr, font.get()};
    void SetUp() override {
        panel.set_x_size(600);
        panel.set_y_size(400);
    }
    int width(const char* text) { return font->get_string_length_in_pxls(text); }
};

TEST_F(MessagePanelTest, CentredLinesAndLeftAlignedLinesAtTheWidestStart) {
    const char* title = "To authenticate the installation";
    const char* narrow = "Another run";
    const char* wide = "Another instance of the installer is";
    // Mode 0 centres a line and mode 1 left-aligns it.
    panel.set_line_text(title, 0, 0);
    panel.set_line_text(narrow, 3, 1);
    panel.set_line_text(wide, 4, 1);
    // Mode 2 hides the line: it has no counterpart in the expected picture below.
    panel.set_line_text("never shown", 6, 2);
    // Starting grey rather than black shows that the panel paints its whole area black before
    // drawing the text.
    test_pixbuf drawn(600, 400, 40, 40, 40);
    panel.draw_message_panel(drawn.get());

    // The same picture by hand: black, then each line on baseline 24 + 16 i.
    test_pixbuf expected(600, 400, 0, 0, 0);
    // Left-aligned lines share one start that centres the widest of them; with widths of 80 and
    // 260 px, margin = (600 - 260) / 2 = 170.
    const int margin = (600 - std::max(width(narrow), width(wide))) / 2;
    font->draw_string_to_pixbuf(expected.get(), title, (600 - width(title)) / 2, 24, 255, 255, 255, 63);
    font->draw_string_to_pixbuf(expected.get(), narrow, margin, 24 + 48, 255, 255, 255, 63);
    font->draw_string_to_pixbuf(expected.get(), wide, margin, 24 + 64, 255, 255, 255, 63);
    EXPECT_EQ(drawn.bytes, expected.bytes);

    // Both left-aligned lines start in the same column.
    auto first_lit_column = [&](int top, int bottom) {
        // Scans columns left to right and returns the first one with any non-black pixel in rows
        // [top, bottom), or -1 if there is none.
        for (int x = 0; x < 600; ++x)
            for (int y = top; y < bottom; ++y)
                if (!drawn.black(x, y)) return x;
        return -1;
    };
    EXPECT_EQ(first_lit_column(60, 76), first_lit_column(76, 92));
}

TEST_F(MessagePanelTest, LineTextsModesAndLimits) {
    panel.set_line_text("left", 5, 1);
    // The two-argument form changes only the text; the mode set above stays 1.
    panel.set_line_text("kept mode", 5);
    EXPECT_STREQ(panel.get_line_text(5), "kept mode");
    EXPECT_EQ(panel.get_line_mode(5), 1);

    const std::string long_line(100, 'w');
    panel.set_line_text(long_line.c_str(), 11, 0);
    // A 100-byte line keeps only its first 62 bytes.
    EXPECT_EQ(std::string(panel.get_line_text(11)), std::string(62, 'w'));
    panel.set_line_text(nullptr, 11, 0);
    EXPECT_STREQ(panel.get_line_text(11), "");

    panel.set_line_text("out of range", 12, 1); // ignored
    // Line indices run from 0 to 11, so both 12 and -1 fall outside.
    panel.set_line_text("out of range", -1, 1);
    panel.clear_all_lines();
    // clear_all_lines resets both the text and the mode of all 12 lines.
    for (int i = 0; i < 12; ++i) {
        EXPECT_STREQ(panel.get_line_text(i), "");
        EXPECT_EQ(panel.get_line_mode(i), 0);
    }
}

TEST_F(MessagePanelTest, DimDarkensTheWholeWindowImageAndTextStaysWhite) {
    // Panel 300 x 200 inside a 400 x 300 window image, background 100 x 50.
    test_pixbuf window(400, 300, 255, 255, 255, 77);
    test_pixbuf background(100, 50, 200, 100, 50, 255);
    panel.set_x_size(300);
    panel.set_y_size(200);
    panel.set_background_pixbuf(background.get());
    panel.set_line_text("Installing...", 2, 0);
    // Dimming halves each colour channel of the whole window image, inside and outside the panel,
    // but leaves alpha as it was.
    panel.set_panel_dim(true);
    panel.draw_message_panel(window.get());

    const uint8_t* outside = window.at(350, 250);
    EXPECT_EQ(outside[0], 127);
    EXPECT_EQ(outside[3], 77); // alpha kept
    // The background image sits at the top, centred: x from (300 - 100) >> 1 = 100.
    const uint8_t* image = window.at(100, 0);
    EXPECT_EQ(image[0], 99); // 200 blended at alpha 255, then halved
    EXPECT_EQ(image[1], 49);
    // Column 99 lies just left of the image and row 150 below it, still inside the panel, so both
    // stay black.
    EXPECT_TRUE(window.black(99, 0));
    EXPECT_TRUE(window.black(100, 150));

    int brightest = 0;
    for (int y = 50; y < 60; ++y)
        for (int x = 0; x < 300; ++x) brightest = std::max<int>(brightest, window.at(x, y)[0]);
    EXPECT_GE(brightest, 250);
}

} // namespace
