// The Cocoa toolkit engine's drawables: the background and grip, opaque
// copies and blends of images into them, the stretch between two of them; the
// inline-image reader; the pointer tracker.
#include "cocoa_engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "ui/kvx_catmull_rom.h"
#include "ui/kvx_pixdata.h"

using namespace cocoa_engine_test;

namespace {

struct Image {
    kvx_pixbuf* p;
    Image(int w, int h) : p(kvx_pixbuf_allocate(w, h, 0)) {}
    ~Image() { kvx_pixbuf_free_with_pixels(p); }
    uint8_t* at(int x, int y) const { return p->data + static_cast<size_t>(y) * p->rowstride + x * 4; }
    void set(int x, int y, int r, int g, int b, int a) {
        uint8_t* q = at(x, y);
        q[0] = r;
        q[1] = g;
        q[2] = b;
        q[3] = a;
    }
};

bool is_amber(const Drawable& d, int x, int y) {
    return d.is(x, y, 197, 142, 0);
}

TEST(CocoaEngineDrawable, PanelSurfaceIsBlackButForTheAmberGripDots) {
    KVX_engine engine;
    auto d = make(&engine, 828, 161, 0, 0, 0, 20, 1, 8, 1);
    ASSERT_TRUE(d->p);
    EXPECT_EQ(d->p->rowstride, 828u * 4);
    EXPECT_TRUE(is_amber(*d, 826, 159));   // dx = dy = 0
    EXPECT_TRUE(d->is(827, 160, 0, 0, 0)); // the margin
    int amber = 0, other = 0;
    for (int y = 0; y < 161; ++y)
        for (int x = 0; x < 828; ++x) {
            if (is_amber(*d, x, y)) {
                ++amber;
                // Only in the triangle of the grip square.
                const int dx = 826 - x, dy = 159 - y;
                EXPECT_TRUE(dx >= 0 && dy >= 0 && dx + dy < 20) << x << "," << y;
            } else if (!d->is(x, y, 0, 0, 0)) {
                ++other;
            }
        }
    EXPECT_GT(amber, 0);
    EXPECT_EQ(other, 0);
}

TEST(CocoaEngineDrawable, BackgroundDotsAreTwoSeventhsOfTheBaseOnThePeriod) {
    KVX_engine engine;
    auto d = make(&engine, 868, 161, 112, 112, 112, 20, 1, 8, 1);
    int wrong = 0;
    for (int y = 0; y < 161; ++y)
        for (int x = 0; x < 868; ++x) {
            if (x > 846 && x <= 866 && y > 139 && y <= 159) continue; // the grip square
            const bool dot = x % 8 == 0 && y % 8 == 0;
            wrong += dot ? !d->is(x, y, 32, 32, 32) : !d->is(x, y, 0, 0, 0);
        }
    EXPECT_EQ(wrong, 0);
    // At twice the scale: 2-pixel dots every 16, 255 gives 72.
    auto big = make(&engine, 64, 64, 255, 255, 255, 40, 2, 16, 2);
    EXPECT_TRUE(big->is(17, 1, 72, 72, 72));
    EXPECT_TRUE(big->is(2, 0, 0, 0, 0));
}

TEST(CocoaEngineDrawable, GripsTooSmallForDotsAndEmptySizesDrawNothingAndCrashNothing) {
    KVX_engine engine;
    for (int grip = 1; grip <= 4; ++grip) {
        auto d = make(&engine, 40, 40, 112, 112, 112, grip, 1, 8, 1);
        ASSERT_TRUE(d->p);
        for (int y = 30; y < 40; ++y)
            for (int x = 30; x < 40; ++x) EXPECT_FALSE(is_amber(*d, x, y)) << grip;
    }
    EXPECT_EQ(engine.kvx_pixmap_create_fixed(0, 161, 0, 0, 0, 20, 1, 8, 1), nullptr);
    EXPECT_EQ(engine.kvx_pixmap_create_fixed(828, -1, 0, 0, 0, 20, 1, 8, 1), nullptr);
    engine.kvx_pixmap_destroy(nullptr);
    Image image(4, 4);
    engine.kvx_draw_pixbuf_fixed(nullptr, image.p, 0, 0, 0, 0, 4, 4);
    engine.kvx_blit_pixbuf_fixed(nullptr, image.p, 0, 0, 0, 0, 4, 4);
    auto d = make(&engine, 8, 8, 0, 0, 0, 20, 1, 8, 1);
    engine.kvx_draw_pixbuf_fixed(d->p, nullptr, 0, 0, 0, 0, 4, 4);
    engine.kvx_stretch_copy_pixmap_CATROM2(nullptr, d->p, 0, 0, 8, 8, 0, 0, 1.0f);
    engine.kvx_stretch_copy_pixmap_CATROM2(d->p, nullptr, 0, 0, 8, 8, 0, 0, 1.0f);
    EXPECT_TRUE(d->is(3, 3, 0, 0, 0));
}

TEST(CocoaEngineDrawable, BlendsEveryPixelAndCopiesAllFourBytes) {
    KVX_engine engine;
    auto d = make(&engine, 4, 1, 0, 0, 0, 20, 1, 8, 1);
    Image image(4, 1);
    image.set(0, 0, 255, 255, 255, 255); // opaque white onto black: one short
    image.set(1, 0, 200, 100, 50, 0);    // alpha 0: nothing
    image.set(2, 0, 255, 255, 255, 10);  // a faint pixel counts too (no threshold)
    image.set(3, 0, 128, 0, 0, 128);
    d->at(3, 0)[3] = 77; // the destination's alpha stays
    engine.kvx_draw_pixbuf_fixed(d->p, image.p, 0, 0, 0, 0, 4, 1);
    EXPECT_TRUE(d->is(0, 0, 254, 254, 254));
    EXPECT_TRUE(d->is(1, 0, 0, 0, 0));
    EXPECT_TRUE(d->is(2, 0, 9, 9, 9));
    EXPECT_TRUE(d->is(3, 0, 64, 0, 0, 77));

    engine.kvx_blit_pixbuf_fixed(d->p, image.p, 1, 0, 0, 0, 3, 1);
    EXPECT_TRUE(d->is(0, 0, 200, 100, 50, 0)); // the image's own alpha
    EXPECT_TRUE(d->is(2, 0, 128, 0, 0, 128));
}

TEST(CocoaEngineDrawable, BlocksReachingPastAnImageAreCutToIt) {
    // The frequency knobs are 86 wide on 85-wide strips.
    KVX_engine engine;
    auto blended = make(&engine, 100, 10, 0, 0, 0, 20, 1, 8, 1);
    auto copied = make(&engine, 100, 10, 0, 0, 0, 20, 1, 8, 1);
    Image strip(85, 10);
    for (int x = 0; x < 85; ++x) strip.set(x, 0, 255, 0, 0, 255);
    engine.kvx_draw_pixbuf_fixed(blended->p, strip.p, 0, 0, 10, 0, 86, 10);
    engine.kvx_blit_pixbuf_fixed(copied->p, strip.p, 0, 0, 10, 0, 86, 10);
    EXPECT_TRUE(blended->is(94, 0, 254, 0, 0));
    EXPECT_TRUE(copied->is(94, 0, 255, 0, 0));
    EXPECT_TRUE(blended->is(95, 0, 0, 0, 0)); // the column the strip lacks
    EXPECT_TRUE(copied->is(95, 0, 0, 0, 0));
}

TEST(CocoaEngineDrawable, StretchGivesTheX11BackEndsPixelsInRgbaOrder) {
    KVX_engine engine;
    auto panel = make(&engine, 828, 161, 0, 0, 0, 20, 1, 8, 1);
    std::mt19937 random(7);
    for (int y = 0; y < 161; ++y)
        for (int x = 0; x < 828; ++x)
            for (int c = 0; c < 3; ++c) panel->at(x, y)[c] = static_cast<uint8_t>(random());
    // A view at magnification 1.5 and backing scale 2: 1282 x 242 points,
    // the panel 20 points in.
    const int w = 2564, h = 484, ox = 40;
    const float zoom = 3.0f;
    auto view = make(&engine, w, h, 112, 112, 112, 40, 2, 16, 2);
    engine.kvx_stretch_copy_pixmap_CATROM2(panel->p, view->p, 0, 0, w, h, ox, 0, zoom);

    // The X11 back-end's drawable of a 32-bit TrueColor screen: B, G, R, X.
    std::vector<uint8_t> x11(static_cast<size_t>(w) * h * 4, 0);
    const kvx_surface surface{
        x11.data(), w * 4, w, h, 4, false, kvx_pixel_format_from_masks(0xFF0000u, 0x00FF00u, 0x0000FFu)};
    const kvx_rgba_view source{panel->p->data, static_cast<int>(panel->p->rowstride), 828, 161};
    ASSERT_EQ(kvx_stretch_catrom(source, surface, 0, 0, w, h, ox, 0, zoom), kvx_stretch_result::drawn);
    int wrong = 0;
    const int panel_end = ox + 828 * 3; // right of it the view keeps its background
    for (int y = 0; y < h - 1; ++y)
        for (int x = ox; x < panel_end; ++x) {
            const uint8_t* c = view->at(x, y);
            const uint8_t* b = &x11[(static_cast<size_t>(y) * w + x) * 4];
            wrong += c[0] != b[2] || c[1] != b[1] || c[2] != b[0] || c[3] != 255;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(view->is(0, 0, 32, 32, 32)); // left of the panel: the background
}

TEST(CocoaEngineImages, AnImageWithABadMagicGivesNullWithoutAWord) {
    KVX_engine engine;
    std::vector<uint8_t> image(24 + 4, 0);
    const uint8_t header[24] = {'G', 'd', 'k', 'P', 0, 0, 0, 28, 1, 1, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 1};
    std::copy(header, header + 24, image.begin());
    kvx_pixbuf* good = engine.kvx_pixbuf_new_from_inline(image.data(), 0);
    ASSERT_NE(good, nullptr); // the same image with its magic reads
    engine.kvx_pixbuf_destroy(good);
    for (int i = 0; i < 4; ++i) {
        std::vector<uint8_t> bad = image;
        bad[i] ^= 0x20;
        testing::internal::CaptureStdout();
        kvx_pixbuf* p = engine.kvx_pixbuf_new_from_inline(bad.data(), 0);
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << i;
        EXPECT_EQ(p, nullptr) << i;
    }
}

TEST(CocoaEngineTracker, DeltasAreTheMotionSinceTheLastEventUpPositive) {
    KVX_engine engine;
    engine.init_mouse(10.0f, 100.0f);
    EXPECT_EQ(engine.get_mouse_delta_y(90.0f), 10);
    EXPECT_EQ(engine.get_mouse_delta_y(90.0f), 0);
    EXPECT_EQ(engine.get_mouse_delta_x(25.0f), 15);
    EXPECT_EQ(engine.get_mouse_delta_x(20.0f), -5);
    engine.kvx_set_view_dimensions(828, 161);
    EXPECT_EQ(engine.kvx_view_width(), 828);
    EXPECT_EQ(engine.kvx_view_height(), 161);
}

} // namespace
