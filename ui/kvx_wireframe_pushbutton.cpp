/*
 * Draws a line-drawn push button into a pixel buffer at its unscaled geometry. Hit testing and the
 * queued redraw area use the same geometry scaled by magnification. draw_pushbutton paints the
 * outline, then a translucent fill while pressed, then the centred label, and undraw_pushbutton
 * paints the background over the button's area. The button owns a copy of its label, and the
 * hidden flag stops both drawing and undrawing.
 */
#include "ui/kvx_wireframe_pushbutton.h"

#include <cstdlib>
#include <cstring>

#include "ui/kvx_pixel_ops.h"
#include "ui/kvx_scaled_area.h"

namespace {
// The alpha values given to the outline and to the pressed fill.
constexpr int kOpaque = 255;
constexpr int kHighlightAlpha = 175;
// Passed as the last argument of draw_string_to_pixbuf, for the pressed and unpressed label.
constexpr int kPressedLabelChars = 255;
constexpr int kLabelChars = 175;
} // namespace

CWireFramePushButton::CWireFramePushButton(KVX_engine* engine_, KVX_font_engine* font_engine_)
    : x_pos(0), y_pos(0), x_size(0), y_size(0), background_colour{0, 0, 0}, frame_colour{0, 0, 0},
      highlight_colour{0, 0, 0}, text_colour{0, 0, 0}, text_highlight_colour{0, 0, 0}, magnification(1.0f),
      state(false), has_focus(false), hidden(false), control_dirty(false), text(nullptr), engine(engine_),
      font_engine(font_engine_) {}

bool CWireFramePushButton::drawing_suppressed() const {
    return hidden;
}

CWireFramePushButton::~CWireFramePushButton() {
    std::free(text);
}

void CWireFramePushButton::set_button_text(const char* label) {
    // The old label is freed before the copy is made, so a null label leaves the button without
    // one.
    std::free(text);
    text = label ? strdup(label) : nullptr;
}

bool CWireFramePushButton::test_clicked(int x, int y) const {
    return kvx_scaled_area_hit(x_pos, y_pos, x_size, y_size, magnification, x, y);
}

void CWireFramePushButton::get_invalid_area(int* x, int* y, int* w, int* h) const {
    const kvx_scaled_area a = kvx_scale_area(x_pos, y_pos, x_size, y_size, magnification);
    *x = a.x;
    *y = a.y;
    *w = a.w;
    *h = a.h;
}

void CWireFramePushButton::queue_pushbutton(int window) {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    engine->kvx_queue_redraw(window, x, y, w, h);
}

void CWireFramePushButton::undraw_pushbutton(kvx_pixbuf* pixbuf) {
    if (drawing_suppressed()) return;
    kvx_fill_opaque(kvx_view_of(pixbuf), x_pos, y_pos, x_size, y_size, background_colour[0], background_colour[1],
                    background_colour[2]);
}

void CWireFramePushButton::draw_pushbutton(kvx_pixbuf* pixbuf) {
    if (drawing_suppressed()) return;
    const int x = x_pos, y = y_pos, w = x_size, h = y_size;
    const int32_t* f = frame_colour;
    // The outline runs from x to x + w and from y to y + h inclusive, so it covers w + 1 columns
    // and h + 1 rows.
    kvx_draw_coverage_line(kvx_view_of(pixbuf), x, y, x + w, y, f[0], f[1], f[2], kOpaque);
    kvx_draw_coverage_line(kvx_view_of(pixbuf), x, y, x, y + h, f[0], f[1], f[2], kOpaque);
    kvx_draw_coverage_line(kvx_view_of(pixbuf), x, y + h, x + w, y + h, f[0], f[1], f[2], kOpaque);
    kvx_draw_coverage_line(kvx_view_of(pixbuf), x + w, y, x + w, y + h, f[0], f[1], f[2], kOpaque);

    if (state) {
        const int32_t* c = highlight_colour;
        // One vertical line per interior column fills everything inside the outline without
        // touching it.
        for (int column = x + 1; column <= x + w - 1; ++column)
            kvx_draw_coverage_line(kvx_view_of(pixbuf), column, y + 1, column, y + h - 1, c[0], c[1], c[2],
                                   kHighlightAlpha);
    }

    // Without a label or a font engine, only the outline and any fill are drawn.
    if (!text || !font_engine) return;
    const int label_width = font_engine->get_string_length_in_pxls(text);
    const int label_height = font_engine->get_string_height_in_pxls(text);
    const int32_t* c = state ? text_highlight_colour : text_colour;
    // The label is centred by its measured size. With x = 10, w = 100 and a label 40 wide, it
    // starts at 10 + 50 − 20 = 40. With y = 20, h = 30 and a height of 12, the y passed is 20 + 15
    // + 6 = 41.
    font_engine->draw_string_to_pixbuf(pixbuf, text, x + w / 2 - label_width / 2, y + h / 2 + label_height / 2, c[0],
                                       c[1], c[2], state ? kPressedLabelChars : kLabelChars);
}
