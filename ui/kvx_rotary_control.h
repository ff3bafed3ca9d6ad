#pragma once
// A knob or a stepped switch drawn from a vertical strip of frames. Drags move
// it by the vertical mouse delta, with optional inertia and a detent.
#include <cstdint>

#include "ui/kvx_strip_control.h"

class CRotaryControlObject : public CStripControlObject {
public:
    explicit CRotaryControlObject(KVX_engine* engine);

    void set_rotary_control_has_focus(bool v) { has_focus = v; }
    bool get_rotary_control_focus() const { return has_focus; }
    void set_detent_value(float v) { detent_value = v; }
    void set_detent_spring_value(int v) { detent_spring_value = v; }
    void set_control_is_switch(bool v) { is_switch = v; }
    void enable_inertia(bool v) { inertia_on = v; }

    void set_rotary_control_value(float v) { set_strip_value(v); } // clamped to 0..99
    // The value; a switch reports the value of its current frame.
    float get_rotary_control_value() const;
    // A hit also stops the drag velocity where the style says so.
    bool test_rotary_control_clicked(int x, int y);
    void reset_inertia(); // stops the drag velocity
    void queue_rotary_control(int window) const { queue_strip(window); }
    void undraw_rotary_control(kvx_pixbuf* target) const { undraw_strip(target); }
    void draw_rotary_control(kvx_pixbuf* target);
    // Redraws only when the frame differs from the one last drawn.
    bool redraw_rotary_control(kvx_pixbuf* target);
    void step_control(int step);                      // -1, 0 or +1 frame, snapping to the frame's value
    void update_rotary_control_value(int dx, int dy); // dy > 0 turns up
    // The same by a vertical travel that need not be whole pixels.
    void update_rotary_control_value(float dy);
    bool get_detent_flag() const;

private:
    int current_frame_offset() const; // strip row of the frame for the value

    float detent_value; // 0: no detent
    float drag_velocity;
    float inertia_factor;
    int32_t detent_spring_value;
    int32_t last_drawn_frame_offset; // -1 until the first draw: the first redraw always draws
    bool is_switch;
    bool inertia_on;
};
