/*
 * Pixel tests for kvx_fill_background. The fill draws a repeating grid of grey dots on black and a
 * grip in the bottom-right corner. The grip is a square of amber dots cut to a triangle. Each case
 * checks one pixel of a surface_image against the colour it should have, at scale one and scale
 * two. The 16-bit tests call kvx_background_pixel directly and compare packed rgb565 and rgb555
 * values. The last test checks that an indexed surface is left unwritten and that zero spacings
 * still fill.
 */
#include "ui/kvx_background_pattern.h"

#include <gtest/gtest.h>

#include "pixel_fixtures.h"

namespace {

const std::vector<int> grey32{32, 32, 32};
const std::vector<int> black{0, 0, 0};
const std::vector<int> amber{197, 142, 0};

// Every size in the pattern scales with s. At s = 1 the grip square is 20 pixels wide, at s = 2 it
// is 40.
kvx_background_pattern editor_pattern(int s) {
    return {112, 112, 112, 20 * s, s, 8 * s, s};
}

struct Expect {
    int x, y;
    std::vector<int> rgb;
};

TEST(KvxBackground, GridAndGripAtScaleOne) {
    surface_image img(868, 161);
    kvx_fill_background(img.s, editor_pattern(1));
    // The grip's last amber column and row sit one pixel short of the surface edge: the surface is
    // 868 wide, so its last column is 867, and the grip ends at 866.
    const Expect cases[] = {
        {0, 0, grey32},
        {1, 0, black},
        {0, 1, black},
        {8, 8, grey32},
        {16, 152, grey32},
        // grip square: columns 847-866, rows 140-159
        {866, 159, amber},
        {865, 158, amber},
        {864, 159, black},
        {849, 159, amber},
        {848, 159, black},
        {866, 142, amber},
        {866, 141, black},
        {862, 155, amber},
        {856, 152, black},
        {854, 151, black}, // the last one: dx + dy = 20
        {848, 144, black}, // a grid position inside the square stays black
        // the last column and row follow the grid again
        {864, 160, grey32},
        {867, 152, black},
        {866, 160, black},
    };
    for (const Expect& e : cases) EXPECT_EQ(img.rgb(e.x, e.y), e.rgb) << e.x << "," << e.y;
}

TEST(KvxBackground, GridAndGripAtScaleTwo) {
    // Twice the scale-one surface, so the grip lands at the matching doubled position.
    surface_image img(1736, 322);
    kvx_fill_background(img.s, editor_pattern(2));
    // grip square: columns 1694-1733, rows 280-319, dots of 4 x 4 every 8 pixels
    const Expect cases[] = {
        {0, 0, grey32},      {1, 1, grey32},     {2, 0, black},      {16, 16, grey32},   {17, 17, grey32},
        {18, 16, black},     {1733, 319, amber}, {1730, 316, amber}, {1729, 319, black}, {1725, 319, amber},
        {1701, 319, amber},  {1697, 319, black}, {1733, 283, black}, {1733, 287, amber}, {1728, 320, grey32},
        {1729, 321, grey32}, {1735, 320, black},
    };
    for (const Expect& e : cases) EXPECT_EQ(img.rgb(e.x, e.y), e.rgb) << e.x << "," << e.y;
}

TEST(KvxBackground, SixteenBitGripIsBaseColourOnALighterTriangle) {
    const kvx_background_pattern p = editor_pattern(1);
    // In the 16-bit case, grip dots keep the base grey of 112, and the gaps inside the triangle
    // become 48 instead of black. Outside the triangle they stay 0, and a grid dot stays 32.
    EXPECT_EQ(kvx_background_pixel(p, 868, 161, 866, 159, true).r, 112);
    EXPECT_EQ(kvx_background_pixel(p, 868, 161, 864, 159, true).r, 48);
    EXPECT_EQ(kvx_background_pixel(p, 868, 161, 854, 151, true).r, 0);
    EXPECT_EQ(kvx_background_pixel(p, 868, 161, 856, 152, true).r, 48);
    EXPECT_EQ(kvx_background_pixel(p, 868, 161, 0, 0, true).r, 32);

    // The same pattern is run through both 16-bit formats. Expected values are packed with
    // kvx_pack_rgb, so the test does not depend on either bit layout.
    for (surface_image img : {surface_image::rgb565(868, 161), surface_image::rgb555(868, 161)}) {
        kvx_fill_background(img.s, p);
        EXPECT_EQ(kvx_surface_get(img.s, 866, 159), kvx_pack_rgb(img.s.format, 112, 112, 112));
        EXPECT_EQ(kvx_surface_get(img.s, 864, 159), kvx_pack_rgb(img.s.format, 48, 48, 48));
        EXPECT_EQ(kvx_surface_get(img.s, 8, 0), kvx_pack_rgb(img.s.format, 32, 32, 32));
        // Black packs to 0 in both formats, so a raw zero check is enough.
        EXPECT_EQ(kvx_surface_get(img.s, 854, 151), 0u);
    }
}

TEST(KvxBackground, UnsupportedSurfacesAndTinyGripsStaySafe) {
    surface_image indexed(16, 16, 1, 0, 0, 0);
    // The indexed surface starts zeroed, and the fill must leave every byte alone.
    kvx_fill_background(indexed.s, editor_pattern(1));
    for (uint8_t byte : indexed.bytes) EXPECT_EQ(byte, 0);

    surface_image img(16, 16);
    // The grip is 3 pixels wide and the two spacing fields are zero; the fill must still run, with
    // a black grip corner and a grey grid dot at (3,5).
    kvx_fill_background(img.s, kvx_background_pattern{112, 112, 112, 3, 1, 0, 1}); // no dot spacing, no pitch
    EXPECT_EQ(img.rgb(14, 14), black);
    EXPECT_EQ(img.rgb(3, 5), grey32);
}

} // namespace
