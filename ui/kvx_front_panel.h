#pragma once
// The panel background: a plain copy of the panel image into the target.
#include <cstdint>

#include "ui/kvx_engine.h"
#include "ui/kvx_pixbuf.h"

class CFrontPanelObject {
public:
    explicit CFrontPanelObject(KVX_engine* engine);

    void set_front_panel_width(int v) { width = v; }
    void set_front_panel_height(int v) { height = v; }
    void set_front_panel_pixbuf(kvx_pixbuf* p) { panel_pixbuf = p; }
    void set_front_panel_offset_x(int v) { offset_x = v; }
    void set_front_panel_offset_y(int v) { offset_y = v; }

    void draw_front_panel(kvx_pixbuf* target);

private:
    int32_t width, height;
    int32_t offset_x, offset_y;
    kvx_pixbuf* panel_pixbuf;
    KVX_engine* engine;
};
