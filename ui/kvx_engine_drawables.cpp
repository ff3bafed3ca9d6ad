// Screen drawables: the transfers from pixel buffers into them and from them
// into windows, and the UI scale factor. The pixel arithmetic is the shared
// code on the drawable's surface; the back-end makes the drawables and puts
// them on its windows.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/kvx_background_pattern.h"
#include "ui/kvx_catmull_rom.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_pixel_ops.h"
#include "ui/kvx_platform.h"
#include "ui/kvx_scale_factor.h"
#include "ui/kvx_scoped_lock.h"
#include "ui/kvx_surface_ops.h"

namespace {

// A pixel buffer's area into a drawable, copied or blended by the image
// rules: straight into an RGBA drawable's bytes, otherwise through its
// surface in the drawable's pixel format.
struct pixbuf_transfer {
    void (*into_rgba)(const kvx_rgba_view&, const kvx_rgba_view&, kvx_area);
    bool (*into_surface)(const kvx_surface&, const kvx_rgba_view&, kvx_area);
    const char* name; // for the report of a drawable that takes neither
};
const pixbuf_transfer kCopy{kvx_copy_rgba, kvx_surface_copy_rgba, "kvx_blit_pixbuf"};
const pixbuf_transfer kBlend{kvx_combine_rgba, kvx_surface_blend_rgba, "kvx_draw_pixbuf_fixed"};

// Called with the table mutex held.
void transfer_pixbuf(kvx_pixmap* dst, const kvx_pixbuf* src, kvx_area area, const pixbuf_transfer& how) {
    const kvx_rgba_view rgba = kvx_platform_pixmap_rgba(dst);
    if (rgba.data)
        how.into_rgba(kvx_view_of(src), rgba, area);
    else if (!how.into_surface(kvx_platform_pixmap_surface(dst), kvx_view_of(src), area))
        kvx_platform_report_unsupported(dst, how.name);
}

} // namespace

kvx_pixmap* KVX_engine::kvx_pixmap_create_fixed(int w, int h) {
    KVXScopedLock lock(&table_mutex);
    if (!kvx_platform_is_open(platform) || w <= 0 || h <= 0) return nullptr;
    return kvx_platform_pixmap_create(platform, w, h);
}

kvx_pixmap* KVX_engine::kvx_pixmap_create_fixed(int w, int h, int r, int g, int b, int grip, int margin, int pitch,
                                                int dot) {
    kvx_pixmap* pixmap = kvx_pixmap_create_fixed(w, h);
    if (!pixmap) return nullptr;
    KVXScopedLock lock(&table_mutex);
    kvx_fill_background(kvx_platform_pixmap_surface(pixmap), kvx_background_pattern{r, g, b, grip, margin, pitch, dot});
    return pixmap;
}

void KVX_engine::kvx_pixmap_destroy(kvx_pixmap* pixmap) {
    if (!pixmap) return;
    // The drawable lives on the client side only, so it is freed even after
    // the display has gone.
    KVXScopedLock lock(&table_mutex);
    kvx_platform_pixmap_destroy(pixmap);
}

void KVX_engine::kvx_blit_pixbuf_fixed(kvx_pixmap* dst, const kvx_pixbuf* src, int sx, int sy, int dx, int dy, int w,
                                       int h) {
    if (!dst) return;
    KVXScopedLock lock(&table_mutex);
    transfer_pixbuf(dst, src, kvx_area{sx, sy, dx, dy, w, h}, kCopy);
}

void KVX_engine::kvx_draw_pixbuf_fixed(kvx_pixmap* dst, const kvx_pixbuf* src, int sx, int sy, int dx, int dy, int w,
                                       int h) {
    if (!dst) return;
    KVXScopedLock lock(&table_mutex);
    transfer_pixbuf(dst, src, kvx_area{sx, sy, dx, dy, w, h}, kBlend);
}

void KVX_engine::kvx_stretch_blit_pixbuf_CATROM2(const kvx_pixbuf* src, kvx_pixmap* dst, int x, int y, int w, int h,
                                                 int ox, int oy, float zoom) {
    if (!dst) return;
    KVXScopedLock lock(&table_mutex);
    if (kvx_stretch_catrom(kvx_view_of(src), kvx_platform_pixmap_surface(dst), x, y, w, h, ox, oy, zoom) ==
        kvx_stretch_result::unsupported_format)
        kvx_platform_report_unsupported(dst, "kvx_blit_pixbuf_scaled");
}

void KVX_engine::kvx_stretch_copy_pixmap_CATROM2(kvx_pixmap* src, kvx_pixmap* dst, int x, int y, int w, int h, int ox,
                                                 int oy, float zoom) {
    if (!src || !dst) return;
    KVXScopedLock lock(&table_mutex);
    if (kvx_stretch_catrom(kvx_platform_pixmap_rgba(src), kvx_platform_pixmap_surface(dst), x, y, w, h, ox, oy, zoom) ==
        kvx_stretch_result::unsupported_format)
        kvx_platform_report_unsupported(dst, "kvx_blit_pixbuf_scaled");
}

void KVX_engine::kvx_set_view_dimensions(int width, int height) {
    view_width = width;
    view_height = height;
}

void KVX_engine::kvx_draw_kvx_drawable(int window, kvx_pixmap* pixmap, int sx, int sy, int dx, int dy, int w, int h) {
    if (!pixmap) return;
    KVXScopedLock lock(&table_mutex);
    if (kvx_platform_is_open(platform) && live(window))
        kvx_platform_present(platform, windows[window].native, pixmap, sx, sy, dx, dy, w, h);
    kvx_platform_after_native_calls(platform);
}

void KVX_engine::kvx_draw_kvx_drawable_mono(int window, kvx_pixmap* pixmap, int sx, int sy, int dx, int dy, int w,
                                            int h, float scale) {
    if (!pixmap) return;
    KVXScopedLock lock(&table_mutex);
    if (!kvx_platform_is_open(platform) || !live(window)) return;
    const kvx_surface surface = kvx_platform_pixmap_surface(pixmap);
    const size_t bytes = size_t(surface.stride) * size_t(surface.height);
    // Without room for the copy (or in a format we cannot read) the drawable
    // is shown as it is.
    uint8_t* saved = kvx_surface_supported(surface) ? static_cast<uint8_t*>(std::malloc(bytes)) : nullptr;
    if (saved) {
        std::memcpy(saved, surface.data, bytes);
        kvx_surface_make_grey(surface, scale);
    }
    kvx_platform_present(platform, windows[window].native, pixmap, sx, sy, dx, dy, w, h);
    kvx_platform_after_native_calls(platform);
    if (saved) {
        std::memcpy(surface.data, saved, bytes);
        std::free(saved);
    }
}

float KVX_engine::get_optimum_scale_factor() {
    const float cached = scale_cache.load();
    if (cached != 0.0f) return cached;
    float own = 1.0f;
    if (options.fixed_scale || kvx_platform_ui_scale(platform, &own)) {
        if (options.fixed_scale) own = 1.0f;
        scale_cache.store(own);
        return own;
    }
    int dpi = 0;
    if (!kvx_platform_screen_dpi(platform, &dpi)) { // no screen: scale 1
        scale_cache.store(1.0f);
        return 1.0f;
    }
    std::printf("ZELK-UI: UI dpi %d\n", dpi);
    const float factor = kvx_scale_factor_for_dpi(dpi);
    scale_cache.store(factor);
    std::printf("ZELK-UI: UI scale %.01f %%\n", factor * 100.0f);
    std::fflush(stdout);
    return factor;
}
