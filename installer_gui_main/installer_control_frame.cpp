/*
 * Each side is a separate call to the engine's line drawer at full opacity. Every line stops one
 * pixel short at both ends, so no corner pixel is painted, and the right and bottom lines lie at x
 * + w and y + h.
 */
#include "installer_gui_main/installer_control_frame.h"

#include "ui/kvx_engine.h"

void installer_draw_control_frame(kvx_pixbuf* target, int x, int y, int w, int h, int r, int g, int b) {
    const int right = x + w, bottom = y + h, opaque = 255;
    KVX_engine::kvxline_draw_line_on_pixbuf(target, x + 1, y, right - 1, y, r, g, b, opaque);
    KVX_engine::kvxline_draw_line_on_pixbuf(target, x + 1, bottom, right - 1, bottom, r, g, b, opaque);
    KVX_engine::kvxline_draw_line_on_pixbuf(target, x, y + 1, x, bottom - 1, r, g, b, opaque);
    KVX_engine::kvxline_draw_line_on_pixbuf(target, right, y + 1, right, bottom - 1, r, g, b, opaque);
}
