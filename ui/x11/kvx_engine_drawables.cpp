// Screen drawables: XImages in the server's pixel format, the transfers from
// pixel buffers into them and from them into windows, and the UI scale factor.
// The pixel arithmetic is the platform-neutral code; this file only maps the
// XImage onto it and takes the display mutex.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/kvx_background_pattern.h"
#include "ui/kvx_catmull_rom.h"
#include "ui/kvx_scale_factor.h"
#include "ui/kvx_surface_ops.h"
#include "ui/x11/kvx_display_lock.h"
#include "ui/x11/kvx_engine.h"

namespace {

kvx_surface surface_of(XImage* image) {
    // Bits per pixel that are not a whole number of bytes give 0. The surface operations can then
    // refuse the image, and the callers report it.
    const int bytes_per_pixel = image->bits_per_pixel % 8 == 0 ? image->bits_per_pixel / 8 : 0;
    // The byte order and the colour masks go into the surface, so the pixel code writes the
    // server's own layout.
    return kvx_surface{reinterpret_cast<uint8_t*>(image->data),
                       image->bytes_per_line,
                       image->width,
                       image->height,
                       bytes_per_pixel,
                       image->byte_order == MSBFirst,
                       kvx_pixel_format_from_masks(uint32_t(image->red_mask), uint32_t(image->green_mask),
                                                   uint32_t(image->blue_mask))};
}

void print_unsupported_depth(const char* function, const XImage* image) {
    const char* prefix = "*** Error *** ZELK-UI - KVX_engine";
    std::printf("%s %s - Image / display colour depth is not supported\n", prefix, function);
    std::printf("%s %s - bits per pixel is %d\n", prefix, function, image->bits_per_pixel);
    std::printf("%s %s - red_mask is %04X\n", prefix, function, unsigned(image->red_mask));
    std::printf("%s %s - green_mask is %04X\n", prefix, function, unsigned(image->green_mask));
    std::printf("%s %s - blue_mask is %04X\n\n", prefix, function, unsigned(image->blue_mask));
    std::fflush(stdout);
}

kvx_rgba_view view_of(const kvx_pixbuf* pixbuf) {
    return kvx_view_of(pixbuf);
}

// Sends an area of the image to the window; the caller holds the display mutex.
// Xlib cuts the area to the image. No flush: the loop's next XPending sends it.
void put_area(Display* display, Window window, XImage* image, int sx, int sy, int dx, int dy, int w, int h) {
    // Returns before any GC is created when the area is empty.
    if (w <= 0 || h <= 0) return;
    // A GC is created and freed for each put, so none is kept per window.
    GC gc = XCreateGC(display, window, 0, nullptr);
    XPutImage(display, window, gc, image, sx, sy, dx, dy, unsigned(w), unsigned(h));
    XFreeGC(display, gc);
}

} // namespace

XImage* KVX_engine::kvx_pixmap_create_fixed(int w, int h) {
    KVXScopedLock lock(&display_mutex);
    // A closed display or a non-positive size gives null.
    if (!display || w <= 0 || h <= 0) return nullptr;
    // Xlib works out bytes_per_line from the 32-bit padding, so the pixel memory is allocated
    // afterwards at that pitch and zero-filled.
    XImage* image =
        XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(w), unsigned(h), 32, 0);
    if (!image) return nullptr;
    image->data = static_cast<char*>(std::calloc(size_t(image->bytes_per_line) * size_t(h), 1));
    if (!image->data) {
        // Here the image record still holds no pixel memory, so only the record is freed.
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

XImage* KVX_engine::kvx_pixmap_create_fixed(int w, int h, int r, int g, int b, int grip, int margin, int pitch,
                                            int dot) {
    XImage* image = kvx_pixmap_create_fixed(w, h);
    if (!image) return nullptr;
    // The lock is taken only after the create call has returned, because that call takes the same
    // display mutex.
    KVXScopedLock lock(&display_mutex);
    kvx_fill_background(surface_of(image), kvx_background_pattern{r, g, b, grip, margin, pitch, dot});
    return image;
}

void KVX_engine::kvx_pixmap_destroy(XImage* pixmap) {
    if (!pixmap) return;
    // The image lives on the client side only, so it is freed even after the
    // display has gone.
    KVXScopedLock lock(&display_mutex);
    XDestroyImage(pixmap);
}

void KVX_engine::kvx_blit_pixbuf_fixed(XImage* dst, const kvx_pixbuf* src, int sx, int sy, int dx, int dy, int w,
                                       int h) {
    if (!dst) return;
    KVXScopedLock lock(&display_mutex);
    // Copies the pixel buffer's pixels as they are, while kvx_draw_pixbuf_fixed blends them by
    // alpha.
    if (!kvx_surface_copy_rgba(surface_of(dst), view_of(src), kvx_area{sx, sy, dx, dy, w, h}))
        print_unsupported_depth("kvx_blit_pixbuf", dst);
}

void KVX_engine::kvx_draw_pixbuf_fixed(XImage* dst, const kvx_pixbuf* src, int sx, int sy, int dx, int dy, int w,
                                       int h) {
    if (!dst) return;
    KVXScopedLock lock(&display_mutex);
    if (!kvx_surface_blend_rgba(surface_of(dst), view_of(src), kvx_area{sx, sy, dx, dy, w, h}))
        print_unsupported_depth("kvx_draw_pixbuf_fixed", dst);
}

void KVX_engine::kvx_stretch_blit_pixbuf_CATROM2(const kvx_pixbuf* src, XImage* dst, int x, int y, int w, int h, int ox,
                                                 int oy, float zoom) {
    if (!dst) return;
    KVXScopedLock lock(&display_mutex);
    // Only an unsupported pixel format is reported; the other results are ignored.
    if (kvx_stretch_catrom(view_of(src), surface_of(dst), x, y, w, h, ox, oy, zoom) ==
        kvx_stretch_result::unsupported_format)
        print_unsupported_depth("kvx_blit_pixbuf_scaled", dst);
}

void KVX_engine::kvx_draw_kvx_drawable(int window, XImage* pixmap, int sx, int sy, int dx, int dy, int w, int h) {
    if (!pixmap) return;
    KVXScopedLock lock(&display_mutex);
    // A closed display, or an index with no live window, puts nothing.
    if (display && live(window)) put_area(display, windows[window].x_window, pixmap, sx, sy, dx, dy, w, h);
}

void KVX_engine::kvx_draw_kvx_drawable_mono(int window, XImage* pixmap, int sx, int sy, int dx, int dy, int w, int h,
                                            float scale) {
    if (!pixmap) return;
    KVXScopedLock lock(&display_mutex);
    if (!display || !live(window)) return;
    const Window target = windows[window].x_window;
    const kvx_surface surface = surface_of(pixmap);
    const size_t bytes = size_t(pixmap->bytes_per_line) * size_t(pixmap->height);
    // Without room for the copy (or in a format we cannot read) the drawable
    // is shown as it is.
    uint8_t* saved = kvx_surface_supported(surface) ? static_cast<uint8_t*>(std::malloc(bytes)) : nullptr;
    if (saved) {
        std::memcpy(saved, pixmap->data, bytes);
        // The whole image is greyed, not just the area being sent, and the saved copy restores it
        // after the put, so the drawable keeps its colours.
        kvx_surface_make_grey(surface, scale);
    }
    put_area(display, target, pixmap, sx, sy, dx, dy, w, h);
    if (saved) {
        std::memcpy(pixmap->data, saved, bytes);
        std::free(saved);
    }
}

float KVX_engine::get_optimum_scale_factor() {
    const float cached = scale_cache.load();
    // A cached 0 means no factor has been computed yet.
    if (cached != 0.0f) return cached;

    // The factor is measured on a separate display connection, so it does not depend on the
    // engine's connection or its mutex.
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        // Without a display the factor is fixed at 1.0 for the rest of the run.
        scale_cache.store(1.0f);
        return 1.0f;
    }
    const int screen = DefaultScreen(d);
    const int width = DisplayWidth(d, screen), height = DisplayHeight(d, screen);
    const int width_mm = DisplayWidthMM(d, screen), height_mm = DisplayHeightMM(d, screen);
    XCloseDisplay(d);

    int dpi = kvx_reference_dpi; // a screen without a physical size counts as 96 dpi
    // The ZELK_UI_DPI environment variable takes precedence over the dpi measured from the
    // screen's pixel and millimetre sizes.
    if (const char* forced = std::getenv("ZELK_UI_DPI"))
        dpi = kvx_parse_dpi(forced);
    else
        kvx_screen_dpi(width, height, width_mm, height_mm, &dpi);
    std::printf("ZELK-UI: UI dpi %d\n", dpi);

    const float factor = kvx_scale_factor_for_dpi(dpi);
    scale_cache.store(factor);
    std::printf("ZELK-UI: UI scale %.01f %%\n", factor * 100.0f);
    std::fflush(stdout);
    return factor;
}
