#pragma once
// A knob or a stepped switch drawn from a vertical strip of frames. Drags move
// it by the vertical mouse delta, with optional inertia and a detent.
#include <cstdint>

#include "ui/kvx_control_style.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_pixbuf.h"

class CRotaryControlObject {
public:
    explicit CRotaryControlObject(KVX_engine* engine);

    void set_rotary_control_size_x(int v) { size_x = v; }
    void set_rotary_control_size_y(int v) { size_y = v; }
    void set_rotary_control_pos_x(int v) { pos_x = v; }
    void set_rotary_control_pos_y(int v) { pos_y = v; }
    void set_rotary_control_pad_left(int v) { pad_left = v; }
    void set_rotary_control_pad_right(int v) { pad_right = v; }
    void set_rotary_control_pad_top(int v) { pad_top = v; }
    void set_rotary_control_pad_bottom(int v) { pad_bottom = v; }
    void set_rotary_control_nframes(int v) { nframes = v; }
    void set_rotary_control_has_focus(bool v) { has_focus = v; }
    void set_rotary_control_focus_x(int v) { focus_x = v; }
    void set_rotary_control_focus_y(int v) { focus_y = v; }
    void set_rotary_control_pixbuf(kvx_pixbuf* p) { strip_pixbuf = p; }
    void set_front_panel_pixbuf(kvx_pixbuf* p) { front_panel_pixbuf = p; }
    void set_offset_x(int v) { offset_x = v; }
    void set_offset_y(int v) { offset_y = v; }
    void set_control_dirty(bool v) { control_dirty = v; }
    // The platform's blend and restore rules (kvx_default_control_style until set).
    void set_control_style(const kvx_control_style* s) { style = s ? s : &kvx_default_control_style; }
    void set_detent_value(float v) { detent_value = v; }
    void set_detent_spring_value(int v) { detent_spring_value = v; }
    void set_control_is_switch(bool v) { is_switch = v; }
    void enable_inertia(bool v) { inertia_on = v; }

    int get_rotary_control_pos_x() const { return pos_x; }
    int get_rotary_control_pos_y() const { return pos_y; }
    int get_rotary_control_size_x() const { return size_x; }
    int get_rotary_control_size_y() const { return size_y; }
    bool get_rotary_control_focus() const { return has_focus; }
    bool get_control_dirty() const { return control_dirty; }
    int get_rotary_control_update_x() const { return pos_x - size_x / 2 - pad_left; }
    int get_rotary_control_update_y() const { return pos_y - size_y / 2 - pad_top; }

    void set_rotary_control_value(float v); // clamped to 0..99
    // The value; a switch reports the value of its current frame.
    float get_rotary_control_value() const;
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    // A hit also stops the drag velocity where the style says so.
    bool test_rotary_control_clicked(int x, int y);
    void reset_inertia(); // stops the drag velocity
    void queue_rotary_control(int window);
    void undraw_rotary_control(kvx_pixbuf* target);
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

    float value;
    float detent_value; // 0: no detent
    float drag_velocity;
    float inertia_factor;
    int32_t pad_left, pad_right, pad_top, pad_bottom;
    int32_t pos_x, pos_y;
    int32_t size_x, size_y;
    int32_t nframes;
    int32_t focus_x, focus_y;
    int32_t detent_spring_value;
    int32_t last_drawn_frame_offset; // -1 until the first draw: the first redraw always draws
    int32_t offset_x, offset_y;
    bool has_focus;
    bool control_dirty;
    bool is_switch;
    bool inertia_on;
    KVX_engine* engine; // queues redraws only
    const kvx_control_style* style;
    kvx_pixbuf* strip_pixbuf;
    kvx_pixbuf* front_panel_pixbuf;
};
