#pragma once
// An indicator lamp drawn from a two-frame strip (dark, lit): the latching
// control under the lamp's own names, so that the lamp's code reads as a
// lamp's and no button name reaches it.
#include "ui/kvx_pushbutton_latching.h"

class CLampObject : private CPushButtonLatchingObject {
public:
    using CPushButtonLatchingObject::CPushButtonLatchingObject;

    using CPushButtonLatchingObject::get_control_dirty;
    using CPushButtonLatchingObject::get_invalid_area;
    using CPushButtonLatchingObject::place;
    using CPushButtonLatchingObject::set_control_dirty;
    using CPushButtonLatchingObject::set_control_style;
    using CPushButtonLatchingObject::set_front_panel_pixbuf;
    using CPushButtonLatchingObject::set_offset_x;
    using CPushButtonLatchingObject::set_offset_y;

    void set_lamp_size_x(int v) { set_pushbutton_latching_size_x(v); }
    void set_lamp_size_y(int v) { set_pushbutton_latching_size_y(v); }
    void set_lamp_pos_x(int v) { set_pushbutton_latching_pos_x(v); }
    void set_lamp_pos_y(int v) { set_pushbutton_latching_pos_y(v); }
    void set_lamp_pad_left(int v) { set_pushbutton_latching_pad_left(v); }
    void set_lamp_pad_right(int v) { set_pushbutton_latching_pad_right(v); }
    void set_lamp_pad_top(int v) { set_pushbutton_latching_pad_top(v); }
    void set_lamp_pad_bottom(int v) { set_pushbutton_latching_pad_bottom(v); }
    void set_lamp_nframes(int v) { set_pushbutton_latching_nframes(v); }
    void set_lamp_has_focus(bool v) { set_pushbutton_latching_has_focus(v); }
    void set_lamp_focus_x(int v) { set_pushbutton_latching_focus_x(v); }
    void set_lamp_focus_y(int v) { set_pushbutton_latching_focus_y(v); }
    void set_lamp_pixbuf(kvx_pixbuf* p) { set_pushbutton_latching_pixbuf(p); }

    float get_lamp_value() const { return get_pushbutton_latching_value(); }
    int get_lamp_pos_x() const { return get_pushbutton_latching_pos_x(); }
    int get_lamp_pos_y() const { return get_pushbutton_latching_pos_y(); }
    int get_lamp_size_x() const { return get_pushbutton_latching_size_x(); }
    int get_lamp_size_y() const { return get_pushbutton_latching_size_y(); }
    bool get_lamp_focus() const { return get_pushbutton_latching_focus(); }
    int get_lamp_update_x() const { return get_pushbutton_latching_update_x(); }
    int get_lamp_update_y() const { return get_pushbutton_latching_update_y(); }

    void set_lamp_value(float v) { set_pushbutton_latching_value(v); } // clamped to 0..99
    void update_lamp_value() { update_pushbutton_latching_value(); }   // toggles between 0 and 99
    bool test_lamp_clicked(int x, int y) const { return test_pushbutton_latching_clicked(x, y); }
    void queue_lamp(int window) { queue_pushbutton_latching(window); }
    void undraw_lamp(kvx_pixbuf* target) { undraw_pushbutton_latching(target); }
    void draw_lamp(kvx_pixbuf* target) { draw_pushbutton_latching(target); }
    void redraw_lamp(kvx_pixbuf* target) { redraw_pushbutton_latching(target); }
};
