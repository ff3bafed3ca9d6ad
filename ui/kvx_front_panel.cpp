#include "ui/kvx_front_panel.h"

CFrontPanelObject::CFrontPanelObject(KVX_engine* engine_)
    : width(0), height(0), offset_x(0), offset_y(0), panel_pixbuf(nullptr), engine(engine_) {}

void CFrontPanelObject::draw_front_panel(kvx_pixbuf* target) {
    KVX_engine::kvx_pixbuf_copy(panel_pixbuf, target, 0, 0, offset_x, offset_y, width, height);
}
