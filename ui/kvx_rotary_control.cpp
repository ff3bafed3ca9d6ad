/*
 * Turns drag deltas and single steps into a 0..99 value for a strip control, and redraws only when
 * the frame shown changes. Drags go through update_rotary_control_value(float). It damps the
 * velocity on the detent frame and, with inertia on, eases larger moves toward the previous
 * velocity. last_drawn_frame_offset links draw_rotary_control and redraw_rotary_control.
 */
#include "ui/kvx_rotary_control.h"

#include <cmath>

#include "ui/kvx_control_frames.h"

using namespace kvx_control;

CRotaryControlObject::CRotaryControlObject(KVX_engine* engine_)
    : CStripControlObject(engine_), detent_value(0.0f), drag_velocity(0.0f), inertia_factor(0.25f),
      detent_spring_value(0), last_drawn_frame_offset(-1), is_switch(false), inertia_on(true) {}

float CRotaryControlObject::get_rotary_control_value() const {
    if (!is_switch || layout.nframes < 2) return value;
    // Example: with five frames, frame 2 reports 2 / 4 * 99 = 49.5.
    return static_cast<float>(strip_frame()) / static_cast<float>(layout.nframes - 1) * 99.0f;
}

bool CRotaryControlObject::test_rotary_control_clicked(int x, int y) {
    if (!strip_clicked(x, y)) return false;
    if (style->hit_stops_drag) drag_velocity = 0.0f;
    return true;
}

void CRotaryControlObject::reset_inertia() {
    drag_velocity = 0.0f;
}

int CRotaryControlObject::current_frame_offset() const {
    return strip_frame() * layout.size_y;
}

void CRotaryControlObject::draw_rotary_control(kvx_pixbuf* target) {
    draw_strip(target);
    last_drawn_frame_offset = current_frame_offset();
}

bool CRotaryControlObject::redraw_rotary_control(kvx_pixbuf* target) {
    // Only the strip row is compared, so a value change within one frame draws nothing.
    if (current_frame_offset() == last_drawn_frame_offset) return false;
    undraw_strip(target);
    draw_rotary_control(target);
    return true;
}

void CRotaryControlObject::step_control(int step) {
    // A strip of fewer than two frames has no steps to take.
    if (step < -1 || step > 1 || layout.nframes < 2) return;
    int frame = strip_frame() + step;
    if (frame >= layout.nframes) frame = layout.nframes - 1;
    if (frame < 0) frame = 0;
    // Snaps to the frame's own value; for example, with 3 frames, frame 1 stepped by +1 becomes
    // frame 2, value 99.
    value = static_cast<float>(frame) / static_cast<float>(layout.nframes - 1) * 99.0f;
}

void CRotaryControlObject::update_rotary_control_value(int /*dx*/, int dy) {
    update_rotary_control_value(static_cast<float>(dy));
}

void CRotaryControlObject::update_rotary_control_value(float d) {
    if (detent_value != 0.0f && current_frame_offset() == frame_for_value(detent_value, layout.nframes) * layout.size_y)
        drag_velocity *= 0.01f;
    if (inertia_on) {
        if (d == 0.0f) return;
        if ((d < 0.0f && drag_velocity > 0.0f) || (d > 0.0f && drag_velocity < 0.0f)) drag_velocity = 0.0f;
        // Example: velocity 0, factor 0.25 and d 8 give 2; a second d 8 gives (8 - 2) * 0.25 + 2 =
        // 3.5. A reversal first resets the velocity to 0, and a move no larger than the velocity
        // passes unchanged.
        if (std::fabs(d) > std::fabs(drag_velocity)) d = (d - drag_velocity) * inertia_factor + drag_velocity;
    }
    drag_velocity = d;
    value = clamp_value(value + d);
}

bool CRotaryControlObject::get_detent_flag() const {
    return frame_for_value(detent_value, layout.nframes) == strip_frame();
}
