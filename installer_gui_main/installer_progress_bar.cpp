/*
 * Draws a progress bar into a pixbuf: in fill mode a bar as wide as the value, in sweep mode a
 * 16-column block that moves one step per draw. A centred label and a frame go over either. The
 * setters clamp the value and centre the sweep.
 */
#include "installer_gui_main/installer_progress_bar.h"

#include <cstring>

#include "installer_gui_main/installer_control_frame.h"
#include "ui/kvx_scaled_area.h"

namespace {

constexpr int kSweepWidth = 16;
constexpr int kLabelLimit = PROGRESS_BAR_LABEL_SIZE - 1; // bytes, without the terminator
constexpr int kDrawLimit = PROGRESS_BAR_LABEL_SIZE;      // characters

} // namespace

CProgressBar::CProgressBar(KVX_engine* engine_, KVX_font_engine* font_engine_)
    : pos_x(0), pos_y(0), size_x(0), size_y(0), magnification(1.0f), bar_colour{127, 127, 127},
      background_colour{0, 0, 0}, text_colour{255, 255, 255}, frame_colour{127, 127, 127}, sweep_position(0),
      sweep_step(4), mode(mode_fill), value(0.0f), dirty(false), hidden(false), engine(engine_),
      font_engine(font_engine_) {
    label[0] = '\0';
}

void CProgressBar::set_progress_bar_size_x(int w) {
    size_x = w;
    // Example: w 200 puts the sweep at 92, so its 16 columns are centred on column 100.
    sweep_position = w / 2 - kSweepWidth / 2;
}

void CProgressBar::set_background_colour(int r, int g, int b) {
    background_colour = Colour{r, g, b};
}

void CProgressBar::set_bar_colour(int r, int g, int b) {
    bar_colour = Colour{r, g, b};
}

void CProgressBar::set_text_colour(int r, int g, int b) {
    text_colour = Colour{r, g, b};
}

void CProgressBar::set_progress_bar_value(float v) {
    // Outside 0..1 the fill would leave the bar; NaN has no integer width at all.
    if (!(v >= 0.0f)) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    value = v;
}

void CProgressBar::set_label_text(const char* src) {
    label[0] = '\0';
    if (!src) return;
    // The label is emptied first, so strncat copies at most 1023 bytes and adds the terminator,
    // using at most all 1024 bytes.
    std::strncat(label, src, kLabelLimit);
}

void CProgressBar::undraw_progress_bar(kvx_pixbuf* target) {
    if (hidden) return;
    KVX_engine::kvxline_block_fill_to_pixbuf(target, pos_x, pos_y, size_x, size_y, background_colour.r,
                                             background_colour.g, background_colour.b);
}

void CProgressBar::draw_fill(kvx_pixbuf* target) {
    const int half = size_y / 2;
    const int x_left = pos_x + 2;
    // Example: size_x 204 and value 0.5 end the bar 102 pixels right of pos_x; at full value it
    // ends two pixels inside the right edge.
    const int x_right = pos_x + 2 + (int)((float)(size_x - 4) * value);
    const Colour& c = bar_colour;
    // Alpha grows from the edges to the middle row.
    for (int o = 3; o <= half - 1; ++o)
        KVX_engine::kvxline_draw_line_on_pixbuf(target, x_left, pos_y + o, x_right, pos_y + o, c.r, c.g, c.b,
                                                (((o * 256 / half) * 95 >> 8) + 96) & 255);
    // The rows within 3 pixels of the top and bottom stay empty. With half 10, alpha runs from 124
    // at row 3 to 191 at the middle row, which this loop draws (i = half) and the top loop stops
    // short of.
    for (int i = 3; i <= half; ++i)
        KVX_engine::kvxline_draw_line_on_pixbuf(target, x_left, pos_y + size_y - i, x_right, pos_y + size_y - i, c.r,
                                                c.g, c.b, (((i * 256 / half) * 95 >> 8) + 96) & 255);
}

void CProgressBar::draw_sweep(kvx_pixbuf* target) {
    const Colour& c = bar_colour;
    // The bright edge leads in the direction of travel.
    for (int i = 0; i < kSweepWidth; ++i) {
        const int ramp = (i * 255) >> 4;
        const int x = pos_x + sweep_position + i;
        KVX_engine::kvxline_draw_line_on_pixbuf(target, x, pos_y + 3, x, pos_y + size_y - 3, c.r, c.g, c.b,
                                                sweep_step >= 0 ? ramp : 255 - ramp);
    }
    // Bounce inside the middle half of the bar.
    sweep_position += sweep_step;
    // r is a quarter of the bar: size_x 200 gives r 50, so the sweep's left edge stays within
    // 50..133 and its columns within 50..149. The position moves after drawing, so each call draws
    // where the previous call left it.
    const int r = (size_x - (size_x >> 1)) >> 1;
    if (sweep_position >= size_x - r - kSweepWidth) {
        sweep_step = -sweep_step;
        sweep_position = size_x - r - kSweepWidth - 1;
    }
    if (sweep_position < r) {
        sweep_step = -sweep_step;
        sweep_position = r;
    }
}

void CProgressBar::draw_progress_bar(kvx_pixbuf* target) {
    if (hidden || !target || !target->data) return;
    // Any other mode draws neither bar, but the label and frame still appear.
    if (mode == mode_fill)
        draw_fill(target);
    else if (mode == mode_sweep)
        draw_sweep(target);

    // Example: size_x 200 and a label 60 pixels wide start the text 73 pixels right of pos_x.
    const int label_x = pos_x + (size_x - font_engine->get_string_length_in_pxls(label)) / 2 + 3;
    const int baseline = pos_y + size_y / 2 + 5;
    font_engine->draw_clipped_string_to_pixbufL(target, label, label_x, baseline, pos_y, pos_y + size_y, pos_x,
                                                pos_x + size_x, text_colour.r, text_colour.g, text_colour.b,
                                                kDrawLimit);
    installer_draw_control_frame(target, pos_x, pos_y, size_x, size_y, frame_colour.r, frame_colour.g, frame_colour.b);
}

void CProgressBar::queue_progress_bar(int window) {
    const kvx_scaled_area a = kvx_scale_area(pos_x, pos_y, size_x, size_y, magnification);
    engine->kvx_queue_redraw(window, a.x, a.y, a.w, a.h);
}
