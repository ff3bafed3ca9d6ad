// The progress bar: graded fill rows, the fill's extent, the bouncing busy
// sweep, the label and the hidden state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "installer_gui_main/installer_progress_bar.h"
#include "installer_control_fixtures.h"

namespace {

// Each test gets a 550 x 16 bar at (25, 10) in colour 200, 100, 0, using the bytewise font engine.
class ProgressBarTest : public ::testing::Test {
protected:
    // Declared before bar, which is constructed with font.get().
    std::unique_ptr<KVX_font_engine> font = make_font_engine(false);
    CProgressBar bar{nullptr, font.get()};
    void SetUp() override {
        bar.set_progress_bar_pos_x(25);
        bar.set_progress_bar_pos_y(10);
        bar.set_progress_bar_size_x(550);
        bar.set_progress_bar_size_y(16);
        bar.set_bar_colour(200, 100, 0);
    }
};

TEST_F(ProgressBarTest, FillRowsAreBrightestInTheMiddle) {
    bar.set_progress_bar_value(0.5f);
    test_pixbuf p(600, 40);
    bar.draw_progress_bar(p.get());
    // Rows 3-13 of the bar by alpha; the red channel is 200 blended from black.
    const int alphas[16] = {0, 0, 0, 131, 143, 155, 167, 179, 191, 179, 167, 155, 143, 131, 0, 0};
    const int x = 25 + 100;
    for (int row = 1; row < 16; ++row) {
        SCOPED_TRACE(row);
        // Multiplication binds tighter than the shift, so this is (200 x alpha) >> 8.
        EXPECT_EQ(p.at(x, 10 + row)[0], 200 * alphas[row] >> 8);
    }
    // The fill runs from pos_x + 2 to pos_x + 2 + (int)(546 x 0.5) inclusive.
    EXPECT_TRUE(p.black(25 + 1, 18));
    EXPECT_FALSE(p.black(25 + 2, 18));
    // 546 = 550 - 4 and 546 x 0.5 = 273, so the last lit column is 25 + 2 + 273 = 300.
    EXPECT_FALSE(p.black(25 + 2 + 273, 18));
    EXPECT_TRUE(p.black(25 + 2 + 274, 18));
}

TEST_F(ProgressBarTest, FillExtentByValue) {
    const struct {
        float value;
        int last_x;
    } cases[] = {{0.0f, 25 + 2}, {1.0f, 25 + 550 - 2}, {std::nanf(""), 25 + 2}, {-3.0f, 25 + 2}, {7.0f, 25 + 548}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        bar.set_progress_bar_value(c.value);
        test_pixbuf p(600, 40);
        bar.draw_progress_bar(p.get());
        EXPECT_FALSE(p.black(c.last_x, 18));
        EXPECT_TRUE(p.black(c.last_x + 1, 18));
    }
}

TEST_F(ProgressBarTest, SweepBouncesInsideTheMiddleHalf) {
    // Before any draw the sweep rests at 267.
    EXPECT_EQ(bar.get_sweep_position(), 267);
    bar.set_progress_bar_mode(1);
    test_pixbuf p(600, 40);
    std::vector<int> positions;
    // 400 draws are enough for at least one turn at each end.
    for (int i = 0; i < 400; ++i) {
        bar.draw_progress_bar(p.get());
        positions.push_back(bar.get_sweep_position());
    }
    // The first draw moves the sweep 4 columns to the right.
    EXPECT_EQ(positions[0], 271);
    // Right to 396, then left to 137, then right again.
    size_t right_turn = 0;
    while (positions[right_turn] != 396) ++right_turn;
    // Near an end the step is cut short at the limit (395 to 396, 140 to 137), and then the sweep
    // reverses by 4.
    EXPECT_EQ(positions[right_turn - 1], 395);
    EXPECT_EQ(positions[right_turn + 1], 392);
    size_t left_turn = right_turn;
    while (positions[left_turn] != 137) ++left_turn;
    EXPECT_EQ(positions[left_turn - 1], 140);
    EXPECT_EQ(positions[left_turn + 1], 141);
    for (int pos : positions) {
        EXPECT_GE(pos, 137);
        EXPECT_LE(pos, 396);
    }
}

TEST_F(ProgressBarTest, SweepBrightEdgeLeads) {
    bar.set_progress_bar_mode(1);
    test_pixbuf right(600, 40);
    // The sweep spans columns 0-15 of its position. Moving right, column 0 stays black and the
    // leading column 15 gets alpha 239, giving 200 x 239 >> 8 = 186.
    bar.draw_progress_bar(right.get()); // drawn at 267, moving right
    EXPECT_EQ(right.at(25 + 267 + 15, 18)[0], 200 * 239 >> 8);
    EXPECT_TRUE(right.black(25 + 267, 18));
    EXPECT_TRUE(right.black(25 + 267 + 16, 18));
    EXPECT_TRUE(right.black(25 + 267 + 8, 10 + 2)); // rows 3 to size_y - 3
    EXPECT_FALSE(right.black(25 + 267 + 8, 10 + 3));
    EXPECT_FALSE(right.black(25 + 267 + 8, 10 + 13));
    EXPECT_TRUE(right.black(25 + 267 + 8, 10 + 14));

    while (bar.get_sweep_step() > 0) bar.draw_progress_bar(right.get());
    // The step is no longer positive, so the next draw moves the sweep left.
    const int at = bar.get_sweep_position();
    test_pixbuf left(600, 40);
    bar.draw_progress_bar(left.get()); // moving left
    // Moving left, column 0 leads at full alpha (200 x 255 >> 8 = 199), and column 15 gets 255 -
    // 239 = 16, which gives 12.
    EXPECT_EQ(left.at(25 + at, 18)[0], 200 * 255 >> 8);
    EXPECT_EQ(left.at(25 + at + 15, 18)[0], 200 * (255 - 239) >> 8);
}

TEST_F(ProgressBarTest, LabelCentredAndLimited) {
    bar.set_label_text("Unpacking Files");
    test_pixbuf drawn(600, 40);
    bar.set_progress_bar_value(0.0f);
    bar.draw_progress_bar(drawn.get());

    // The expected picture is a bar without a label, plus the label drawn by hand. It is centred
    // with a 3-pixel offset, sits on baseline 23 and is clipped to rows 10-26 and columns 25-575.
    test_pixbuf expected(600, 40);
    CProgressBar plain(nullptr, font.get());
    plain.set_progress_bar_pos_x(25);
    plain.set_progress_bar_pos_y(10);
    plain.set_progress_bar_size_x(550);
    plain.set_progress_bar_size_y(16);
    plain.set_bar_colour(200, 100, 0);
    plain.draw_progress_bar(expected.get());
    const int x = 25 + (550 - font->get_string_length_in_pxls("Unpacking Files")) / 2 + 3;
    font->draw_clipped_string_to_pixbufL(expected.get(), "Unpacking Files", x, 10 + 8 + 5, 10, 26, 25, 575, 255, 255,
                                         255, 1024);
    EXPECT_EQ(drawn.bytes, expected.bytes);

    bar.set_label_text(std::string(2000, 'L').c_str());
    // A 2000-byte label keeps its first 1023 bytes.
    EXPECT_EQ(std::string(bar.get_label_text()), std::string(1023, 'L'));
    // A null pointer empties the label.
    bar.set_label_text(nullptr);
    EXPECT_STREQ(bar.get_label_text(), "");
}

TEST_F(ProgressBarTest, HiddenBarIsNeitherDrawnNorUndrawnAndKeepsItsSweep) {
    bar.set_progress_bar_hidden(true);
    bar.set_progress_bar_mode(1);
    test_pixbuf p(600, 40, 9, 9, 9);
    const std::vector<uint8_t> before = p.bytes;
    bar.undraw_progress_bar(p.get());
    bar.draw_progress_bar(p.get());
    EXPECT_EQ(p.bytes, before);
    // The sweep stays at 267, so drawing a hidden bar does not advance it.
    EXPECT_EQ(bar.get_sweep_position(), 267);
}

} // namespace
