/*
 * Keeps twelve text lines, each with a layout mode, and paints them into a window pixbuf. The
 * panel area is first filled with black, then the background image is placed centred horizontally,
 * then every pixel of the whole image can be halved in brightness, and finally the white lines go
 * at fixed baselines. Setters only store text and mode; nothing is painted until
 * draw_message_panel runs, after which queue_message_panel asks the engine to repaint the panel's
 * rectangle scaled by the magnification.
 */
#include "installer_gui_main/installer_message_panel.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "ui/kvx_scaled_area.h"

namespace {

constexpr int kFirstBaseline = 24;
constexpr int kLineSpacing = 16;
constexpr int kLineByteLimit = MESSAGE_PANEL_LINE_SIZE - 2; // 62 bytes and the terminator
constexpr int kLineDrawLimit = MESSAGE_PANEL_LINE_SIZE - 1; // characters drawn

bool valid_line(int line) {
    return line >= 0 && line < MESSAGE_PANEL_LINES;
}

} // namespace

CMessagePanel::CMessagePanel(KVX_engine* engine_, KVX_font_engine* font_engine_)
    : x_size(0), y_size(0), magnification(1.0f), dirty(false), dim(false), background(nullptr), engine(engine_),
      font_engine(font_engine_) {
    clear_all_lines();
}

void CMessagePanel::set_line_text(const char* text, int line, int mode) {
    if (!valid_line(line)) return;
    // A buffer size of 63 keeps at most 62 characters plus the terminator; longer texts are cut.
    std::snprintf(lines[line], kLineByteLimit + 1, "%s", text ? text : "");
    modes[line] = mode;
}

void CMessagePanel::set_line_text(const char* text, int line) {
    if (!valid_line(line)) return;
    // Reuses the line's stored mode, so a line set left-aligned stays left-aligned.
    set_line_text(text, line, modes[line]);
}

void CMessagePanel::clear_all_lines() {
    for (int i = 0; i < MESSAGE_PANEL_LINES; ++i) {
        lines[i][0] = '\0';
        modes[i] = line_centred;
    }
}

// Out-of-range lines read as an empty centred line instead of indexing past the arrays.
const char* CMessagePanel::get_line_text(int line) const {
    return valid_line(line) ? lines[line] : "";
}

int CMessagePanel::get_line_mode(int line) const {
    return valid_line(line) ? modes[line] : line_centred;
}

void CMessagePanel::draw_message_panel(kvx_pixbuf* target) {
    if (!target || !target->data) return;
    KVX_engine::kvxline_block_fill_to_pixbuf(target, 0, 0, x_size, y_size, 0, 0, 0);
    if (background)
        KVX_engine::kvx_combine_pixbuf_fixed(background, target, 0, 0, (x_size - background->width) >> 1, 0,
                                             background->width, background->height);

    if (dim) {
        // The whole window image, not only the panel, goes to half brightness.
        for (int y = 0; y < target->height; ++y) {
            uint8_t* pixel = target->data + (ptrdiff_t)y * target->rowstride;
            // Four bytes per pixel; the first three are halved (200 becomes 100) and the fourth is
            // left alone.
            for (int x = 0; x < target->width; ++x, pixel += 4) {
                pixel[0] >>= 1;
                pixel[1] >>= 1;
                pixel[2] >>= 1;
            }
        }
    }

    // Left-aligned lines start where the widest of them would start centred.
    int margin = x_size;
    // The smallest centred start comes from the widest left-aligned line, so all left-aligned
    // lines share its left edge. With no left-aligned lines the margin stays at x_size and is
    // never used.
    for (int i = 0; i < MESSAGE_PANEL_LINES; ++i)
        if (modes[i] == line_left_aligned)
            margin = std::min(margin, (x_size - font_engine->get_string_length_in_pxls(lines[i])) / 2);

    for (int i = 0; i < MESSAGE_PANEL_LINES; ++i) {
        // Empty lines are skipped but keep their slot, so line numbers map to fixed heights.
        if (lines[i][0] == '\0') continue;
        int x;
        if (modes[i] == line_centred)
            x = (x_size - font_engine->get_string_length_in_pxls(lines[i])) / 2;
        else if (modes[i] == line_left_aligned)
            x = margin;
        else
            continue;
        font_engine->draw_string_to_pixbuf(target, lines[i], x, kFirstBaseline + kLineSpacing * i, 255, 255, 255,
                                           kLineDrawLimit);
    }
}

void CMessagePanel::queue_message_panel(int window) {
    const kvx_scaled_area a = kvx_scale_area(0, 0, x_size, y_size, magnification);
    engine->kvx_queue_redraw(window, a.x, a.y, a.w, a.h);
}
