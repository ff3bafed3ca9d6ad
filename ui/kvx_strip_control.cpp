/*
 * Holds the state shared by strip-drawn controls and derives the control rectangle from the
 * layout. Queueing, undrawing and drawing all start from get_invalid_area. Drawing blends the
 * frame chosen by strip_frame from strip_pixbuf, and undrawing copies the same area from
 * front_panel_pixbuf; both go through the style.
 */
#include "ui/kvx_strip_control.h"

#include "ui/kvx_control_frames.h"

using namespace kvx_control;

CStripControlObject::CStripControlObject(KVX_engine* engine_)
    : value(0.0f), layout{}, has_focus(false), control_dirty(false), engine(engine_), style(&kvx_default_control_style),
      strip_pixbuf(nullptr), front_panel_pixbuf(nullptr) {}

void CStripControlObject::place(const kvx_strip_layout& where, kvx_pixbuf* strip, kvx_pixbuf* front_panel, float v) {
    layout = where;
    strip_pixbuf = strip;
    front_panel_pixbuf = front_panel;
    has_focus = false;
    set_strip_value(v);
}

void CStripControlObject::set_strip_value(float v) {
    value = clamp_value(v);
}

int CStripControlObject::strip_frame() const {
    return frame_for_value(value, layout.nframes);
}

void CStripControlObject::get_invalid_area(int* x, int* y, int* w, int* h) const {
    *x = corner(layout.offset_x, layout.pos_x, layout.size_x, layout.pad_left);
    *y = corner(layout.offset_y, layout.pos_y, layout.size_y, layout.pad_top);
    *w = layout.size_x;
    *h = layout.size_y;
}

bool CStripControlObject::strip_clicked(int x, int y) const {
    return hit(x, y, layout.offset_x, layout.offset_y, layout.pos_x, layout.pos_y, layout.focus_x, layout.focus_y,
               layout.pad_left, layout.pad_top);
}

void CStripControlObject::queue_strip(int window) const {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    // Only this method uses the engine pointer, so the engine must be set before queueing.
    engine->kvx_queue_redraw(window, x, y, w, h);
}

void CStripControlObject::undraw_strip(kvx_pixbuf* target) const {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    // The panel image is read at the rectangle's position without the target offset and written at
    // the offset position.
    restore_background(*style, front_panel_pixbuf, target, x - layout.offset_x, y - layout.offset_y, x, y, w, h);
}

void CStripControlObject::draw_strip(kvx_pixbuf* target) const {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    // The frame index picks the strip row; each frame is size_x by size_y.
    blend_frame(*style, strip_pixbuf, target, strip_frame(), layout.size_x, layout.size_y, x, y);
}
