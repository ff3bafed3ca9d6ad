/*
 * Tests writing RGBA areas onto packed surfaces and turning a surface grey. Copy ignores source
 * alpha and writes opaque colour. Blend skips pixels with alpha below 16 and blends the rest onto
 * the colour the surface already holds. On the 1-byte maskless surface all three calls return
 * false, and copy and blend leave the bytes zero.
 */
#include "ui/kvx_surface_ops.h"

#include <gtest/gtest.h>

#include "pixel_fixtures.h"

namespace {

TEST(KvxSurfaceOps, CopyIsOpaqueAndBlendSkipsFaintPixels) {
    rgba_image src(4, 1);
    src.set(0, 0, 255, 0, 0, 0);
    src.set(1, 0, 255, 0, 0, 15);
    src.set(2, 0, 255, 0, 0, 16);
    src.set(3, 0, 255, 0, 0, 255);
    for (surface_image dst : {surface_image(4, 2), surface_image::rgb565(4, 2), surface_image::rgb555(4, 2)}) {
        // Source row 0 goes to surface row 1 whatever its alpha, so all four pixels read pure red.
        ASSERT_TRUE(kvx_surface_copy_rgba(dst.s, src.view(), kvx_area{0, 0, 0, 1, 4, 1}));
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.rgb(x, 1), (std::vector<int>{255, 0, 0}));
        ASSERT_TRUE(kvx_surface_blend_rgba(dst.s, src.view(), kvx_area{0, 0, 0, 0, 4, 1}));
        EXPECT_EQ(dst.rgb(0, 0)[0], 0);
        EXPECT_EQ(dst.rgb(1, 0)[0], 0);
        EXPECT_EQ(dst.rgb(2, 0)[0] > 0, true);
        EXPECT_GE(dst.rgb(3, 0)[0], 247); // 254 in 8 bits, its top bits in 5
    }
    surface_image indexed(4, 1, 1, 0, 0, 0);
    EXPECT_FALSE(kvx_surface_copy_rgba(indexed.s, src.view(), kvx_area{0, 0, 0, 0, 4, 1}));
    EXPECT_FALSE(kvx_surface_blend_rgba(indexed.s, src.view(), kvx_area{0, 0, 0, 0, 4, 1}));
    for (uint8_t b : indexed.bytes) EXPECT_EQ(b, 0);
}

TEST(KvxSurfaceOps, BlendAddsOntoWhatTheSurfaceHolds) {
    rgba_image src(1, 1, 200, 100, 0, 128);
    surface_image dst(1, 1);
    kvx_surface_put(dst.s, 0, 0, 0x0000FF);
    kvx_surface_blend_rgba(dst.s, src.view(), kvx_area{0, 0, 0, 0, 1, 1});
    // Red 0 toward 200 at 128 gives 100, and green gives 50. Blue 255 toward 0 gives (−255·128) >>
    // 8 = −128, so 127.
    EXPECT_EQ(dst.rgb(0, 0), (std::vector<int>{100, 50, 127}));
}

TEST(KvxSurfaceOps, GreyBandsFollowTheScale) {
    for (int y = 0; y < 12; ++y) {
        // The bands are 2 × scale rows deep, dark then light, repeating.
        EXPECT_EQ(kvx_grey_row_is_dark(y, 1.0f), y % 4 < 2) << y;
        EXPECT_EQ(kvx_grey_row_is_dark(y, 2.0f), y % 8 < 4) << y;
        EXPECT_EQ(kvx_grey_row_is_dark(y, 0.0f), y % 4 < 2) << y; // no scale: bands of scale 1
    }
    surface_image s(3, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x) kvx_surface_put(s.s, x, y, 0xFFFFFF);
    ASSERT_TRUE(kvx_surface_make_grey(s.s, 1.0f));
    // 255 / 4 + 255 / 2 + 255 / 8 = 221, darkened to 221 - 27
    const int expected[] = {194, 194, 221, 221, 194, 194};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(s.rgb(2, y), (std::vector<int>(3, expected[y]))) << y;
}

TEST(KvxSurfaceOps, GreyOfSixteenBitPixelsWeighsTheRawBlueField) {
    surface_image s = surface_image::rgb565(1, 3);
    kvx_surface_put(s.s, 0, 2, kvx_pack_rgb(s.s.format, 0, 0, 255));
    kvx_surface_put(s.s, 0, 1, kvx_pack_rgb(s.s.format, 255, 0, 0));
    ASSERT_TRUE(kvx_surface_make_grey(s.s, 1.0f));
    EXPECT_EQ(kvx_surface_get(s.s, 0, 2), kvx_pack_rgb(s.s.format, 3, 3, 3));    // 31 / 8
    EXPECT_EQ(kvx_surface_get(s.s, 0, 1), kvx_pack_rgb(s.s.format, 56, 56, 56)); // 63, darkened
    surface_image indexed(2, 2, 1, 0, 0, 0);
    EXPECT_FALSE(kvx_surface_make_grey(indexed.s, 1.0f));
}

} // namespace
