// The Win32 drawables: the DIB's stride and background, the shared blits and
// stretch (the same bytes as on X11, in blue-green-red order), the normal
// and grey transfers to a real window, read back from it.
#include <cstring>
#include <vector>

#include "ui/kvx_catmull_rom.h"
#include "ui/kvx_pixel_view.h"
#include "ui/kvx_surface_ops.h"
#include "win32_engine_fixture.h"

namespace {

// One DIB pixel, with its fields in the DIB's blue-green-red byte order.
struct Bgr {
    int b, g, r;
    bool operator==(const Bgr& o) const { return b == o.b && g == o.g && r == o.r; }
};

// Rows start stride bytes apart and each pixel takes 3 bytes. For example, pixel (2, 1) with a
// stride of 12 is at byte 12 + 6 = 18.
Bgr dib_pixel(const kvx_pixmap* p, int x, int y) {
    const uint8_t* q = p->bits + static_cast<size_t>(y) * p->stride + x * 3;
    return Bgr{q[0], q[1], q[2]};
}

// Writes each pixel as blue, green, red and leaves the row padding bytes untouched.
void fill_dib(kvx_pixmap* p, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x) {
            uint8_t* q = p->bits + static_cast<size_t>(y) * p->stride + x * 3;
            q[0] = b;
            q[1] = g;
            q[2] = r;
        }
}

// An RGBA panel with a pattern every channel of which changes.
kvx_pixbuf* pattern_panel(int w, int h) {
    // Pixels take 4 bytes each in red, green, blue, alpha order, with rows rowstride bytes apart.
    // The uint8_t casts wrap the products at 256, and alpha is always 255.
    kvx_pixbuf* p = KVX_engine::kvx_pixbuf_new_with_allocation(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = p->data + static_cast<size_t>(y) * p->rowstride + x * 4;
            q[0] = static_cast<uint8_t>(x * 37 + y * 11);
            q[1] = static_cast<uint8_t>((x ^ y) * 13);
            q[2] = static_cast<uint8_t>(y * 29 + 7);
            q[3] = 255;
        }
    return p;
}

// Each test opens the display connection before it uses the engine and stops the engine at the
// end.
class KvxWin32Drawables : public ::testing::Test {
protected:
    void SetUp() override { engine.open_display_connection(); }
    void TearDown() override { engine.stop_engine(); }
    KVX_engine engine{"4CFE23A1123D"};
};

TEST_F(KvxWin32Drawables, RowsArePaddedToFourBytes) {
    // The stride is the width times 3, rounded up to a multiple of 4. So 3 gives 9, rounded to 12;
    // 5 gives 15, rounded to 16; and 828 gives 2484, which is already a multiple of 4.
    for (auto [width, stride] : {std::pair{3, 12}, {4, 12}, {5, 16}, {828, 2484}}) {
        kvx_pixmap* p = engine.kvx_pixmap_create_fixed(width, 2);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->stride, stride) << width;
        EXPECT_EQ(p->info.bmiHeader.biHeight, -2); // top-down
        EXPECT_EQ(p->info.bmiHeader.biBitCount, 24);
        engine.kvx_pixmap_destroy(p);
    }
}

TEST_F(KvxWin32Drawables, BackgroundDotsAndGrip) {
    const int w = 100, h = 50;
    kvx_pixmap* p = engine.kvx_pixmap_create_fixed(w, h, 112, 112, 112, 20, 1, 8, 1);
    ASSERT_NE(p, nullptr);
    const Bgr grey{32, 32, 32}, black{0, 0, 0}, amber{0, 142, 197};
    EXPECT_EQ(dib_pixel(p, 0, 0), grey);
    EXPECT_EQ(dib_pixel(p, 1, 0), black);
    EXPECT_EQ(dib_pixel(p, 8, 8), grey);
    EXPECT_EQ(dib_pixel(p, 8, 9), black);
    EXPECT_EQ(dib_pixel(p, w - 2, h - 2), amber);
    // In the grip's triangle, dots of 2 x 2 on a 4-pixel pitch.
    EXPECT_EQ(dib_pixel(p, w - 3, h - 2), amber);
    EXPECT_EQ(dib_pixel(p, w - 4, h - 2), black);
    EXPECT_EQ(dib_pixel(p, w - 5, h - 3), black);
    EXPECT_EQ(dib_pixel(p, w - 6, h - 2), amber);
    // The padding bytes of a row stay zero.
    for (int x = w * 3; x < p->stride; ++x) EXPECT_EQ(p->bits[x], 0) << x;
    engine.kvx_pixmap_destroy(p);
}

TEST_F(KvxWin32Drawables, CopyAndStretchGiveTheX11Bytes) {
    // The X11 back-end's 32-bit TrueColor image of the same size.
    const int w = 61, h = 37;
    kvx_pixbuf* panel = pattern_panel(40, 25);
    // One 32-bit word per pixel, with red in bits 16 to 23, green in bits 8 to 15 and blue in bits
    // 0 to 7, as the masks below state.
    std::vector<uint32_t> x11(static_cast<size_t>(w) * h, 0);
    const kvx_surface x11_surface{reinterpret_cast<uint8_t*>(x11.data()),
                                  w * 4,
                                  w,
                                  h,
                                  4,
                                  false,
                                  kvx_pixel_format_from_masks(0xFF0000u, 0x00FF00u, 0x0000FFu)};
    kvx_pixmap* dib = engine.kvx_pixmap_create_fixed(w, h);
    ASSERT_NE(dib, nullptr);
    // Unpacks each X11 word into blue, green and red and compares it with the DIB pixel at the
    // same place. It reports the x and y of the first mismatch.
    auto same_bytes = [&] {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t v = x11[static_cast<size_t>(y) * w + x];
                const Bgr expected{int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)};
                if (!(dib_pixel(dib, x, y) == expected)) return testing::AssertionFailure() << x << "," << y;
            }
        return testing::AssertionSuccess();
    };
    // Both back-ends get the same panel area and destination, so the two images must match pixel
    // for pixel.
    engine.kvx_blit_pixbuf_fixed(dib, panel, 3, 4, 5, 6, 30, 20);
    kvx_surface_copy_rgba(x11_surface, kvx_view_of(panel), kvx_area{3, 4, 5, 6, 30, 20});
    EXPECT_TRUE(same_bytes());
    // The two images start each zoom equal, so any pixel the two stretches write differently shows
    // up in the comparison.
    for (float zoom : {1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(zoom);
        engine.kvx_stretch_blit_pixbuf_CATROM2(panel, dib, 2, 1, w - 4, h - 3, 3, 2, zoom);
        kvx_stretch_catrom(kvx_view_of(panel), x11_surface, 2, 1, w - 4, h - 3, 3, 2, zoom);
        EXPECT_TRUE(same_bytes());
    }
    engine.kvx_pixmap_destroy(dib);
    KVX_engine::kvx_pixbuf_destroy_with_allocation(panel);
}

TEST_F(KvxWin32Drawables, ADrawableThatCannotBeMadeIsNull) {
    // Sizes this large cannot be made into a DIB, so creation returns null. The calls that follow
    // take null drawables, and the test passes only if they return without crashing.
    EXPECT_EQ(engine.kvx_pixmap_create_fixed(40000, 10), nullptr);
    EXPECT_EQ(engine.kvx_pixmap_create_fixed(10, 40000, 112, 112, 112, 20, 1, 8, 1), nullptr);
    kvx_pixbuf* panel = pattern_panel(4, 4);
    engine.kvx_blit_pixbuf_fixed(nullptr, panel, 0, 0, 0, 0, 4, 4);
    engine.kvx_stretch_blit_pixbuf_CATROM2(panel, nullptr, 0, 0, 4, 4, 0, 0, 2.0f);
    engine.kvx_draw_kvx_drawable(0, nullptr, 0, 0, 0, 0, 4, 4);
    engine.kvx_draw_kvx_drawable_mono(0, nullptr, 0, 0, 0, 0, 4, 4, 1.0f);
    KVX_engine::kvx_pixbuf_destroy_with_allocation(panel);
}

// Transfers to a real window, read back from its device context.
class KvxWin32WindowDraw : public KvxWin32Drawables {
protected:
    void SetUp() override {
        KvxWin32Drawables::SetUp();
        // The window is 40 x 20, twice the size of the drawable, so each draw also leaves blue
        // pixels around it to check.
        window = std::make_unique<EngineWindow>(engine, host, 40, 20);
        ASSERT_GE(window->window, 0);
        // UpdateWindow runs any pending paint now, before the blue fill rather than after it.
        UpdateWindow(window->hwnd());
        pixmap = engine.kvx_pixmap_create_fixed(20, 10);
        ASSERT_NE(pixmap, nullptr);
        // Start from a known colour everywhere.
        kvx_pixmap* blue = engine.kvx_pixmap_create_fixed(40, 20);
        fill_dib(blue, 0, 0, 255);
        engine.kvx_draw_kvx_drawable(window->window, blue, 0, 0, 0, 0, 40, 20);
        engine.kvx_pixmap_destroy(blue);
    }
    void TearDown() override {
        engine.kvx_pixmap_destroy(pixmap);
        KvxWin32Drawables::TearDown();
    }
    // Reads the whole window for each pixel. The values are 0xRRGGBB, as the expectations below
    // compare them.
    uint32_t at(int x, int y) { return read_window_pixels(window->hwnd()).at(x, y); }

    HostWindow host;
    std::unique_ptr<EngineWindow> window;
    kvx_pixmap* pixmap = nullptr;
};

TEST_F(KvxWin32WindowDraw, TheSourceAreaIsCutToTheDrawable) {
    fill_dib(pixmap, 255, 0, 0);
    // 20 x 10 asked from (15, 5): only 5 x 5 exist.
    engine.kvx_draw_kvx_drawable(window->window, pixmap, 15, 5, 0, 0, 20, 10);
    const WindowPixels px = read_window_pixels(window->hwnd());
    ASSERT_EQ(px.width, 40);
    EXPECT_EQ(px.at(4, 4), 0xFF0000u);
    EXPECT_EQ(px.at(5, 0), 0x0000FFu);
    EXPECT_EQ(px.at(0, 5), 0x0000FFu);
    // A negative source origin starts at 0.
    fill_dib(pixmap, 0, 255, 0);
    // The origin (-3, -2) is taken as (0, 0) with the 4 x 4 size kept, so green covers (20..23,
    // 10..13) and (24, 13) stays blue.
    engine.kvx_draw_kvx_drawable(window->window, pixmap, -3, -2, 20, 10, 4, 4);
    EXPECT_EQ(at(23, 13), 0x00FF00u);
    EXPECT_EQ(at(24, 13), 0x0000FFu);
}

TEST_F(KvxWin32WindowDraw, GreyBandsTwoRowsHighAtScaleOne) {
    fill_dib(pixmap, 200, 100, 40);
    engine.kvx_draw_kvx_drawable_mono(window->window, pixmap, 0, 0, 0, 0, 20, 10, 1.0f);
    // grey = 200 / 4 + 100 / 2 + 40 / 8 = 105; darkened by an eighth: 92.
    const WindowPixels px = read_window_pixels(window->hwnd());
    ASSERT_EQ(px.width, 40);
    for (int y = 0; y < 8; ++y) {
        // Rows go in pairs by y / 2: rows 0 and 1 give 0, the darker 92; rows 2 and 3 give 1, the
        // plain 105; and the pattern repeats.
        const uint32_t grey = (y / 2) % 2 == 0 ? 92u : 105u;
        EXPECT_EQ(px.at(3, y), grey * 0x010101u) << y;
    }
    // The drawable keeps its colours.
    EXPECT_EQ(dib_pixel(pixmap, 3, 3), (Bgr{40, 100, 200}));
    // A partial draw is banded by the drawable's rows.
    engine.kvx_draw_kvx_drawable_mono(window->window, pixmap, 0, 3, 30, 3, 4, 4, 1.0f);
    EXPECT_EQ(at(31, 3), 105u * 0x010101u);
    EXPECT_EQ(at(31, 4), 92u * 0x010101u);
}

} // namespace
