// The engine's pixel-buffer members hand their arguments to the drawing code
// in the order the toolkit's callers use.
#include <gtest/gtest.h>

#include <vector>

#include "ui/kvx_engine.h"

namespace {

// Owns a pixbuf from the engine's allocating constructor and releases it with the matching
// destroy. at() steps 4 bytes per pixel and rowstride bytes per row, so byte 0 is red and byte 3
// is alpha.
struct Buffer {
    kvx_pixbuf* p;
    explicit Buffer(int w, int h) : p(KVX_engine::kvx_pixbuf_new_with_allocation(w, h, 0)) {}
    ~Buffer() { KVX_engine::kvx_pixbuf_destroy_with_allocation(p); }
    uint8_t* at(int x, int y) const { return p->data + y * p->rowstride + x * 4; }
    int red(int x, int y) const { return at(x, y)[0]; }
};

TEST(KvxEnginePixbuf, MembersTakeTheirArgumentsInTheToolkitOrder) {
    Buffer b(16, 16), src(4, 4);
    src.at(1, 2)[0] = 200;
    src.at(1, 2)[3] = 255;
    // Arguments run source, destination, source x and y, destination x and y, width, height, so
    // source pixel (1,2) lands at (5,6).
    KVX_engine::kvx_pixbuf_copy(src.p, b.p, 1, 2, 5, 6, 1, 1);
    EXPECT_EQ(b.red(5, 6), 200);
    KVX_engine::kvx_combine_pixbuf_fixed(src.p, b.p, 1, 2, 7, 8, 1, 1);
    // Combining at alpha 255 stops one step short of the colour, so black toward 200 gives 199.
    EXPECT_EQ(b.red(7, 8), 199);

    // The fourth argument of the horizontal line and the third of the vertical one are not used.
    KVX_engine::draw_horiz_line_to_pixbuf(b.p, 10, 1, 5, 99, 255, 0, 0, 255);
    // The ends come in either order and both are drawn: row 1 from x 5 to 10, and column 2 from y
    // 4 to 9.
    KVX_engine::draw_vert_line_to_pixbuf(b.p, 2, 9, 77, 4, 255, 0, 0, 255);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(b.red(x, 1), (x >= 5 && x <= 10) ? 254 : 0) << x;
    for (int y = 2; y < 16; ++y) EXPECT_EQ(b.red(2, y), (y >= 4 && y <= 9) ? 254 : 0) << y;

    KVX_engine::plot_pixel_to_pixbuf(b.p, 12, 13, 255, 0, 0, 128, false);
    EXPECT_EQ(b.red(12, 13), 127);
    KVX_engine::kvxline_block_fill_to_pixbuf(b.p, 12, 3, 2, 1, 9, 8, 7);
    EXPECT_EQ(std::vector<uint8_t>(b.at(13, 3), b.at(13, 3) + 4), (std::vector<uint8_t>{9, 8, 7, 255}));
    EXPECT_EQ(b.red(14, 3), 0);
    KVX_engine::kvxline_block_fill_to_pixbuf(nullptr, 0, 0, 2, 2, 1, 1, 1);
    b.at(14, 14)[3] = 0;
    // Alpha was zeroed first, so this shows the plot makes the pixel opaque; coverage 175 gives
    // (255·175) >> 8 = 174.
    KVX_engine::kvxline_plot_pixel_to_pixbuf(b.p, 14, 14, 255, 0, 0, 175);
    EXPECT_EQ(b.red(14, 14), 174);
    EXPECT_EQ(b.at(14, 14)[3], 255);
    KVX_engine::kvxline_draw_line_on_pixbuf(b.p, 15, 15, 15, 11, 255, 0, 0, 255);
    EXPECT_EQ(b.red(15, 11), 254);
    EXPECT_EQ(b.red(15, 10), 0);

    KVX_engine::kvx_pixbuf_reparent(b.p, 42);
    EXPECT_EQ(b.p->window, 42);
    KVX_engine::kvx_pixbuf_reparent(nullptr, 1);
}

} // namespace
