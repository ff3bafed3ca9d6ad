#include "ui/kvx_rotary_control.h"

#include <cmath>

#include "ui/kvx_control_frames.h"

using namespace kvx_control;

CRotaryControlObject::CRotaryControlObject(KVX_engine* engine_)
    : value(0.0f), detent_value(0.0f), drag_velocity(0.0f), inertia_factor(0.25f), pad_left(0), pad_right(0),
      pad_top(0), pad_bottom(0), pos_x(0), pos_y(0), size_x(0), size_y(0), nframes(0), focus_x(0), focus_y(0),
      detent_spring_value(0), last_drawn_frame_offset(-1), offset_x(0), offset_y(0), has_focus(false),
      control_dirty(false), is_switch(false), inertia_on(true), engine(engine_), style(&kvx_default_control_style),
      strip_pixbuf(nullptr), front_panel_pixbuf(nullptr) {}

void CRotaryControlObject::set_rotary_control_value(float v) {
    value = clamp_value(v);
}

float CRotaryControlObject::get_rotary_control_value() const {
    if (!is_switch || nframes < 2) return value;
    return static_cast<float>(frame_for_value(value, nframes)) / static_cast<float>(nframes - 1) * 99.0f;
}

void CRotaryControlObject::get_invalid_area(int* x, int* y, int* w, int* h) const {
    *x = corner(offset_x, pos_x, size_x, pad_left);
    *y = corner(offset_y, pos_y, size_y, pad_top);
    *w = size_x;
    *h = size_y;
}

bool CRotaryControlObject::test_rotary_control_clicked(int x, int y) {
    if (!hit(x, y, offset_x, offset_y, pos_x, pos_y, focus_x, focus_y, pad_left, pad_top)) return false;
    if (style->hit_stops_drag) drag_velocity = 0.0f;
    return true;
}

void CRotaryControlObject::reset_inertia() {
    drag_velocity = 0.0f;
}

void CRotaryControlObject::queue_rotary_control(int window) {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    engine->kvx_queue_redraw(window, x, y, w, h);
}

int CRotaryControlObject::current_frame_offset() const {
    return frame_for_value(value, nframes) * size_y;
}

void CRotaryControlObject::undraw_rotary_control(kvx_pixbuf* target) {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    restore_background(*style, front_panel_pixbuf, target, x - offset_x, y - offset_y, x, y, w, h);
}

void CRotaryControlObject::draw_rotary_control(kvx_pixbuf* target) {
    int x, y, w, h;
    get_invalid_area(&x, &y, &w, &h);
    blend_frame(*style, strip_pixbuf, target, frame_for_value(value, nframes), size_x, size_y, x, y);
    last_drawn_frame_offset = current_frame_offset();
}

bool CRotaryControlObject::redraw_rotary_control(kvx_pixbuf* target) {
    if (current_frame_offset() == last_drawn_frame_offset) return false;
    undraw_rotary_control(target);
    draw_rotary_control(target);
    return true;
}

void CRotaryControlObject::step_control(int step) {
    // A strip of fewer than two frames has no steps to take.
    if (step < -1 || step > 1 || nframes < 2) return;
    int frame = frame_for_value(value, nframes) + step;
    if (frame >= nframes) frame = nframes - 1;
    if (frame < 0) frame = 0;
    value = static_cast<float>(frame) / static_cast<float>(nframes - 1) * 99.0f;
}

void CRotaryControlObject::update_rotary_control_value(int /*dx*/, int dy) {
    update_rotary_control_value(static_cast<float>(dy));
}

void CRotaryControlObject::update_rotary_control_value(float d) {
    if (detent_value != 0.0f &&
        frame_for_value(value, nframes) * size_y == frame_for_value(detent_value, nframes) * size_y)
        drag_velocity *= 0.01f;
    if (inertia_on) {
        if (d == 0.0f) return;
        if ((d < 0.0f && drag_velocity > 0.0f) || (d > 0.0f && drag_velocity < 0.0f)) drag_velocity = 0.0f;
        if (std::fabs(d) > std::fabs(drag_velocity)) d = (d - drag_velocity) * inertia_factor + drag_velocity;
    }
    drag_velocity = d;
    value = clamp_value(value + d);
}

bool CRotaryControlObject::get_detent_flag() const {
    return frame_for_value(detent_value, nframes) == frame_for_value(value, nframes);
}
