/*
 * Writes RGBA source pixels into a packed screen surface, either copied or alpha-blended, and
 * greys a whole surface in light and dark row bands. Each function first checks the surface with
 * kvx_surface_supported, then reads and writes pixels through kvx_surface_get and kvx_surface_put.
 */
#include "ui/kvx_surface_ops.h"

#include "ui/kvx_pixel_ops.h"

bool kvx_surface_copy_rgba(const kvx_surface& dst, const kvx_rgba_view& src, kvx_area a) {
    if (!kvx_surface_supported(dst)) return false;
    // A missing source, or an area that kvx_clip_area rejects, draws nothing but still returns
    // true; only an unsupported surface returns false.
    if (!src.data || !kvx_clip_area(a, src.width, src.height, dst.width, dst.height)) return true;
    for (int row = 0; row < a.h; ++row) {
        const uint8_t* s = kvx_pixel_at(src, a.sx, a.sy + row);
        // Source pixels are four bytes each: red, green, blue, alpha.
        for (int i = 0; i < a.w; ++i, s += 4)
            kvx_surface_put(dst, a.dx + i, a.dy + row, kvx_pack_rgb(dst.format, s[0], s[1], s[2]));
    }
    return true;
}

bool kvx_surface_blend_rgba(const kvx_surface& dst, const kvx_rgba_view& src, kvx_area a) {
    if (!kvx_surface_supported(dst)) return false;
    if (!src.data || !kvx_clip_area(a, src.width, src.height, dst.width, dst.height)) return true;
    for (int row = 0; row < a.h; ++row) {
        const uint8_t* s = kvx_pixel_at(src, a.sx, a.sy + row);
        for (int i = 0; i < a.w; ++i, s += 4) {
            const int alpha = s[3];
            // Nearly transparent source pixels leave the destination pixel as it is.
            if (alpha <= 15) continue;
            const int x = a.dx + i, y = a.dy + row;
            int r, g, b;
            // The destination pixel is unpacked into components so the blend works in the
            // surface's own format.
            kvx_unpack_rgb(dst.format, kvx_surface_get(dst, x, y), &r, &g, &b);
            r = kvx_blend_component(r, s[0], alpha);
            g = kvx_blend_component(g, s[1], alpha);
            b = kvx_blend_component(b, s[2], alpha);
            kvx_surface_put(dst, x, y, kvx_pack_rgb(dst.format, r, g, b));
        }
    }
    return true;
}

bool kvx_surface_make_grey(const kvx_surface& s, float scale) {
    if (!kvx_surface_supported(s)) return false;
    const bool sixteen_bit = kvx_format_is_16bit(s.format);
    const int step = kvx_grey_band_step(scale);
    for (int y = 0; y < s.height; ++y) {
        // The band is chosen once per row from y and the step derived from the scale.
        const bool dark = kvx_grey_band_is_dark(y, step);
        for (int x = 0; x < s.width; ++x) {
            const uint32_t pixel = kvx_surface_get(s, x, y);
            const int r = kvx_unpack_channel(s.format.red, pixel);
            const int g = kvx_unpack_channel(s.format.green, pixel);
            const int b =
                sixteen_bit ? kvx_channel_field(s.format.blue, pixel) : kvx_unpack_channel(s.format.blue, pixel);
            int lum = kvx_grey_level(r, g, b);
            if (dark) lum = kvx_grey_darkened(lum);
            // All three channels get the same level.
            kvx_surface_put(s, x, y, kvx_pack_rgb(s.format, lum, lum, lum));
        }
    }
    return true;
}
