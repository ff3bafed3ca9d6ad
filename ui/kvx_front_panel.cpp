/*
 * Copies a width x height block of the panel image, starting at its origin, into the target at
 * (offset_x, offset_y).
 */
#include "ui/kvx_front_panel.h"

#include "ui/kvx_pixel_ops.h"

CFrontPanelObject::CFrontPanelObject(KVX_engine* engine_)
    : width(0), height(0), offset_x(0), offset_y(0), panel_pixbuf(nullptr), engine(engine_) {}

void CFrontPanelObject::draw_front_panel(kvx_pixbuf* target) {
    kvx_copy_rgba(kvx_view_of(panel_pixbuf), kvx_view_of(target), kvx_area{0, 0, offset_x, offset_y, width, height});
}
