// Scroller, viewport and wire-frame button arithmetic, and the selector's
// listing order, without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/file_selector/file_selector_fixtures.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_vertical_scroller.h"
#include "ui/kvx_viewport.h"
#include "ui/kvx_wireframe_pushbutton.h"

namespace {

// The selector's scroller: 16 x 304 at (608, 80); T = 96.
void set_up_selector_scroller(CVerticalScroller& s, float magnification = 1.0f) {
    // The arrow boxes are as tall as the scroller is wide, at rows 80..96 and 368..384. That
    // leaves a 272-row track starting at T = 96.
    s.set_x_position(608);
    s.set_y_position(80);
    s.set_x_size(16);
    s.set_y_size(304);
    s.set_magnification(magnification);
}

// Holds the inclusive first and last hit rows, so last - first is the handle length the tests
// compare: rows 219..246 give 27.
struct Span {
    int first, last; // window rows; -1 when nothing hits
};

// The handle's rows as its hit test reports them.
Span handle_rows(const CVerticalScroller& s, int x) {
    // Both ends start at -1, so a scroller whose handle is never hit reports {-1, -1}.
    Span span{-1, -1};
    // Rows 0..999 cover the scroller even at magnification 2, where it ends at window row 768.
    for (int y = 0; y < 1000; ++y)
        if (s.test_control_clicked(x, y)) {
            if (span.first < 0) span.first = y;
            span.last = y;
        }
    return span;
}

// Each case sets the scale, then the value, and reads the handle back through the hit test. For
// scale 10 and value 0.5, HL = 27 and the handle can travel 341 - 96 = 245 rows. Then 96 + 245 x
// 0.5 = 218.5, which rounds to 219, and the value read back is (219 - 96) / 245 = 123/245, not
// 0.5.
TEST(VerticalScroller, HandleLengthAndPlacementFollowScaleAndValue) {
    struct Case {
        float scale, value;
        int handle_top, handle_length;
        float value_read_back;
    };
    // L = 272; HL = (int)(272 x scale / 100), at least 16; B = 368 - HL.
    const Case cases[] = {
        {100.0f, 0.0f, 96, 272, 0.0f}, // the handle fills the track: always at the top stop
        {100.0f, 0.5f, 96, 272, 0.0f},
        {100.0f, 1.0f, 96, 272, 0.0f},
        {10.0f, 0.0f, 96, 27, 0.0f},  // 27.2 rows
        {10.0f, 1.0f, 341, 27, 1.0f}, // the bottom stop
        {10.0f, 0.5f, 219, 27, 123.0f / 245.0f},
        {5.0f, 0.0f, 96, 16, 0.0f}, // 13.6 raised to 16
        {5.0f, 1.0f, 352, 16, 1.0f},
    };
    for (const Case& c : cases) {
        // A fresh scroller for each case, so no earlier scale or value carries over.
        CVerticalScroller s(nullptr);
        set_up_selector_scroller(s);
        s.set_scroller_scale(c.scale);
        s.set_scroller_value(c.value);
        // Column 616 lies inside the scroller's columns 608..624.
        const Span span = handle_rows(s, 616);
        EXPECT_EQ(span.first, c.handle_top) << "scale " << c.scale << " value " << c.value;
        EXPECT_EQ(span.last - span.first, c.handle_length) << "scale " << c.scale << " value " << c.value;
        // The value read back is derived from the rounded handle row, so a full-length handle
        // reads 0 whatever value was set.
        EXPECT_FLOAT_EQ(s.get_scroller_value(), c.value_read_back) << "scale " << c.scale << " value " << c.value;
    }
}

// A scale change keeps the value, not the handle row: the handle is placed again from the kept
// value over the new travel.
TEST(VerticalScroller, ScaleChangeKeepsTheHandlesRelativePlace) {
    CVerticalScroller s(nullptr);
    set_up_selector_scroller(s);
    s.set_scroller_scale(10.0f);
    s.set_scroller_value(1.0f);
    s.set_scroller_scale(50.0f); // HL 136: the bottom stop moves up to 232
    EXPECT_EQ(handle_rows(s, 616).first, 232);
    EXPECT_FLOAT_EQ(s.get_scroller_value(), 1.0f);

    s.set_scroller_value(0.5f); // (272 - 136) x 0.5 + 96 = 164
    s.set_scroller_scale(10.0f);
    // At scale 10 the travel is 245 rows, and 245 x 0.5 = 122.5 rounds up, so the handle returns
    // to row 219.
    EXPECT_EQ(handle_rows(s, 616).first, (int)(245 * 0.5f + 0.5f + 96));
}

// At magnification 2 every window coordinate is twice the unscaled one. The handle at unscaled row
// 219 is hit from window row 438, and column 1230 lies inside 1216..1248.
TEST(VerticalScroller, DragFollowsThePointerAtMagnificationTwo) {
    CVerticalScroller s(nullptr);
    set_up_selector_scroller(s, 2.0f);
    s.set_scroller_scale(10.0f);
    s.set_scroller_value(0.5f); // handle at unscaled row 219
    // Focus starts the drag; update_scroller_value then takes window pixels, with positive values
    // moving the handle up.
    s.set_control_has_focus(true);
    s.update_scroller_value(10); // 10 window pixels up: 5 unscaled rows
    EXPECT_EQ(handle_rows(s, 1230).first, 214 * 2);
    s.update_scroller_value(-3); // 1.5 rows down, kept in float
    s.update_scroller_value(-3);
    // The two moves of 1.5 rows add up to 3, so the handle goes from 214 to 217. Rounding each
    // step to whole rows would not land there.
    EXPECT_EQ(handle_rows(s, 1230).first, 217 * 2);
}

// A drag past either stop clamps the value to 0 or 1. A new focus starts from the handle's drawn
// row, not from where the pointer overshot.
TEST(VerticalScroller, DragPastAnEndReadsBackInRangeAndANewDragStartsAtTheShownHandle) {
    CVerticalScroller s(nullptr);
    set_up_selector_scroller(s);
    s.set_scroller_scale(10.0f);
    s.set_scroller_value(0.0f);
    s.set_control_has_focus(true);
    s.update_scroller_value(100); // far above the top stop
    EXPECT_FLOAT_EQ(s.get_scroller_value(), 0.0f);
    s.update_scroller_value(-500); // far below the bottom stop
    EXPECT_FLOAT_EQ(s.get_scroller_value(), 1.0f);
    s.set_control_has_focus(false);

    s.set_control_has_focus(true); // the handle is held to the bottom stop
    EXPECT_EQ(handle_rows(s, 616).first, 341);
    // Five rows up from 341 gives 336 at once, so the 500-pixel overshoot of the earlier drag is
    // not remembered.
    s.update_scroller_value(5); // and moves with the very first motion
    EXPECT_EQ(handle_rows(s, 616).first, 336);
}

// Neighbouring parts share their border row, so rows 96, 219, 246 and 368 each hit two tests at
// once. Columns 608 and 624 are both inside, 607 and 625 are outside, and row 385 is below the
// lower arrow box.
TEST(VerticalScroller, HitTestsShareTheirBorders) {
    CVerticalScroller s(nullptr);
    set_up_selector_scroller(s);
    s.set_scroller_scale(10.0f);
    s.set_scroller_value(0.5f); // handle rows 219..246
    // upper arrow 80..96, upper trough 96..219, handle 219..246, lower trough 246..368, lower arrow 368..384
    struct Case {
        int x, y;
        bool upper_arrow, upper_trough, handle, lower_trough, lower_arrow;
    };
    const Case cases[] = {
        {616, 90, true, false, false, false, false},   {616, 96, true, true, false, false, false},
        {616, 150, false, true, false, false, false},  {616, 219, false, true, true, false, false},
        {616, 230, false, false, true, false, false},  {616, 246, false, false, true, true, false},
        {616, 300, false, false, false, true, false},  {616, 368, false, false, false, true, true},
        {616, 384, false, false, false, false, true},  {616, 385, false, false, false, false, false},
        {608, 230, false, false, true, false, false},  {624, 230, false, false, true, false, false},
        {607, 230, false, false, false, false, false}, {625, 230, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.test_upper_arrow_clicked(c.x, c.y), c.upper_arrow) << c.x << "," << c.y;
        EXPECT_EQ(s.test_trough_upper_clicked(c.x, c.y), c.upper_trough) << c.x << "," << c.y;
        EXPECT_EQ(s.test_control_clicked(c.x, c.y), c.handle) << c.x << "," << c.y;
        EXPECT_EQ(s.test_trough_lower_clicked(c.x, c.y), c.lower_trough) << c.x << "," << c.y;
        EXPECT_EQ(s.test_lower_arrow_clicked(c.x, c.y), c.lower_arrow) << c.x << "," << c.y;
    }
}

// A 16 x 100 scroller at (4, 4) has arrow boxes at rows 4..20 and 88..104, which leaves L = 68.
// Scale 50 then gives HL = 34, running from row 20 to row 54.
TEST(VerticalScroller, DrawsFrameArrowsAndHandleAndUndrawsToBackground) {
    kvx_pixbuf* pb = KVX_engine::kvx_pixbuf_new_with_allocation(40, 120, 0);
    CVerticalScroller s(nullptr);
    s.set_x_position(4);
    s.set_y_position(4);
    s.set_x_size(16);
    s.set_y_size(100); // L = 68
    s.set_frame_colour(128, 128, 128, 255);
    s.set_handle_colour(255, 178, 0, 175);
    s.set_background_colour(9, 9, 9);
    s.set_scroller_scale(50.0f); // HL 34, handle rows 20..54
    s.set_scroller_value(0.0f);
    s.draw_scroller(pb);
    // Byte 0 of each 4-byte pixel is read as red.
    auto red = [&](int x, int y) { return pb->data[y * pb->rowstride + x * 4]; };
    EXPECT_GT(red(4, 50), 0); // outline
    EXPECT_GT(red(12, 8), 0); // upper arrow tip row (y + xs/2 - 4)
    EXPECT_EQ(red(5, 8), 0);  // beside the arrow
    // Colours come out multiplied by their alpha over the black buffer: (128 x 255) >> 8 = 127 for
    // the frame and (255 x 175) >> 8 = 174 for the handle.
    const int frame = (128 * 255) >> 8, handle = (255 * 175) >> 8;
    // Row 20 is both the handle's first row and the upper arrow box's lower edge, and it shows the
    // frame colour.
    EXPECT_EQ(red(12, 20), frame); // the handle's first row is the arrow box's edge
    EXPECT_EQ(red(12, 21), handle);
    EXPECT_EQ(red(12, 53), handle);
    EXPECT_EQ(red(12, 54), 0);
    EXPECT_EQ(red(12, 60), 0); // trough below the handle
    EXPECT_EQ(red(5, 30), 0);  // handle keeps two pixels off the frame
    // Undrawing paints the handle and the frame alike with the background colour 9.
    s.undraw_scroller(pb);
    EXPECT_EQ(red(12, 30), 9);
    EXPECT_EQ(red(4, 50), 9);
    KVX_engine::kvx_pixbuf_destroy_with_allocation(pb);
}

// ---- Viewport ----

struct PortMove {
    // Each case gives the drawable's height, the port's starting row in it and one move. It then
    // gives the expected source row at the port's top and the reported y value.
    const char* name;
    int drawable_height, start_source_y;
    void (*move)(CViewPort&);
    int source_y;
    float y_value;
};

// With a 300-row port, D = drawable height - 300 is the furthest row the port can reach, and the y
// value is source row / D; a chunk down of 16 from row 0 gives 16 / 200. Moves stop at 0 and D, so
// 190 + 16 ends at 200. When D is 0 or negative the port stays at row 0, yet a drag still reports
// the value it was given.
TEST(ViewPort, MovesStayInsideTheDrawable) {
    // Port 300 rows; D = drawable height - 300.
    const PortMove cases[] = {
        {"chunk down", 500, 0, [](CViewPort& v) { v.move_port_chunk_down(16, -1); }, 16, 16.0f / 200.0f},
        {"chunk down at the end", 500, 200, [](CViewPort& v) { v.move_port_chunk_down(16, -1); }, 200, 1.0f},
        {"chunk down near the end", 500, 190, [](CViewPort& v) { v.move_port_chunk_down(16, -1); }, 200, 1.0f},
        {"chunk up", 500, 100, [](CViewPort& v) { v.move_port_chunk_up(16, -1); }, 84, 84.0f / 200.0f},
        {"chunk up at the top", 500, 0, [](CViewPort& v) { v.move_port_chunk_up(16, -1); }, 0, 0.0f},
        {"page down", 1000, 0, [](CViewPort& v) { v.move_port_pagedown(-1); }, 300, 300.0f / 700.0f},
        {"page down to the end", 500, 0, [](CViewPort& v) { v.move_port_pagedown(-1); }, 200, 1.0f},
        {"page up to the top", 500, 150, [](CViewPort& v) { v.move_port_pageup(-1); }, 0, 0.0f},
        {"page down, drawable shorter than port", 200, 0, [](CViewPort& v) { v.move_port_pagedown(-1); }, 0, 0.0f},
        {"chunk down, drawable as tall as port", 300, 0, [](CViewPort& v) { v.move_port_chunk_down(16, -1); }, 0, 0.0f},
        {"drag to the middle", 500, 0, [](CViewPort& v) { v.update_y_value(0.5f, -1); }, 100, 0.5f},
        {"drag to the end", 500, 0, [](CViewPort& v) { v.update_y_value(1.0f, -1); }, 200, 1.0f},
        {"drag, drawable shorter than port", 200, 0, [](CViewPort& v) { v.update_y_value(1.0f, -1); }, 0, 1.0f},
        {"set value", 500, 0, [](CViewPort& v) { v.set_y_value(0.25f); }, 50, 0.25f},
    };
    KVX_engine engine; // no display: the moves only compute
    for (const PortMove& c : cases) {
        CViewPort v(&engine);
        v.set_x_pos(18);
        v.set_y_pos(82);
        v.set_port_x_size(588);
        v.set_port_y_size(300);
        v.set_x_size(608);
        v.set_y_size(c.drawable_height);
        // The starting row is set after the drawable's height.
        v.set_port_y_pos(c.start_source_y);
        c.move(v);
        // Window row 82 is the port's top edge, so its translated row is the port's source row.
        EXPECT_EQ(v.get_translated_y_coord(82), c.source_y) << c.name;
        EXPECT_FLOAT_EQ(v.get_viewport_y_value(), c.y_value) << c.name;
    }
}

// A point translates as window coordinate - port position + source offset, so 100 - 82 + 40 = 58.
// The hit test includes both far edges, 18 + 588 = 606 and 82 + 300 = 382.
TEST(ViewPort, TranslatesWindowPointsAndHitsItsPortInclusively) {
    CViewPort v(nullptr);
    v.set_x_pos(18);
    v.set_y_pos(82);
    v.set_port_x_size(588);
    v.set_port_y_size(300);
    v.set_y_size(1000);
    v.set_port_x_pos(3);
    v.set_port_y_pos(40);
    EXPECT_EQ(v.get_translated_x_coord(18), 3);
    EXPECT_EQ(v.get_translated_y_coord(100), 58);
    EXPECT_TRUE(v.test_control_clicked(18, 82));
    EXPECT_TRUE(v.test_control_clicked(606, 382));
    EXPECT_FALSE(v.test_control_clicked(17, 200));
    EXPECT_FALSE(v.test_control_clicked(300, 383));
}

// ---- Button ----

TEST(WireFramePushButton, HitTestAndAreaUseTheScaledRectangle) {
    // Magnification 1.5 scales every coordinate: x becomes 24, y 600 and the width 96. The bottom
    // (400 + 16) x 1.5 = 624 gives a height of 24, and the hit test includes column 120 and row
    // 624.
    CWireFramePushButton b(nullptr, nullptr);
    b.set_x_pos(16);
    b.set_y_pos(400);
    b.set_x_size(64);
    b.set_y_size(16);
    b.set_magnification(1.5f);
    int x, y, w, h;
    b.get_invalid_area(&x, &y, &w, &h);
    EXPECT_EQ(x, 24);
    EXPECT_EQ(y, 600);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 24); // (int)(624 + 0.5) - 600
    EXPECT_TRUE(b.test_clicked(24, 600));
    EXPECT_TRUE(b.test_clicked(120, 624));
    EXPECT_FALSE(b.test_clicked(23, 610));
    EXPECT_FALSE(b.test_clicked(121, 610));
    EXPECT_FALSE(b.test_clicked(50, 625));
}

// Draws the button up and then pressed into two buffers. Blue (channel 2) marks the text colour
// and green (channel 1) the pressed text colour, counted over rows 4..16 and columns 10..57.
TEST(WireFramePushButton, PressedFillsWithHighlightAndSwapsLabelColour) {
    KVX_engine engine;
    KVX_font_engine font(&engine);
    CWireFramePushButton b(&engine, &font);
    b.set_x_pos(2);
    b.set_y_pos(2);
    b.set_x_size(64);
    b.set_y_size(16);
    b.set_background_colour(0, 0, 0);
    b.set_frame_colour(128, 128, 128);
    b.set_highlight_colour(255, 178, 0);
    b.set_text_colour(0, 0, 255);
    b.set_text_highlight_colour(0, 255, 0);
    b.set_button_text("OK");
    b.set_button_text("CANCEL"); // replaces the first label

    auto colours_in_label_area = [&](kvx_pixbuf* pb, int channel) {
        int n = 0;
        for (int y = 4; y < 17; ++y)
            for (int x = 10; x < 58; ++x) n += pb->data[y * pb->rowstride + x * 4 + channel] > 100;
        return n;
    };
    kvx_pixbuf* up = KVX_engine::kvx_pixbuf_new_with_allocation(70, 20, 0);
    b.draw_pushbutton(up);
    EXPECT_EQ(up->data[3 * up->rowstride + 3 * 4], 0); // inside corner stays background
    EXPECT_GT(colours_in_label_area(up, 2), 0);        // label in the text colour
    EXPECT_EQ(colours_in_label_area(up, 1), 0);

    kvx_pixbuf* down = KVX_engine::kvx_pixbuf_new_with_allocation(70, 20, 0);
    b.set_state(true);
    b.draw_pushbutton(down);
    EXPECT_EQ(down->data[3 * down->rowstride + 3 * 4], (255 * 175) >> 8); // highlight at alpha 175
    EXPECT_GT(colours_in_label_area(down, 1), 0);                         // label in the highlight text colour

    // Undrawing restores the black background at the corner the highlight had filled.
    b.undraw_pushbutton(down);
    EXPECT_EQ(down->data[3 * down->rowstride + 3 * 4], 0);
    KVX_engine::kvx_pixbuf_destroy_with_allocation(up);
    KVX_engine::kvx_pixbuf_destroy_with_allocation(down);
}

// ---- Listing order ----

TEST(FileSelectorListing, DirectoriesFirstThenNaturalOrderWithoutHiddenNames) {
    // The dot entries come first, then the directories including a link to one, then files in
    // natural order, so A9.txt comes before A10.txt. The names .hidden and .cache are left out
    // while ..x is listed, and a link to a missing target sorts with the files.
    ScratchTree tree;
    ASSERT_FALSE(tree.root().empty());
    for (const char* f : {"b", "a", "c.txt", "A10.txt", "A9.txt", ".hidden", "..x"}) tree.file(f);
    tree.dir("z");
    tree.dir(".cache");
    tree.link("z", "y-link");         // a link to a directory lists as one
    tree.link("missing", "dangling"); // a dangling link lists as a file

    KVX_engine engine; // no display: the listing is made, the drawable is not
    KVX_font_engine font(&engine);
    CLoadFileSelector selector(&engine, &font);
    int w = -1, h = -1;
    EXPECT_EQ(selector.list_dir(tree.root().c_str(), nullptr, &w, &h), nullptr);
    EXPECT_EQ(CLoadFileSelectorProbe::listed_names(selector),
              (std::vector<std::string>{".", "..", "y-link", "z", "..x", "A9.txt", "A10.txt", "a", "b", "c.txt",
                                        "dangling"}));
    // Every listed name counts as visible, the dot entries too.
    EXPECT_EQ(CLoadFileSelectorProbe::visible_count(selector), 11);
}

TEST(FileSelectorListing, StopsAtTheEntryLimitAndCannotOpenAMissingDirectory) {
    ScratchTree tree;
    ASSERT_FALSE(tree.root().empty());
    // Makes ten more files than the selector can hold.
    for (int i = 0; i < KVX_FILE_SELECTOR_MAX_ENTRIES + 10; ++i) tree.file("f" + std::to_string(i));

    KVX_engine engine;
    KVX_font_engine font(&engine);
    CLoadFileSelector selector(&engine, &font);
    int w = -1, h = -1;
    selector.list_dir(tree.root().c_str(), nullptr, &w, &h);
    // The listing stops at the limit, and that limit includes the dot entries listed first.
    EXPECT_EQ(CLoadFileSelectorProbe::visible_count(selector), KVX_FILE_SELECTOR_MAX_ENTRIES);
    const std::vector<std::string> names = CLoadFileSelectorProbe::listed_names(selector);
    ASSERT_EQ(names.size(), (size_t)KVX_FILE_SELECTOR_MAX_ENTRIES);
    EXPECT_EQ(names[0], ".");
    // From index 2 on the names are "f" plus a number, and each must be numerically larger than
    // the one before, so f9 comes before f10.
    for (size_t i = 3; i < names.size(); ++i) // files in numeric order
        EXPECT_LT(std::stoi(names[i - 1].substr(1)), std::stoi(names[i].substr(1))) << i;

    w = h = -1;
    // A directory that does not exist empties the previous listing and reports 0 for both sizes.
    EXPECT_EQ(selector.list_dir(tree.path("gone").c_str(), nullptr, &w, &h), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(CLoadFileSelectorProbe::visible_count(selector), 0);
    EXPECT_TRUE(CLoadFileSelectorProbe::listed_names(selector).empty());
}

} // namespace
