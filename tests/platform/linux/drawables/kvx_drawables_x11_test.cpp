// The engine test helpers bring GoogleTest before Xlib, whose macros clash with it.
#include "tests/platform/linux/kvx_engine_test_support.h"

#include <unistd.h>

#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The display of a colour depth, as test.sh exports it; empty when none.
std::string display_of_depth(int depth) {
    // For example, depth 16 reads DUNMERE_XVFB_16. Only depth 24 falls back to an existing
    // DISPLAY.
    const std::string var = "DUNMERE_XVFB_" + std::to_string(depth);
    if (const char* name = std::getenv(var.c_str())) return name;
    if (depth == 24 && std::getenv("DISPLAY")) return std::getenv("DISPLAY");
    return "";
}

// An engine connected to the display of one depth; DISPLAY stays pointed at it.
std::unique_ptr<KVX_engine> engine_on(const std::string& name) {
    // The engine's connection is opened with no name passed in, so the display is chosen through
    // DISPLAY, set before the engine is made. A failed connection gives nullptr, which the callers
    // assert on.
    setenv("DISPLAY", name.c_str(), 1);
    auto engine = std::make_unique<KVX_engine>();
    if (!engine->open_display_connection()) return nullptr;
    return engine;
}

struct Rgb {
    int r, g, b;
};

// Reads a pixel of an XImage back as the top bits of each component.
struct Fields {
    // Per component, shift is the lowest set bit of the image's mask and bits is the run of set
    // bits above it. For example, a red mask of 0xF800 gives shift 11 and bits 5.
    int shift[3], bits[3];
    explicit Fields(const XImage* image) {
        const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
        for (int c = 0; c < 3; ++c) {
            shift[c] = 0;
            bits[c] = 0;
            while (!((masks[c] >> shift[c]) & 1)) ++shift[c];
            while ((masks[c] >> (shift[c] + bits[c])) & 1) ++bits[c];
        }
    }
    // Each field is shifted down and masked to its width, so the result is at server precision,
    // not 8 bits.
    Rgb read(XImage* image, int x, int y) const {
        const unsigned long p = XGetPixel(image, x, y);
        return Rgb{int((p >> shift[0]) & ((1u << bits[0]) - 1)), int((p >> shift[1]) & ((1u << bits[1]) - 1)),
                   int((p >> shift[2]) & ((1u << bits[2]) - 1))};
    }
    // Brings an 8-bit expected component down to the field's width, so it compares with read().
    // For example, 200 in a 5-bit field is 200 >> 3 = 25.
    Rgb top_bits(Rgb c) const { return Rgb{c.r >> (8 - bits[0]), c.g >> (8 - bits[1]), c.b >> (8 - bits[2])}; }
};

// Lets EXPECT_EQ compare Rgb values and print them on failure.
bool operator==(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Pairs each pixbuf from kvx_pixbuf_new_with_allocation with its matching destroy, so early ASSERT
// returns still free it.
struct PixbufDeleter {
    void operator()(kvx_pixbuf* p) const { KVX_engine::kvx_pixbuf_destroy_with_allocation(p); }
};
using pixbuf_ptr = std::unique_ptr<kvx_pixbuf, PixbufDeleter>;

// Writes bytes 0 to 2 of each 4-byte pixel and leaves byte 3 as allocated. The values wrap as
// uint8_t, but the tests keep w at most 64 and h at most 32, so x*4 tops at 252 and y*8 at 248.
// For example, pixel (3,4) is (12,32,243).
pixbuf_ptr gradient(int w, int h) {
    pixbuf_ptr p(KVX_engine::kvx_pixbuf_new_with_allocation(w, h, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = p->data + y * p->rowstride + x * 4;
            px[0] = uint8_t(x * 4);
            px[1] = uint8_t(y * 8);
            px[2] = uint8_t(255 - x * 4);
        }
    return p;
}

class DrawablesAtDepth : public testing::TestWithParam<int> {
protected:
    // Skips when no server of this depth is known. Two connections are opened: the engine's own,
    // and reader_, a separate client used only to read pixels back.
    void SetUp() override {
        name_ = display_of_depth(GetParam());
        if (name_.empty()) GTEST_SKIP() << "no server of depth " << GetParam();
        engine_ = engine_on(name_);
        ASSERT_NE(engine_, nullptr);
        reader_ = XOpenDisplay(name_.c_str());
        ASSERT_NE(reader_, nullptr);
    }
    // reader_ is null after a skip or a failed open, hence the check.
    void TearDown() override {
        if (reader_) XCloseDisplay(reader_);
        engine_.reset();
    }

    // A mapped window of w x h, ready to be drawn into and read back. Without
    // backing store only visible pixels can be read, so it sits raised in the
    // screen's bottom-right corner, away from other tests' windows.
    int shown_window(int w, int h) {
        // A 6-pixel margin keeps the window inside the screen's bottom-right corner. The scale is
        // 1.0 and there is no user data.
        const int window = engine_->create_new_kvx_window(DisplayWidth(reader_, 0) - w - 6,
                                                          DisplayHeight(reader_, 0) - h - 6, w, h, 1.0f, nullptr);
        EXPECT_GE(window, 0);
        engine_->show_kvx_window(window);
        const Window id = KVXEngineProbe::x_window(*engine_, window);
        XRaiseWindow(reader_, id);
        // Polls at most 400 times 5 ms, about 2 s, for the window to become viewable. It goes on
        // regardless after that, and the readback then decides.
        for (int i = 0; i < 400; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(reader_, id, &a) && a.map_state == IsViewable) break;
            usleep(5000);
        }
        return window;
    }

    // The sync comes first so the engine's queued drawing has reached the server before reader_, a
    // different connection, reads the window.
    XImage* read_window(int window, int w, int h) {
        KVXEngineProbe::sync(*engine_);
        return XGetImage(reader_, KVXEngineProbe::x_window(*engine_, window), 0, 0, unsigned(w), unsigned(h), AllPlanes,
                         ZPixmap);
    }

    std::string name_;
    std::unique_ptr<KVX_engine> engine_;
    Display* reader_ = nullptr;
};

TEST_P(DrawablesAtDepth, BackgroundPatternInTheServerFormat) {
    // Only the given size and the pixels checked below are asserted. The pattern arguments are
    // passed as they stand.
    kvx_pixmap* pix = engine_->kvx_pixmap_create_fixed(868, 161, 112, 112, 112, 20, 1, 8, 1);
    ASSERT_NE(pix, nullptr);
    EXPECT_EQ(pix->width, 868);
    EXPECT_EQ(pix->height, 161);
    // Expected raw pixels: grey 32, the grip dot, a grip pixel between dots.
    struct Raw {
        unsigned long grid, grip_dot, grip_gap;
    };
    // The pixmap stores pixels in the server's raw format, so the expected values differ per
    // depth. The last branch is depth 15.
    const Raw raw = GetParam() == 24   ? Raw{0x202020, 0xC58E00, 0}
                    : GetParam() == 16 ? Raw{0x2104, 0x738E, 0x3186}
                                       : Raw{0x1084, 0x39CE, 0x18C6};
    EXPECT_EQ(XGetPixel(pix, 0, 0), raw.grid);
    // The pixel right of the grid pixel at (0,0) is black, so the grid is not a solid fill.
    EXPECT_EQ(XGetPixel(pix, 1, 0), 0u);
    EXPECT_EQ(XGetPixel(pix, 8, 8), raw.grid);
    // The bottom-right corner holds the grip: dots at (866,159), (865,158) and (849,159), a gap
    // pixel at (864,159), and grid again in the last row at (864,160).
    EXPECT_EQ(XGetPixel(pix, 866, 159), raw.grip_dot);
    EXPECT_EQ(XGetPixel(pix, 865, 158), raw.grip_dot);
    EXPECT_EQ(XGetPixel(pix, 849, 159), raw.grip_dot);
    EXPECT_EQ(XGetPixel(pix, 864, 159), raw.grip_gap);
    EXPECT_EQ(XGetPixel(pix, 864, 160), raw.grid);
    engine_->kvx_pixmap_destroy(pix);

    // Without pattern arguments, every pixel starts as raw 0.
    kvx_pixmap* blank = engine_->kvx_pixmap_create_fixed(5, 3);
    ASSERT_NE(blank, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(XGetPixel(blank, x, y), 0u);
    engine_->kvx_pixmap_destroy(blank);
    // Destroying a null pixmap must return without effect.
    engine_->kvx_pixmap_destroy(nullptr);
}

TEST_P(DrawablesAtDepth, BlitReachesTheWindowAndGreyDrawingLeavesTheDrawable) {
    const int w = 64, h = 32;
    pixbuf_ptr src = gradient(w, h);
    kvx_pixmap* pix = engine_->kvx_pixmap_create_fixed(w, h);
    ASSERT_NE(pix, nullptr);
    engine_->kvx_blit_pixbuf_fixed(pix, src.get(), 0, 0, 0, 0, w, h);
    const int window = shown_window(w, h);
    engine_->kvx_draw_kvx_drawable(window, pix, 0, 0, 0, 0, w, h);
    XImage* shown = read_window(window, w, h);
    ASSERT_NE(shown, nullptr);
    // The masks of the window image serve both to read pixels and to cut the expected gradient to
    // the same precision.
    const Fields f(shown);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = src->data + y * src->rowstride + x * 4;
            // ASSERT stops at the first mismatch instead of reporting up to 2048 failures.
            ASSERT_EQ(f.read(shown, x, y), f.top_bits(Rgb{s[0], s[1], s[2]})) << x << "," << y;
        }
    XDestroyImage(shown);

    // Grey bands on a white drawable; the drawable keeps its colours.
    pixbuf_ptr white(KVX_engine::kvx_pixbuf_new_with_allocation(w, h, 0));
    // Every byte is set to 255, alpha and row padding included, so the source is opaque white.
    std::memset(white->data, 255, size_t(white->rowstride) * h);
    engine_->kvx_blit_pixbuf_fixed(pix, white.get(), 0, 0, 0, 0, w, h);
    // A copy of the pixmap's bytes, to show that the mono draw writes only to the window and
    // leaves the pixmap as it was.
    const std::vector<char> before(pix->data, pix->data + pix->bytes_per_line * h);
    engine_->kvx_draw_kvx_drawable_mono(window, pix, 0, 0, 0, 0, w, h, 1.0f);
    EXPECT_EQ(std::vector<char>(pix->data, pix->data + pix->bytes_per_line * h), before);
    shown = read_window(window, w, h);
    ASSERT_NE(shown, nullptr);
    // 16-bit pixels weigh the raw 5-bit blue field: 63 + 127 + 3.
    const int plain = GetParam() == 24 ? 221 : 193;
    const int dark = plain - (plain >> 3);
    // Rows run in bands of two: rows 0, 1, 4 and 5 are dark, rows 2, 3, 6 and 7 plain. Only column
    // 10 of the first eight rows is checked.
    for (int y = 0; y < 8; ++y) {
        const int lum = (y % 4 < 2) ? dark : plain;
        EXPECT_EQ(f.read(shown, 10, y), f.top_bits(Rgb{lum, lum, lum})) << y;
    }
    XDestroyImage(shown);
    engine_->kvx_pixmap_destroy(pix);
}

TEST_P(DrawablesAtDepth, StretchAtZoomOneCopiesAndSparesTheLastRowAndColumn) {
    pixbuf_ptr src = gradient(40, 30);
    kvx_pixmap* pix = engine_->kvx_pixmap_create_fixed(40, 30);
    ASSERT_NE(pix, nullptr);
    // Raw pixel 1 marks every pixel the stretch does not write.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) XPutPixel(pix, x, y, 1);
    // At zoom 1, the last column (x 39) and the last row (y 29) of the 40 x 30 area must keep the
    // marker, and every other pixel must equal the source.
    engine_->kvx_stretch_blit_pixbuf_CATROM2(src.get(), pix, 0, 0, 40, 30, 0, 0, 1.0f);
    const Fields f(pix);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            if (x == 39 || y == 29) {
                ASSERT_EQ(XGetPixel(pix, x, y), 1u) << x << "," << y;
            } else {
                const uint8_t* s = src->data + y * src->rowstride + x * 4;
                ASSERT_EQ(f.read(pix, x, y), f.top_bits(Rgb{s[0], s[1], s[2]})) << x << "," << y;
            }
        }
    // At zoom 2 the even destination pixels fall on source pixels.
    engine_->kvx_stretch_blit_pixbuf_CATROM2(src.get(), pix, 4, 4, 10, 10, 0, 0, 2.0f);
    EXPECT_EQ(f.read(pix, 6, 8), f.top_bits(Rgb{3 * 4, 4 * 8, 255 - 3 * 4}));
    engine_->kvx_pixmap_destroy(pix);
}

TEST_P(DrawablesAtDepth, BlendSkipsFaintSourcePixels) {
    // Blue has only byte 2 set to 255. Red has byte 0 set to 255, with alphas 15, 16 and 255 in
    // byte 3.
    pixbuf_ptr blue(KVX_engine::kvx_pixbuf_new_with_allocation(3, 1, 0));
    pixbuf_ptr red(KVX_engine::kvx_pixbuf_new_with_allocation(3, 1, 0));
    const uint8_t alphas[3] = {15, 16, 255};
    for (int x = 0; x < 3; ++x) {
        blue->data[4 * x + 2] = 255;
        red->data[4 * x] = 255;
        red->data[4 * x + 3] = alphas[x];
    }
    kvx_pixmap* pix = engine_->kvx_pixmap_create_fixed(3, 1);
    ASSERT_NE(pix, nullptr);
    engine_->kvx_blit_pixbuf_fixed(pix, blue.get(), 0, 0, 0, 0, 3, 1);
    // The blit copies the blue as it is. The draw then blends the red over it by its alpha.
    engine_->kvx_draw_pixbuf_fixed(pix, red.get(), 0, 0, 0, 0, 3, 1);
    const Fields f(pix);
    // The expected values fit src*a/256 + dst*(256-a)/256, each term rounded down. Alpha 15 leaves
    // pure blue, so it is skipped. Alpha 16 gives 255*16/256 = 15 red and 255*240/256 = 239 blue.
    // Alpha 255 gives 254 red and 0 blue.
    EXPECT_EQ(f.read(pix, 0, 0), f.top_bits(Rgb{0, 0, 255}));
    EXPECT_EQ(f.read(pix, 1, 0), f.top_bits(Rgb{15, 0, 239}));
    EXPECT_EQ(f.read(pix, 2, 0), f.top_bits(Rgb{254, 0, 0}));
    engine_->kvx_pixmap_destroy(pix);
}

// Names the instances depth24, depth16 and depth15. Each one skips on its own when its server is
// missing.
INSTANTIATE_TEST_SUITE_P(Depths, DrawablesAtDepth, testing::Values(24, 16, 15),
                         [](const testing::TestParamInfo<int>& i) { return "depth" + std::to_string(i.param); });

// Builds the exact lines expected on stdout: the prefix with the function's name on every line,
// the bits per pixel, three zero masks, and a closing empty line.
std::string unsupported_lines(const char* function, int bpp) {
    const std::string p = std::string("*** Error *** ZELK-UI - KVX_engine ") + function + " - ";
    return p + "Image / display colour depth is not supported\n" + p + "bits per pixel is " + std::to_string(bpp) +
           "\n" + p + "red_mask is 0000\n" + p + "green_mask is 0000\n" + p + "blue_mask is 0000\n\n";
}

TEST(DrawablesAtDepth8, EveryTransferReportsTheDepthAndDrawsNothing) {
    const std::string name = display_of_depth(8);
    if (name.empty()) GTEST_SKIP() << "no 8-bit server";
    auto engine = engine_on(name);
    ASSERT_NE(engine, nullptr);
    pixbuf_ptr src = gradient(16, 16);
    // Every byte is 255, so the source is opaque white and any written pixel would show as
    // nonzero.
    std::memset(src->data, 255, size_t(src->rowstride) * 16);

    testing::internal::CaptureStdout();
    kvx_pixmap* pix = engine->kvx_pixmap_create_fixed(16, 16, 112, 112, 112, 20, 1, 8, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // the pattern stays black silently
    ASSERT_NE(pix, nullptr);
    // Taken from the pixmap, so the expected message matches whatever the 8-bit server uses.
    const int bpp = pix->bits_per_pixel;

    struct Case {
        const char* function;
        void (*run)(KVX_engine&, kvx_pixmap*, kvx_pixbuf*);
    };
    // The name in each case is the one the engine prints, which is not always the method called.
    // The fixed blit reports kvx_blit_pixbuf, and the stretch reports kvx_blit_pixbuf_scaled.
    const Case cases[] = {
        {"kvx_blit_pixbuf",
         [](KVX_engine& e, kvx_pixmap* d, kvx_pixbuf* s) { e.kvx_blit_pixbuf_fixed(d, s, 0, 0, 0, 0, 16, 16); }},
        {"kvx_draw_pixbuf_fixed",
         [](KVX_engine& e, kvx_pixmap* d, kvx_pixbuf* s) { e.kvx_draw_pixbuf_fixed(d, s, 0, 0, 0, 0, 16, 16); }},
        {"kvx_blit_pixbuf_scaled",
         [](KVX_engine& e, kvx_pixmap* d, kvx_pixbuf* s) {
             e.kvx_stretch_blit_pixbuf_CATROM2(s, d, 0, 0, 16, 16, 0, 0, 2.0f);
         }},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        c.run(*engine, pix, src.get());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), unsupported_lines(c.function, bpp));
    }
    // After all three transfers the pixmap must still be all zero bytes.
    for (int i = 0; i < pix->bytes_per_line * 16; ++i) ASSERT_EQ(pix->data[i], 0) << i;

    // The grey look shows the drawable unchanged.
    const int window = engine->create_new_kvx_window(0, 0, 16, 16, 1.0f, nullptr);
    ASSERT_GE(window, 0);
    engine->kvx_draw_kvx_drawable_mono(window, pix, 0, 0, 0, 0, 16, 16, 1.0f);
    KVXEngineProbe::sync(*engine);
    engine->kvx_pixmap_destroy(pix);
}

TEST(DrawablesClosed, NoDisplayMeansNoDrawablesAndNoDrawing) {
    // Without a connection, both create overloads return null, and draws to window 0 with a null
    // pixmap return without effect.
    KVX_engine engine; // never connected
    EXPECT_EQ(engine.kvx_pixmap_create_fixed(10, 10), nullptr);
    EXPECT_EQ(engine.kvx_pixmap_create_fixed(10, 10, 112, 112, 112, 20, 1, 8, 1), nullptr);
    engine.kvx_draw_kvx_drawable(0, nullptr, 0, 0, 0, 0, 10, 10);
    engine.kvx_draw_kvx_drawable_mono(0, nullptr, 0, 0, 0, 0, 10, 10, 1.0f);

    // DISPLAY is saved and removed, so the scale factor has no display to measure. It must be 1.0
    // with no output. DISPLAY is restored only when it was set.
    const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    testing::internal::CaptureStdout();
    EXPECT_EQ(engine.get_optimum_scale_factor(), 1.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

TEST(ScaleFactor, ForcedDpiIsLoggedAndKeptForTheEngineLife) {
    const std::string name = display_of_depth(24);
    if (name.empty()) GTEST_SKIP() << "no server";
    setenv("DISPLAY", name.c_str(), 1);
    struct Case {
        const char* dpi;
        float scale;
        const char* log;
    };
    // The expected scales fit dpi / 96 held to the range 1 to 2: 144 gives 1.5, 180 gives 1.875,
    // and 250 gives 2.6, held to 2.0. "abc" reads as dpi 0 and gives the floor of 1.0.
    const Case cases[] = {
        {"144", 1.5f, "ZELK-UI: UI dpi 144\nZELK-UI: UI scale 150.0 %\n"},
        {"120", 1.25f, "ZELK-UI: UI dpi 120\nZELK-UI: UI scale 125.0 %\n"},
        {"180", 1.875f, "ZELK-UI: UI dpi 180\nZELK-UI: UI scale 187.5 %\n"},
        {"250", 2.0f, "ZELK-UI: UI dpi 250\nZELK-UI: UI scale 200.0 %\n"},
        {"abc", 1.0f, "ZELK-UI: UI dpi 0\nZELK-UI: UI scale 100.0 %\n"},
    };
    for (const Case& c : cases) {
        // A fresh engine per case, because the factor is kept for the engine's life.
        KVX_engine engine;
        setenv("ZELK_UI_DPI", c.dpi, 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(engine.get_optimum_scale_factor(), c.scale) << c.dpi;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        setenv("ZELK_UI_DPI", "96", 1); // computed once: a later change has no effect
        testing::internal::CaptureStdout();
        EXPECT_EQ(engine.get_optimum_scale_factor(), c.scale) << c.dpi;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    unsetenv("ZELK_UI_DPI");
}

TEST(ScaleFactor, MeasuredFromTheScreenWithoutTheVariable) {
    const std::string name = display_of_depth(24);
    if (name.empty()) GTEST_SKIP() << "no server";
    setenv("DISPLAY", name.c_str(), 1);
    unsetenv("ZELK_UI_DPI");
    Display* d = XOpenDisplay(name.c_str());
    ASSERT_NE(d, nullptr);
    // Only a server of exactly this size is known to give dpi 99. On any other server only the
    // range and the log's start are checked.
    const bool default_server = DisplayWidth(d, 0) == 1920 && DisplayHeight(d, 0) == 1200 &&
                                DisplayWidthMM(d, 0) == 488 && DisplayHeightMM(d, 0) == 305;
    XCloseDisplay(d);
    KVX_engine engine;
    testing::internal::CaptureStdout();
    const float scale = engine.get_optimum_scale_factor();
    const std::string log = testing::internal::GetCapturedStdout();
    if (default_server) { // Xvfb 1920 x 1200 at its 100 dpi: 488 x 305 mm, 99 dpi along the diagonal
        EXPECT_EQ(scale, 1.0f);
        EXPECT_EQ(log, "ZELK-UI: UI dpi 99\nZELK-UI: UI scale 100.0 %\n");
    } else {
        EXPECT_GE(scale, 1.0f);
        EXPECT_LE(scale, 2.0f);
        // rfind with position 0 equal to 0 means the log starts with this text.
        EXPECT_EQ(log.rfind("ZELK-UI: UI dpi ", 0), 0u);
    }
}

} // namespace
