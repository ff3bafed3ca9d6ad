// Pixel buffers and the drawing primitives on them: thin members over the
// platform-neutral pixel code.
#include "ui/kvx_pixdata.h"
#include "ui/kvx_pixel_ops.h"
#include "ui/kvx_engine.h"

kvx_pixbuf* KVX_engine::kvx_pixbuf_new_from_inline(const uint8_t* image, int window) {
    return kvx_pixbuf_wrap_inline(image, window);
}

kvx_pixbuf* KVX_engine::kvx_pixbuf_new_with_allocation(int width, int height, int window) {
    return kvx_pixbuf_allocate(width, height, window);
}

void KVX_engine::kvx_pixbuf_init(kvx_pixbuf* pixbuf) {
    kvx_pixbuf_make_black(pixbuf);
}

void KVX_engine::kvx_pixbuf_destroy(kvx_pixbuf* pixbuf) {
    kvx_pixbuf_free_record(pixbuf);
}

void KVX_engine::kvx_pixbuf_destroy_with_allocation(kvx_pixbuf* pixbuf) {
    kvx_pixbuf_free_with_pixels(pixbuf);
}

void KVX_engine::kvx_pixbuf_reparent(kvx_pixbuf* pixbuf, int window) {
    if (pixbuf) pixbuf->window = window;
}

// Uses the same pixel rule as kvx_blit_pixbuf_fixed into an RGBA drawable (kvx_copy_rgba), so
// buffer-to-buffer and buffer-to-drawable copies match; the area is source origin, destination
// origin, then size.
void KVX_engine::kvx_pixbuf_copy(const kvx_pixbuf* src, kvx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h) {
    kvx_copy_rgba(kvx_view_of(src), kvx_view_of(dst), kvx_area{sx, sy, dx, dy, w, h});
}

// Blends by the same rule as kvx_draw_pixbuf_fixed into an RGBA drawable (kvx_combine_rgba), with
// the same area layout as kvx_pixbuf_copy.
void KVX_engine::kvx_combine_pixbuf_fixed(const kvx_pixbuf* src, kvx_pixbuf* dst, int sx, int sy, int dx, int dy, int w,
                                          int h) {
    kvx_combine_rgba(kvx_view_of(src), kvx_view_of(dst), kvx_area{sx, sy, dx, dy, w, h});
}

// The unnamed fourth parameter is ignored; the line runs from x1 to x2 on row y, so
// kvx_blend_hline takes x1, x2, then y.
void KVX_engine::draw_horiz_line_to_pixbuf(kvx_pixbuf* pixbuf, int x1, int y, int x2, int, int r, int g, int b,
                                           int alpha) {
    kvx_blend_hline(kvx_view_of(pixbuf), x1, x2, y, r, g, b, alpha);
}

// The unnamed third parameter is ignored; the line runs from y1 to y2 down column x.
void KVX_engine::draw_vert_line_to_pixbuf(kvx_pixbuf* pixbuf, int x, int y1, int, int y2, int r, int g, int b,
                                          int alpha) {
    kvx_blend_vline(kvx_view_of(pixbuf), x, y1, y2, r, g, b, alpha);
}

// The trailing bool is ignored, so every call blends by alpha.
void KVX_engine::plot_pixel_to_pixbuf(kvx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int alpha, bool) {
    kvx_blend_pixel(kvx_view_of(pixbuf), x, y, r, g, b, alpha);
}

// Writes r, g, b with no alpha, unlike the plot and line members around it.
void KVX_engine::kvxline_block_fill_to_pixbuf(kvx_pixbuf* pixbuf, int x, int y, int w, int h, int r, int g, int b) {
    kvx_fill_opaque(kvx_view_of(pixbuf), x, y, w, h, r, g, b);
}

// Takes a coverage value where the other plot takes alpha, and hands it to kvx_plot_coverage.
void KVX_engine::kvxline_plot_pixel_to_pixbuf(kvx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int coverage) {
    kvx_plot_coverage(kvx_view_of(pixbuf), x, y, r, g, b, coverage);
}

void KVX_engine::kvxline_draw_line_on_pixbuf(kvx_pixbuf* pixbuf, int x1, int y1, int x2, int y2, int r, int g, int b,
                                             int coverage) {
    kvx_draw_coverage_line(kvx_view_of(pixbuf), x1, y1, x2, y2, r, g, b, coverage);
}
