#include "ui/kvx_pushbutton_latching.h"

#include "ui/kvx_control_frames.h"

using namespace kvx_control;

CPushButtonLatchingObject::CPushButtonLatchingObject(KVX_engine* engine_)
    : value(0.0f), pad_left(0), pad_right(0), pad_top(0), pad_bottom(0), pos_x(0), pos_y(0), size_x(0), size_y(0),
      nframes(0), focus_x(0), focus_y(0), offset_x(0), offset_y(0), has_focus(false), control_dirty(false),
      engine(engine_), style(&kvx_default_control_style), strip_pixbuf(nullptr), front_panel_pixbuf(nullptr) {}

void CPushButtonLatchingObject::place(const kvx_latching_layout& l, kvx_pixbuf* strip, kvx_pixbuf* front_panel,
                                      float v) {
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
    set_pushbutton_latching_value(v);
}

void CPushButtonLatchingObject::set_pushbutton_latching_value(float v) {
    value = clamp_value(v);
}

void CPushButtonLatchingObject::update_pushbutton_latching_value() {
    value = frame_for_value(value, 2) == 1 ? 0.0f : 99.0f;
}

void CPushButtonLatchingObject::get_invalid_area(int* x, int* y, int* w, int* h) const {
    *x = corner(offset_x, pos_x, size_x, pad_left);
    *y = corner(offset_y, pos_y, size_y, pad_top);
    *w = size_x;
    *h = size_y;
}

bool CPushButtonLatchingObject::test_pushbutton_latching_clicked(int x, int y) const {
    return hit(x, y, offset_x, offset_y, pos_x, pos_y, focus_x, focus_y, pad_left, pad_top);
}

void CPushButtonLatchingObject::queue_pushbutton_latching(int window) {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    engine->kvx_queue_redraw(window, x, y, w, h);
}

void CPushButtonLatchingObject::undraw_pushbutton_latching(kvx_pixbuf* target) {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    restore_background(*style, front_panel_pixbuf, target, x - offset_x, y - offset_y, x, y, w, h);
}

void CPushButtonLatchingObject::draw_pushbutton_latching(kvx_pixbuf* target) {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    blend_frame(*style, strip_pixbuf, target, frame_for_value(value, nframes), size_x, size_y, x, y);
}

void CPushButtonLatchingObject::redraw_pushbutton_latching(kvx_pixbuf* target) {
    undraw_pushbutton_latching(target);
    draw_pushbutton_latching(target);
}
