#pragma once
// An indicator lamp drawn from a two-frame strip (dark, lit).
#include "ui/kvx_strip_control.h"

class CLampObject : public CStripControlObject {
public:
    using CStripControlObject::CStripControlObject;

    void set_lamp_value(float v) { set_strip_value(v); } // clamped to 0..99
    float get_lamp_value() const { return value; }
    void draw_lamp(kvx_pixbuf* target) const { draw_strip(target); }
    void redraw_lamp(kvx_pixbuf* target) const { redraw_strip(target); } // undraws, then draws, always
};
