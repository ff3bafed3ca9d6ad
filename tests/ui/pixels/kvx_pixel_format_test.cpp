/*
 * Tests building a pixel format from three colour masks, packing and unpacking colours through it,
 * and reading and writing the packed pixels of a kvx_surface. The union of the masks picks 8-8-8,
 * 5-6-5 or 5-5-5 in either channel order, and every other layout is unsupported. Packing keeps the
 * top bits of each 8-bit channel inside its mask, and unpacking widens them back. The surface
 * tests use surface_image from the fixtures.
 */
#include "ui/kvx_pixel_format.h"

#include <gtest/gtest.h>

#include "pixel_fixtures.h"

namespace {

TEST(KvxPixelFormat, MaskUnionChoosesTheFormat) {
    struct Case {
        uint32_t r, g, b;
        kvx_format_kind kind;
    };
    // Only valid mask unions pick a kind: 0xFFFFFF, 0xFFFF or 0x7FFF with no overlap and no gap.
    // The overlapping case also unions to 0xFFFFFF and is still refused.
    const Case cases[] = {
        {0xFF0000, 0xFF00, 0xFF, kvx_format_kind::rgb888},
        {0xFF, 0xFF00, 0xFF0000, kvx_format_kind::rgb888}, // BGR
        {0xF800, 0x7E0, 0x1F, kvx_format_kind::rgb565},
        {0x1F, 0x7E0, 0xF800, kvx_format_kind::rgb565},
        {0x7C00, 0x3E0, 0x1F, kvx_format_kind::rgb555},
        {0, 0, 0, kvx_format_kind::unsupported},                    // 8-bit PseudoColor
        {0x3FF00000, 0xFFC00, 0x3FF, kvx_format_kind::unsupported}, // 10-10-10
        {0xF00, 0xF0, 0xF, kvx_format_kind::unsupported},           // 4-4-4
        {0xFF0000, 0xFF0000, 0xFFFF, kvx_format_kind::unsupported}, // overlapping
        {0xF0F0F0, 0x0F0F00, 0x0F, kvx_format_kind::unsupported},   // gaps
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvx_pixel_format_from_masks(c.r, c.g, c.b).kind, c.kind) << std::hex << c.r << " " << c.g;
}

TEST(KvxPixelFormat, PackingFollowsTheMasks) {
    const kvx_pixel_format rgb = kvx_pixel_format_from_masks(0xFF0000, 0xFF00, 0xFF);
    const kvx_pixel_format bgr = kvx_pixel_format_from_masks(0xFF, 0xFF00, 0xFF0000);
    const kvx_pixel_format r565 = kvx_pixel_format_from_masks(0xF800, 0x7E0, 0x1F);
    const kvx_pixel_format r555 = kvx_pixel_format_from_masks(0x7C00, 0x3E0, 0x1F);
    EXPECT_EQ(kvx_pack_rgb(rgb, 0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(kvx_pack_rgb(bgr, 0x12, 0x34, 0x56), 0x563412u);
    for (int r : {0, 7, 8, 130, 255})
        for (int g : {0, 3, 4, 200, 255})
            for (int b : {0, 9, 255}) {
                // 5-6-5 keeps the top 5, 6 and 5 bits of each byte. Red 130 (0x82) becomes 0x8000,
                // green 200 becomes 0x640, and blue 9 becomes 1.
                EXPECT_EQ(kvx_pack_rgb(r565, r, g, b),
                          uint32_t(((r << 8) & 0xFF00 & 0xF800) | ((g << 3) & 0x7F8 & 0x7E0) | ((b >> 3) & 0x1F)));
                EXPECT_EQ(kvx_pack_rgb(r555, r, g, b),
                          uint32_t(((r << 7) & 0x7F80 & 0x7C00) | ((g << 2) & 0x3FC & 0x3E0) | ((b >> 3) & 0x1F)));
            }
}

TEST(KvxPixelFormat, UnpackingRepeatsTheTopBits) {
    const kvx_pixel_format r565 = kvx_pixel_format_from_masks(0xF800, 0x7E0, 0x1F);
    const kvx_pixel_format bgr = kvx_pixel_format_from_masks(0xFF, 0xFF00, 0xFF0000);
    int r, g, b;
    // Widening copies each field's top bits into the freed low bits. Red 16 gives 16<<3 | 16>>2 =
    // 132, green 32 gives 32<<2 | 32>>4 = 130, and blue 31 gives 255.
    kvx_unpack_rgb(r565, (16u << 11) | (32u << 5) | 31u, &r, &g, &b);
    EXPECT_EQ(r, 132); // 5-bit 16
    EXPECT_EQ(g, 130); // 6-bit 32
    EXPECT_EQ(b, 255);
    kvx_unpack_rgb(bgr, 0x563412, &r, &g, &b);
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);
}

TEST(KvxSurface, PixelsAreStoredInTheSurfaceByteOrder) {
    surface_image lsb(2, 1, 4);
    surface_image msb(2, 1, 4, 0xFF0000, 0xFF00, 0xFF, true);
    surface_image packed24(2, 1, 3);
    kvx_surface_put(lsb.s, 1, 0, 0x123456);
    kvx_surface_put(msb.s, 1, 0, 0x123456);
    kvx_surface_put(packed24.s, 1, 0, 0x123456);
    // Low-byte-first surfaces store 0x123456 as 56 34 12 00, and msb_first ones store it high byte
    // first. 3-byte surfaces keep just the low three bytes.
    EXPECT_EQ(std::vector<uint8_t>(lsb.bytes.begin() + 4, lsb.bytes.end()),
              (std::vector<uint8_t>{0x56, 0x34, 0x12, 0}));
    EXPECT_EQ(std::vector<uint8_t>(msb.bytes.begin() + 4, msb.bytes.end()),
              (std::vector<uint8_t>{0, 0x12, 0x34, 0x56}));
    EXPECT_EQ(std::vector<uint8_t>(packed24.bytes.begin() + 3, packed24.bytes.end()),
              (std::vector<uint8_t>{0x56, 0x34, 0x12}));
    EXPECT_EQ(kvx_surface_get(msb.s, 1, 0), 0x123456u);
    EXPECT_EQ(kvx_surface_get(packed24.s, 1, 0), 0x123456u);
    EXPECT_FALSE(kvx_surface_supported(surface_image(2, 1, 2).s)); // 8-8-8 cannot fit 16 bits
    EXPECT_FALSE(kvx_surface_supported(surface_image(2, 1, 1, 0, 0, 0).s));
}

} // namespace
