/*
 * Gives the strip control the interface of a latching push button: each member forwards to the
 * focus flag, value, hit test, queueing or drawing of CStripControlObject, and
 * update_pushbutton_latching_value toggles the value.
 */
#pragma once
// The two-state latching control drawn from a two-frame strip: the panel's
// push buttons.
#include "ui/kvx_strip_control.h"

class CPushButtonLatchingObject : public CStripControlObject {
public:
    using CStripControlObject::CStripControlObject;

    void set_pushbutton_latching_has_focus(bool v) { has_focus = v; }
    bool get_pushbutton_latching_focus() const { return has_focus; }
    void set_pushbutton_latching_value(float v) { set_strip_value(v); } // clamped to 0..99
    float get_pushbutton_latching_value() const { return value; }
    void update_pushbutton_latching_value(); // toggles between 0 and 99
    // Corner of the control rectangle without the target offset: pos_x - size_x / 2 - pad_left,
    // and likewise for y.
    int get_pushbutton_latching_update_x() const { return strip_update_x(); }
    int get_pushbutton_latching_update_y() const { return strip_update_y(); }

    // True inside the hit box, its edges included.
    bool test_pushbutton_latching_clicked(int x, int y) const { return strip_clicked(x, y); }
    void queue_pushbutton_latching(int window) const { queue_strip(window); }
    void undraw_pushbutton_latching(kvx_pixbuf* target) const { undraw_strip(target); }
    void draw_pushbutton_latching(kvx_pixbuf* target) const { draw_strip(target); }
    void redraw_pushbutton_latching(kvx_pixbuf* target) const { redraw_strip(target); } // undraws, then draws, always
};
