// Screen drawables on X11: client-side XImages in the server's pixel format,
// put on a window with XPutImage.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "ui/kvx_platform.h"
#include "platform/linux/kvx_x11_platform.h"

// Xlib only lays out the header for the visual, with lines padded to 32 bits; the header is copied
// into the kvx_pixmap, which is used as an XImage, and given zeroed pixels from calloc. Null when
// either allocation fails.
kvx_pixmap* kvx_platform_pixmap_create(kvx_platform* p, int width, int height) {
    XImage* image = XCreateImage(p->display, p->visual, unsigned(p->depth), ZPixmap, 0, nullptr, unsigned(width),
                                 unsigned(height), 32, 0);
    if (!image) return nullptr;
    kvx_pixmap* pixmap = new (std::nothrow) kvx_pixmap();
    if (pixmap) {
        static_cast<XImage&>(*pixmap) = *image; // Xlib keeps no pointer into the record
        // For example, 100 pixels wide at 32 bits per pixel gives 400 bytes per line, so 40,000
        // bytes for 100 lines.
        pixmap->data = static_cast<char*>(std::calloc(size_t(image->bytes_per_line) * size_t(height), 1));
        if (!pixmap->data) {
            delete pixmap;
            pixmap = nullptr;
        }
    }
    // XFree rather than XDestroyImage, since the copy above now describes the pixels.
    XFree(image); // the record only: it has no pixels yet
    return pixmap;
}

void kvx_platform_pixmap_destroy(kvx_pixmap* pixmap) {
    // The pixels came from calloc, so they are freed with free before the record goes.
    std::free(pixmap->data);
    delete pixmap;
}

kvx_surface kvx_platform_pixmap_surface(kvx_pixmap* pixmap) {
    const XImage* image = pixmap;
    // Pixels that are not a whole number of bytes, such as 4 bits, give 0 bytes per pixel; 32 bits
    // gives 4.
    const int bytes_per_pixel = image->bits_per_pixel % 8 == 0 ? image->bits_per_pixel / 8 : 0;
    return kvx_surface{reinterpret_cast<uint8_t*>(image->data),
                       image->bytes_per_line,
                       image->width,
                       image->height,
                       bytes_per_pixel,
                       image->byte_order == MSBFirst,
                       kvx_pixel_format_from_masks(uint32_t(image->red_mask), uint32_t(image->green_mask),
                                                   uint32_t(image->blue_mask))};
}

kvx_rgba_view kvx_platform_pixmap_rgba(kvx_pixmap*) {
    // An empty view with no pixel pointer.
    return kvx_rgba_view{nullptr, 0, 0, 0}; // pixels in the server's format
}

void kvx_platform_report_unsupported(kvx_pixmap* pixmap, const char* function) {
    const XImage* image = pixmap;
    const char* prefix = "*** Error *** ZELK-UI - KVX_engine";
    std::printf("%s %s - Image / display colour depth is not supported\n", prefix, function);
    std::printf("%s %s - bits per pixel is %d\n", prefix, function, image->bits_per_pixel);
    std::printf("%s %s - red_mask is %04X\n", prefix, function, unsigned(image->red_mask));
    std::printf("%s %s - green_mask is %04X\n", prefix, function, unsigned(image->green_mask));
    std::printf("%s %s - blue_mask is %04X\n\n", prefix, function, unsigned(image->blue_mask));
    std::fflush(stdout);
}

void kvx_platform_present(kvx_platform* p, kvx_native_window native, kvx_pixmap* pixmap, int sx, int sy, int dx, int dy,
                          int width, int height) {
    // Xlib cuts the area to the image. No flush: the loop's next XPending sends it.
    if (width <= 0 || height <= 0) return;
    const Window window = kvx_x11_window_id(native);
    // A default GC is made for each call and freed straight after the put.
    GC gc = XCreateGC(p->display, window, 0, nullptr);
    XPutImage(p->display, window, gc, pixmap, sx, sy, dx, dy, unsigned(width), unsigned(height));
    XFreeGC(p->display, gc);
}
