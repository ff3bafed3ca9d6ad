/*
 * Shows one line of text through a scrolling window. init_banner sizes and allocates the banner's
 * own buffer, set_text renders text and frame into it, and draw_banner blends the window of x_size
 * by y_size, starting at column value and row baseline_offset, onto a target. The update methods
 * move value, and queue_banner and undraw_banner cover the same on-screen rectangle at x_pos plus
 * offset_x and y_pos plus offset_y.
 */
#include "ui/kvx_banner.h"

#include "ui/kvx_control_frames.h"
#include "ui/kvx_pixdata.h"
#include "ui/kvx_pixel_ops.h"

CBannerObject::CBannerObject(KVX_engine* engine_, KVX_font_engine* font_engine_)
    : engine(engine_), font_engine(font_engine_), banner_pixbuf(nullptr), front_panel_pixbuf(nullptr),
      style(&kvx_default_control_style), x_pos(0), y_pos(0), x_size(0), y_size(0), offset_x(0), offset_y(0),
      text_width(0), glyph_height(14), baseline_offset(0), colour_r(0), colour_g(0), colour_b(0), frame_r(95),
      frame_g(95), frame_b(95), value(0), max_chars(0), initialised(false), has_focus(false), control_dirty(false),
      frame_on(true), bold(false) {}

CBannerObject::~CBannerObject() {
    kvx_pixbuf_free_with_pixels(banner_pixbuf);
}

void CBannerObject::init_banner(int window) {
    const int widest = font_engine->get_glyph_max_width();
    // The buffer is always wider than the window. With widest 8 and max_chars 10, the width is 80
    // unless x_size is at least 80; for x_size 100 it becomes 108.
    text_width = max_chars * widest > x_size ? max_chars * widest : x_size + widest;
    // text_width is recomputed on every call, but the buffer is made only once, at the first
    // width.
    if (initialised) return;
    if (!banner_pixbuf)
        banner_pixbuf = kvx_pixbuf_allocate(text_width, 2 * font_engine->get_glyph_max_height(), window);
    glyph_height = font_engine->get_glyph_max_height();
    // baseline_offset is the row where both the frame and the visible window begin.
    baseline_offset = glyph_height - font_engine->get_glyphs_top();
    kvx_pixbuf_make_black(banner_pixbuf);
    initialised = true;
}

void CBannerObject::set_colour(int r, int g, int b) {
    colour_r = r;
    colour_g = g;
    colour_b = b;
    font_engine->set_foreground_rgb(r, g, b);
}

void CBannerObject::set_text(const char* text) {
    if (!banner_pixbuf) return; // nothing to draw into before init_banner
    kvx_pixbuf_make_black(banner_pixbuf);
    // Bold draws a darker copy one pixel right of the main text. Each channel is divided by 2.5
    // and rounded, so 200 becomes 80.
    if (bold) {
        font_engine->set_foreground_rgb(static_cast<int>(colour_r / 2.5f + 0.5f),
                                        static_cast<int>(colour_g / 2.5f + 0.5f),
                                        static_cast<int>(colour_b / 2.5f + 0.5f));
        font_engine->draw_string(banner_pixbuf, text, 9, glyph_height, max_chars);
        // The font engine is shared, so its colour is set back before the main pass.
        font_engine->set_foreground_rgb(colour_r, colour_g, colour_b);
    }
    font_engine->draw_string(banner_pixbuf, text, 8, glyph_height, max_chars);
    if (!frame_on) return;

    // The frame goes round the visible window.
    const int b = baseline_offset;
    // The frame is drawn in buffer coordinates, rows b to b + y_size - 1 and columns 0 to x_size -
    // 1.
    const int right = x_size - 1, bottom = b + y_size - 1;
    kvx_blend_hline(kvx_view_of(banner_pixbuf), 1, right - 1, b, frame_r, frame_g, frame_b, 255);
    kvx_blend_vline(kvx_view_of(banner_pixbuf), 0, b + 1, bottom - 1, frame_r, frame_g, frame_b, 255);
    kvx_blend_hline(kvx_view_of(banner_pixbuf), 1, right - 1, bottom, frame_r, frame_g, frame_b, 255);
    kvx_blend_vline(kvx_view_of(banner_pixbuf), right, bottom - 1, b + 1, frame_r, frame_g, frame_b, 255);
    // The corners are drawn at half the frame colour, so the default grey of 95 becomes 47.
    const int cr = frame_r >> 1, cg = frame_g >> 1, cb = frame_b >> 1;
    kvx_blend_pixel(kvx_view_of(banner_pixbuf), 0, b, cr, cg, cb, 255);
    kvx_blend_pixel(kvx_view_of(banner_pixbuf), right, b, cr, cg, cb, 255);
    kvx_blend_pixel(kvx_view_of(banner_pixbuf), 0, bottom, cr, cg, cb, 255);
    kvx_blend_pixel(kvx_view_of(banner_pixbuf), right, bottom, cr, cg, cb, 255);
}

void CBannerObject::get_invalid_area(int* x, int* y, int* w, int* h) const {
    *x = offset_x + x_pos;
    *y = offset_y + y_pos;
    *w = x_size;
    *h = y_size;
}

bool CBannerObject::test_banner_clicked(int x, int y) const {
    const int left = offset_x + x_pos, top = offset_y + y_pos;
    // Both bounds are inclusive, so a click one pixel past the right or bottom edge still counts.
    return x >= left && x <= left + x_size && y >= top && y <= top + y_size;
}

void CBannerObject::queue_banner(int window) {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    engine->kvx_queue_redraw(window, x, y, w, h);
}

void CBannerObject::undraw_banner(kvx_pixbuf* target) {
    // The style decides whether the background is sampled from the front panel's origin or from
    // the banner's own position.
    const int sx = style->banner_background_at_origin ? 0 : x_pos;
    const int sy = style->banner_background_at_origin ? 0 : y_pos;
    kvx_control::restore_background(*style, front_panel_pixbuf, target, sx, sy, x_pos + offset_x, y_pos + offset_y,
                                    x_size, y_size);
}

void CBannerObject::draw_banner(kvx_pixbuf* target) {
    if (!banner_pixbuf) return;
    kvx_combine_rgba(kvx_view_of(banner_pixbuf), kvx_view_of(target),
                     kvx_area{value, baseline_offset, offset_x + x_pos, offset_y + y_pos, x_size, y_size});
}

void CBannerObject::update_right() {
    // The value stops at text_width - x_size, so the window never runs past the buffer.
    if (value + x_size < text_width) value += 1;
}

void CBannerObject::update_left() {
    if (value > 0) value -= 1;
}

void CBannerObject::update_banner_position(int d) {
    // A positive d lowers value. With text_width 108, x_size 100 and value 5, d = -10 gives 15,
    // which is clamped to 8.
    value -= d;
    if (value < 0) value = 0;
    if (value + x_size > text_width) value = text_width - x_size;
}
