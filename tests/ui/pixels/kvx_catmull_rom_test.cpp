/*
 * Tests for the fixed-point Catmull-Rom code: per-tap weights, the clamped 4-tap filter, and
 * kvx_stretch_catrom. kvx_stretch_catrom scales an RGBA source onto a surface area, with the image
 * placed at an origin and a zoom. The stretch tests fill the surface with a marker first, so the
 * pixels that were not written can be found afterwards. They check the result code, a copy at zoom
 * 1, interpolation at zoom 2, tiled redraws against a whole redraw, clipping, rejected arguments
 * and an unsupported pixel format.
 */
#include "ui/kvx_catmull_rom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "pixel_fixtures.h"

namespace {

TEST(KvxCatmullRom, TapWeights) {
    // f is the fraction between source pixels in 256ths. Weights are in 256ths too, so 256 means
    // 1.0.
    struct Case {
        int f;
        int w[4];
    };
    // Every row sums to 256, so flat input comes out unchanged. At f = 128 the cubic for tap -1
    // gives -0.0625, and -0.0625 × 256 = -16.
    const Case cases[] = {
        {0, {0, 256, 0, 0}},
        {128, {-16, 144, 144, -16}},
        {64, {-18, 222, 58, -6}},
    };
    for (const Case& c : cases)
        for (int k = -1; k <= 2; ++k) EXPECT_EQ(kvx_catrom_weight(k, c.f), c.w[k + 1]) << c.f << " " << k;
    for (int f = 0; f < 256; ++f) { // the fixed-point kernel stays within a step of the cubic
        const double t = f / 256.0;
        const double exact = -0.5 * t * t * t + t * t - 0.5 * t; // tap -1
        // A tolerance of 4 allows for rounding in the fixed-point kernel at every f.
        EXPECT_NEAR(kvx_catrom_weight(-1, f), exact * 256, 4.0) << f;
    }
}

TEST(KvxCatmullRom, FilterClampsToBytes) {
    EXPECT_EQ(kvx_catrom_filter(128, 255, 0, 0, 255), 0);   // overshoot below 0
    EXPECT_EQ(kvx_catrom_filter(128, 0, 255, 255, 0), 255); // overshoot above 255
    EXPECT_EQ(kvx_catrom_filter(0, 9, 77, 200, 3), 77);
    // (144·200 - 16·200)/256 = 100, exactly halfway.
    EXPECT_EQ(kvx_catrom_filter(128, 0, 0, 200, 200), 100);
}

rgba_image random_image(int w, int h, unsigned seed) {
    rgba_image img(w, h);
    std::mt19937 rng(seed);
    for (auto& b : img.bytes) b = uint8_t(rng());
    return img;
}

void fill_surface(surface_image& s, uint32_t value) {
    // Writes through kvx_surface_put, so the marker is stored in the surface's own format and
    // later reads compare like with like.
    for (int y = 0; y < s.s.height; ++y)
        for (int x = 0; x < s.s.width; ++x) kvx_surface_put(s.s, x, y, value);
}

// A marker value: any pixel still holding it was not written by the stretch.
constexpr uint32_t sentinel = 0xABCDEF;

TEST(KvxCatmullRom, ZoomOneReproducesTheSourceAndSparesTheLastRowAndColumn) {
    rgba_image src = random_image(20, 10, 1);
    surface_image dst(20, 10);
    fill_surface(dst, sentinel);
    EXPECT_EQ(kvx_stretch_catrom(src.view(), dst.s, 0, 0, 20, 10, 0, 0, 1.0f), kvx_stretch_result::drawn);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            // At zoom 1 the surface's last column and row are left unwritten. Every other pixel
            // copies its source pixel exactly.
            if (x == 19 || y == 9) {
                EXPECT_EQ(kvx_surface_get(dst.s, x, y), sentinel) << x << "," << y;
            } else {
                const uint8_t* p = src.at(x, y);
                EXPECT_EQ(dst.rgb(x, y), (std::vector<int>{p[0], p[1], p[2]})) << x << "," << y;
            }
        }
}

TEST(KvxCatmullRom, ZoomTwoInterpolatesBetweenSourcePixels) {
    rgba_image src(2, 1);
    src.set(1, 0, 200, 200, 200);
    surface_image dst(8, 4);
    // The source is one black pixel and one 200-grey pixel. At zoom 2, destination pixel 1 falls
    // halfway between them, giving 100.
    kvx_stretch_catrom(src.view(), dst.s, 0, 0, 8, 4, 0, 0, 2.0f);
    EXPECT_EQ(dst.rgb(0, 0)[0], 0);
    EXPECT_EQ(dst.rgb(1, 0)[0], 100);
    EXPECT_EQ(dst.rgb(2, 0)[0], 200);
    EXPECT_EQ(dst.rgb(1, 1), dst.rgb(1, 0)); // row 1 samples the one source row at 0.5
    EXPECT_EQ(dst.rgb(1, 2)[0], 0);          // row 2 lies past the source and is not drawn
}

TEST(KvxCatmullRom, PartialAreasMatchTheWholeStretch) {
    // An expose redraws a small rectangle: it must give the same pixels as a
    // stretch of the whole drawable.
    rgba_image src = random_image(31, 17, 2);
    for (float zoom : {1.0f, 1.25f, 1.5f, 2.0f}) {
        // The area runs past the scaled image. At zoom 1.5, W = 46 + 6 = 52 and H = 25 + 5 = 30,
        // so the tiles also reach the part with nothing to draw.
        const int W = int(31 * zoom) + 6, H = int(17 * zoom) + 5;
        surface_image whole(W, H), parts(W, H);
        kvx_stretch_catrom(src.view(), whole.s, 0, 0, W, H, 3, 2, zoom);
        for (int y = 0; y < H; y += 5)
            for (int x = 0; x < W; x += 7) kvx_stretch_catrom(src.view(), parts.s, x, y, 7, 5, 3, 2, zoom);
        EXPECT_EQ(parts.bytes, whole.bytes) << zoom;
    }
}

TEST(KvxCatmullRom, AreaLeftOfTheOriginDrawsFromTheOrigin) {
    rgba_image src(4, 4, 255, 0, 0);
    surface_image dst(20, 20);
    fill_surface(dst, sentinel);
    // The area spans 0 to 5, but with the origin at (5,5) all four source columns and rows are
    // drawn at 5 to 8.
    kvx_stretch_catrom(src.view(), dst.s, 0, 0, 6, 6, 5, 5, 1.0f);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool drawn = x >= 5 && x <= 8 && y >= 5 && y <= 8;
            EXPECT_EQ(kvx_surface_get(dst.s, x, y), drawn ? 0xFF0000u : sentinel) << x << "," << y;
        }
}

TEST(KvxCatmullRom, NeverWritesOutsideTheSurface) {
    rgba_image src = random_image(8, 8, 3);
    surface_image dst(10, 10);
    fill_surface(dst, sentinel);
    // The area starts left of and above an origin near the far corner.
    kvx_stretch_catrom(src.view(), dst.s, 0, 0, 9, 9, 8, 8, 1.0f);
    // With the origin at (8,8) only (8,8) is drawn. Column 9 and row 9 are the surface's last and
    // stay unwritten.
    EXPECT_NE(kvx_surface_get(dst.s, 8, 8), sentinel);
    EXPECT_EQ(kvx_surface_get(dst.s, 9, 8), sentinel);
    EXPECT_EQ(kvx_surface_get(dst.s, 8, 9), sentinel);
    // Out-of-range areas, origins and zooms draw nothing.
    const struct {
        // In order: the area starts past the surface, the origin lies past it, the width is
        // negative, the zoom is zero, negative, NaN or near zero, and the origin puts the image
        // far away from the area.
        int x, y, w, h, ox, oy;
        float zoom;
    } nothing[] = {
        {10, 0, 5, 5, 0, 0, 1.0f}, {0, 10, 5, 5, 0, 0, 1.0f}, {0, 0, 5, 5, 10, 0, 1.0f},
        {0, 0, -5, 5, 0, 0, 1.0f}, {0, 0, 5, 5, 0, 0, 0.0f},  {0, 0, 5, 5, 0, 0, -2.0f},
        {0, 0, 5, 5, 0, 0, NAN},   {0, 0, 5, 5, 0, 0, 1e-9f}, {5, 5, 4, 4, -400, -400, 1.0f},
    };
    for (const auto& n : nothing) {
        surface_image fresh(10, 10);
        fill_surface(fresh, sentinel);
        // Each case gets a fresh surface, so one case cannot mask a stray write in another.
        const auto result = kvx_stretch_catrom(src.view(), fresh.s, n.x, n.y, n.w, n.h, n.ox, n.oy, n.zoom);
        EXPECT_EQ(result, kvx_stretch_result::nothing_to_draw) << n.x << " " << n.ox << " " << n.zoom;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) ASSERT_EQ(kvx_surface_get(fresh.s, x, y), sentinel);
    }
}

TEST(KvxCatmullRom, UnsupportedSurfaceIsReportedAndUntouched) {
    rgba_image src = random_image(4, 4, 4);
    surface_image indexed(8, 8, 1, 0, 0, 0);
    // The format check must report unsupported_format and leave every byte of the zeroed surface
    // as it was.
    EXPECT_EQ(kvx_stretch_catrom(src.view(), indexed.s, 0, 0, 8, 8, 0, 0, 2.0f),
              kvx_stretch_result::unsupported_format);
    for (uint8_t b : indexed.bytes) EXPECT_EQ(b, 0);
}

} // namespace
