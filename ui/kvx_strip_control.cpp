#include "ui/kvx_strip_control.h"

#include "ui/kvx_control_frames.h"

using namespace kvx_control;

CStripControlObject::CStripControlObject(KVX_engine* engine_)
    : value(0.0f), pad_left(0), pad_right(0), pad_top(0), pad_bottom(0), pos_x(0), pos_y(0), size_x(0), size_y(0),
      nframes(0), focus_x(0), focus_y(0), offset_x(0), offset_y(0), has_focus(false), control_dirty(false),
      engine(engine_), style(&kvx_default_control_style), strip_pixbuf(nullptr), front_panel_pixbuf(nullptr) {}

void CStripControlObject::place(const kvx_strip_layout& l, kvx_pixbuf* strip, kvx_pixbuf* front_panel, float v) {
    pos_x = l.pos_x;
    pos_y = l.pos_y;
    size_x = l.size_x;
    size_y = l.size_y;
    focus_x = l.focus_x;
    focus_y = l.focus_y;
    nframes = l.nframes;
    offset_x = l.offset_x;
    offset_y = l.offset_y;
    pad_left = l.pad_left;
    pad_right = l.pad_right;
    pad_top = l.pad_top;
    pad_bottom = l.pad_bottom;
    strip_pixbuf = strip;
    front_panel_pixbuf = front_panel;
    has_focus = false;
    set_strip_value(v);
}

void CStripControlObject::set_strip_value(float v) {
    value = clamp_value(v);
}

int CStripControlObject::strip_frame() const {
    return frame_for_value(value, nframes);
}

void CStripControlObject::get_invalid_area(int* x, int* y, int* w, int* h) const {
    *x = corner(offset_x, pos_x, size_x, pad_left);
    *y = corner(offset_y, pos_y, size_y, pad_top);
    *w = size_x;
    *h = size_y;
}

bool CStripControlObject::strip_clicked(int x, int y) const {
    return hit(x, y, offset_x, offset_y, pos_x, pos_y, focus_x, focus_y, pad_left, pad_top);
}

void CStripControlObject::queue_strip(int window) const {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    engine->kvx_queue_redraw(window, x, y, w, h);
}

void CStripControlObject::undraw_strip(kvx_pixbuf* target) const {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    restore_background(*style, front_panel_pixbuf, target, x - offset_x, y - offset_y, x, y, w, h);
}

void CStripControlObject::draw_strip(kvx_pixbuf* target) const {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    blend_frame(*style, strip_pixbuf, target, strip_frame(), size_x, size_y, x, y);
}
