/*
 * Tests the RGBA drawing primitives on kvx_rgba_view: per-byte blending, area copy and combine,
 * opaque fill, straight lines and coverage-weighted lines. kvx_blend_component moves a byte toward
 * a colour by a weight and stops one step short at full weight. The blending calls keep the
 * destination alpha, while the fill writes 255. Areas reaching past either image are cut to the
 * pixels both hold.
 */
#include "ui/kvx_pixel_ops.h"

#include <gtest/gtest.h>

#include "pixel_fixtures.h"

namespace {

TEST(KvxBlend, RuleStepsTowardTheColourAndStopsShortAtFullWeight) {
    struct Case {
        int d, s, a, expected;
    };
    // The cases fit d + (((s − d)·a) >> 8) with an arithmetic shift. For example, 100 toward 50 at
    // weight 128 gives −6400 >> 8 = −25, so 75; 10 toward 11 at weight 255 gives 255 >> 8 = 0, so
    // it stays 10.
    const Case cases[] = {
        {0, 255, 255, 254},                                      // one step short of the colour
        {0, 255, 128, 127}, {200, 0, 255, 0},                    // downward steps round toward minus infinity
        {100, 50, 128, 75}, {10, 11, 255, 10}, {77, 200, 0, 77}, // weight 0 leaves the byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvx_blend_component(c.d, c.s, c.a), c.expected) << c.d << " " << c.s << " " << c.a;
}

TEST(KvxCombine, BlendsBySourceAlphaAndKeepsDestinationAlpha) {
    rgba_image src(3, 1);
    src.set(0, 0, 255, 0, 0, 255);
    src.set(1, 0, 255, 0, 0, 0);
    src.set(2, 0, 255, 0, 0, 128);
    rgba_image dst(3, 1, 0, 0, 0, 77);
    dst.set(1, 0, 10, 20, 30, 40);
    // The area fields are source x and y, destination x and y, width and height, as the copy tests
    // show.
    kvx_combine_rgba(src.view(), dst.view(), kvx_area{0, 0, 0, 0, 3, 1});
    // Destination alpha 77 survives, and source alpha 0 leaves pixel 1 wholly unchanged.
    EXPECT_EQ(dst.rgba(0, 0), (std::vector<uint8_t>{254, 0, 0, 77}));
    EXPECT_EQ(dst.rgba(1, 0), (std::vector<uint8_t>{10, 20, 30, 40}));
    EXPECT_EQ(dst.rgba(2, 0), (std::vector<uint8_t>{127, 0, 0, 77}));
}

TEST(KvxCopy, CopiesAllFourBytesOfTheArea) {
    rgba_image src(4, 4);
    for (int i = 0; i < 64; ++i) src.bytes[i] = uint8_t(i);
    rgba_image dst(4, 4, 9, 9, 9, 9);
    // Source (1,1)..(2,2) lands at destination (0,2)..(1,3), and the pixels outside it stay 9.
    kvx_copy_rgba(src.view(), dst.view(), kvx_area{1, 1, 0, 2, 2, 2});
    EXPECT_EQ(dst.rgba(0, 2), src.rgba(1, 1));
    EXPECT_EQ(dst.rgba(1, 3), src.rgba(2, 2));
    EXPECT_EQ(dst.rgba(2, 2), (std::vector<uint8_t>{9, 9, 9, 9}));
    EXPECT_EQ(dst.rgba(0, 1), (std::vector<uint8_t>{9, 9, 9, 9}));
}

TEST(KvxCopy, OverlappingAreaWithinOneImageMovesIntact) {
    rgba_image img(1, 4);
    for (int y = 0; y < 4; ++y) img.set(0, y, uint8_t(y), 0, 0);
    // Rows 0..2 move down one row within the same buffer, and each row must read its value from
    // before the move.
    kvx_copy_rgba(img.view(), img.view(), kvx_area{0, 0, 0, 1, 1, 3});
    for (int y = 1; y < 4; ++y) EXPECT_EQ(img.at(0, y)[0], y - 1);
}

TEST(KvxPrimitives, AreasReachingPastTheImagesAreCut) {
    rgba_image src(4, 4, 200, 200, 200, 255);
    rgba_image copied(4, 4);
    // Starts two columns left of src and one row above dst: src (0..1, 1..3) lands at (2..3, 0..2).
    kvx_copy_rgba(src.view(), copied.view(), kvx_area{-2, 0, 0, -1, 10, 10});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(copied.at(x, y)[0], (x >= 2 && y <= 2) ? 200 : 0) << x << "," << y;

    rgba_image filled(4, 4);
    // A 5×5 block at (−3,−3) spans −3..1, so only 0..1 survive in each direction.
    kvx_fill_opaque(filled.view(), -3, -3, 5, 5, 1, 2, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(filled.at(x, y)[0], (x < 2 && y < 2) ? 1 : 0) << x << "," << y;

    // Everything else only has to stay inside the pixels.
    rgba_image dst(4, 4);
    kvx_combine_rgba(src.view(), dst.view(), kvx_area{3, 3, -5, 3, 100, 100});
    kvx_blend_hline(dst.view(), -100, 100, 3, 255, 255, 255, 255);
    kvx_blend_vline(dst.view(), 0, -100, 100, 255, 255, 255, 255);
    kvx_blend_hline(dst.view(), 0, 3, 4, 255, 255, 255, 255);
    kvx_blend_pixel(dst.view(), 4, 0, 255, 255, 255, 255);
    kvx_plot_coverage(dst.view(), -1, 0, 255, 255, 255, 255);
    kvx_draw_coverage_line(dst.view(), -10, -3, 20, 9, 255, 255, 255, 255);
    kvx_fill_opaque(kvx_rgba_view{nullptr, 0, 0, 0}, 0, 0, 4, 4, 1, 2, 3);
    // (3,3) lies on the row-3 line, and later full-weight white blends cannot lift 254, since
    // (1·255) >> 8 is 0.
    EXPECT_EQ(dst.at(3, 3)[0], 254);
}

TEST(KvxLines, HorizontalAndVerticalLinesCoverBothEndsInEitherOrder) {
    rgba_image img(12, 12);
    kvx_blend_hline(img.view(), 10, 5, 1, 255, 255, 255, 255);
    kvx_blend_vline(img.view(), 2, 9, 4, 255, 255, 255, 255);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(img.at(x, 1)[0], (x >= 5 && x <= 10) ? 254 : 0) << x;
    for (int y = 2; y < 12; ++y) EXPECT_EQ(img.at(2, y)[0], (y >= 4 && y <= 9) ? 254 : 0) << y;
    EXPECT_EQ(img.at(2, 0)[0], 0);
}

TEST(KvxLines, BlockFillIsOpaqueAndPlotKeepsAlpha) {
    // Alpha 10 shows which calls write alpha: the fill sets 255, and the pixel blend keeps 10.
    rgba_image img(4, 4, 0, 0, 0, 10);
    kvx_fill_opaque(img.view(), 1, 1, 2, 2, 5, 6, 7);
    kvx_blend_pixel(img.view(), 0, 0, 255, 0, 0, 128);
    EXPECT_EQ(img.rgba(2, 2), (std::vector<uint8_t>{5, 6, 7, 255}));
    EXPECT_EQ(img.rgba(3, 3), (std::vector<uint8_t>{0, 0, 0, 10}));
    EXPECT_EQ(img.rgba(0, 0), (std::vector<uint8_t>{127, 0, 0, 10}));
}

// Pixels a coverage line on a black image with alpha 0 touched: every touched
// pixel is made opaque.
std::vector<std::pair<int, int>> touched(rgba_image& img) {
    // The scan goes by rows then columns, so the result is ordered by y then x, matching the
    // expected lists.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y)[3] == 255) out.emplace_back(x, y);
    return out;
}

TEST(KvxCoverageLine, StraightLinesRunDownwardAndCoverEveryPixelOnce) {
    {
        rgba_image img(10, 10, 0, 0, 0, 0);
        kvx_draw_coverage_line(img.view(), 3, 7, 3, 2, 255, 255, 255, 255);
        std::vector<std::pair<int, int>> expected;
        for (int y = 2; y <= 7; ++y) expected.emplace_back(3, y);
        EXPECT_EQ(touched(img), expected);
        EXPECT_EQ(img.at(3, 4)[0], 254);
    }
    {
        rgba_image img(10, 10, 0, 0, 0, 0);
        kvx_draw_coverage_line(img.view(), 4, 4, 4, 4, 255, 255, 255, 175);
        EXPECT_EQ(touched(img), (std::vector<std::pair<int, int>>{{4, 4}}));
        EXPECT_EQ(img.at(4, 4)[0], 174);
    }
    {
        rgba_image img(10, 10, 0, 0, 0, 0);
        // The horizontal line lights six pixels. The 45-degree line adds (6,3), (5,4), (4,5) and
        // (3,6), for ten in all.
        kvx_draw_coverage_line(img.view(), 7, 1, 2, 1, 255, 255, 255, 255);
        EXPECT_EQ(touched(img).size(), 6u);
        kvx_draw_coverage_line(img.view(), 6, 3, 3, 6, 255, 255, 255, 255); // 45 degrees, leftward
        EXPECT_EQ(touched(img).size(), 10u);
        EXPECT_EQ(img.at(3, 6)[3], 255);
        EXPECT_EQ(img.at(5, 4)[3], 255);
    }
}

TEST(KvxCoverageLine, WuLineSplitsCoverageBetweenPixelPairs) {
    // Expected red after blending white onto black: weight a gives (255 a) >> 8.
    struct Pixel {
        int x, y, red;
    };
    // Each inner column splits between two rows whose shares sum to nearly full: 190 + 63, 126 +
    // 127 and 62 + 191. The ends get 254.
    const Pixel flat[] = {{0, 0, 254}, {1, 0, 190}, {1, 1, 63},  {2, 0, 126},
                          {2, 1, 127}, {3, 0, 62},  {3, 1, 191}, {4, 1, 254}};
    rgba_image a(6, 6), b(6, 6);
    kvx_draw_coverage_line(a.view(), 0, 0, 4, 1, 255, 255, 255, 255);
    // This is the same line transposed and reversed, so neither steepness nor direction may change
    // any pixel.
    kvx_draw_coverage_line(b.view(), 1, 4, 0, 0, 255, 255, 255, 255); // steep, given upward
    int lit_a = 0, lit_b = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            lit_a += a.at(x, y)[0] != 0;
            lit_b += b.at(x, y)[0] != 0;
        }
    EXPECT_EQ(lit_a, 8);
    EXPECT_EQ(lit_b, 8);
    for (const Pixel& p : flat) {
        EXPECT_EQ(a.at(p.x, p.y)[0], p.red) << p.x << "," << p.y;
        EXPECT_EQ(b.at(p.y, p.x)[0], p.red) << p.y << "," << p.x; // the steep line is the transpose
    }
}

TEST(KvxCoverageLine, ReducedCoverageNeverOvershootsOrDarkens) {
    // The pair pixel's share can fall below zero at coverage below 255: it
    // must draw nothing rather than push the byte the other way.
    for (int c : {100, 175}) {
        // The dark image is opaque black. At coverage 175 a pixel can reach at most (255·175) >> 8
        // = 174, so 175 bounds it.
        rgba_image dark(40, 20, 0, 0, 0);
        rgba_image grey(40, 20, 128, 128, 128);
        kvx_draw_coverage_line(dark.view(), 0, 0, 37, 11, 255, 255, 255, c);
        kvx_draw_coverage_line(grey.view(), 2, 19, 5, 0, 255, 255, 255, c);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                EXPECT_LE(dark.at(x, y)[0], 175) << x << "," << y;
                EXPECT_GE(grey.at(x, y)[0], 128) << x << "," << y;
            }
    }
}

} // namespace
