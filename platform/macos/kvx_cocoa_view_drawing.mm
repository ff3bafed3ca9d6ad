// Drawing the engine's RGBA drawables into a view's CoreGraphics context, in
// colour or in the grey look. The region is wrapped in a bitmap context over
// the drawable's own memory, made an image and drawn into the destination
// rectangle with the context flipped about that rectangle's middle line: the
// views are flipped (origin top-left), so the rows appear top down.
#include "platform/macos/kvx_cocoa_platform.h"

#include <CoreGraphics/CoreGraphics.h>

#include <cstdlib>
#include <cstring>

#include "ui/kvx_grey.h"
#include "ui/kvx_scoped_lock.h"

namespace {

// A region of a drawable: its origin held to the drawable, its size cut at
// the right and bottom edges.
struct Region {
    int x, y, w, h;
};

Region clip_region(const kvx_pixmap* p, int x, int y, int w, int h) {
    const int width = static_cast<int>(p->width), height = static_cast<int>(p->height);
    Region r;
    r.x = x < 0 ? 0 : (x > width ? width : x);
    r.y = y < 0 ? 0 : (y > height ? height : y);
    r.w = r.x + static_cast<long long>(w) > width ? width - r.x : w;
    r.h = r.y + static_cast<long long>(h) > height ? height - r.y : h;
    return r;
}

uint8_t* region_row(const kvx_pixmap* p, const Region& r, int i) {
    return p->data + static_cast<size_t>(r.y + i) * p->rowstride + static_cast<size_t>(r.x) * 4;
}

void draw_region(const kvx_pixmap* p, const Region& r, CGContextRef context, double dst_x, double dst_y, double dst_w,
                 double dst_h) {
    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    CGContextRef bitmap = CGBitmapContextCreate(region_row(p, r, 0), static_cast<size_t>(r.w), static_cast<size_t>(r.h),
                                                8, p->rowstride, space, kCGImageAlphaPremultipliedLast);
    CGColorSpaceRelease(space);
    CGImageRef image = CGBitmapContextCreateImage(bitmap);
    if (image != NULL) {
        CGContextSaveGState(context);
        // The flip's offset in single precision: 2 dst_y + dst_h.
        const float flip = 2.0f * static_cast<float>(dst_y) + static_cast<float>(dst_h);
        CGContextTranslateCTM(context, 0, flip);
        CGContextScaleCTM(context, 1, -1);
        CGContextDrawImage(context, CGRectMake(dst_x, dst_y, dst_w, dst_h), image);
        CGContextRestoreGState(context);
    }
    CGContextRelease(bitmap);
    CGImageRelease(image);
}

} // namespace

void KVX_engine::kvx_draw_pixmap_to_view(kvx_pixmap* pixmap, kvx_native_context context, int x, int y, double dst_x,
                                         double dst_y, int w, int h, double dst_w, double dst_h) {
    if (!pixmap || !pixmap->data) return;
    KVXScopedLock lock(&table_mutex);
    const Region r = clip_region(pixmap, x, y, w, h);
    if (r.w <= 0 || r.h <= 0) return;
    draw_region(pixmap, r, reinterpret_cast<CGContextRef>(context), dst_x, dst_y, dst_w, dst_h);
}

void KVX_engine::kvx_draw_mono_pixmap_to_view(kvx_pixmap* pixmap, kvx_native_context context, int x, int y,
                                              double dst_x, double dst_y, int w, int h, double dst_w, double dst_h,
                                              double scale) {
    if (!pixmap || !pixmap->data) return;
    KVXScopedLock lock(&table_mutex);
    const Region r = clip_region(pixmap, x, y, w, h);
    if (r.w <= 0 || r.h <= 0) return;
    // The region's colours are kept aside and come back after the draw.
    // Without room for them the region is shown in colour.
    const size_t row = static_cast<size_t>(r.w) * 4;
    uint8_t* saved = static_cast<uint8_t*>(std::malloc(row * static_cast<size_t>(r.h)));
    if (saved) {
        for (int i = 0; i < r.h; ++i) std::memcpy(saved + i * row, region_row(pixmap, r, i), row);
        const kvx_rgba_view pixels{pixmap->data, static_cast<int>(pixmap->rowstride), static_cast<int>(pixmap->width),
                                   static_cast<int>(pixmap->height)};
        kvx_rgba_make_grey(pixels, r.x, r.y, r.w, r.h, kvx_grey_band_step_of_backing_scale(scale));
    }
    draw_region(pixmap, r, reinterpret_cast<CGContextRef>(context), dst_x, dst_y, dst_w, dst_h);
    if (saved) {
        for (int i = 0; i < r.h; ++i) std::memcpy(region_row(pixmap, r, i), saved + i * row, row);
        std::free(saved);
    }
}
