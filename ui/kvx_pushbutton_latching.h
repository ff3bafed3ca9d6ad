#pragma once
// The two-state latching control drawn from a two-frame strip: the panel's
// push buttons and, under its own names (ui/kvx_lamp.h), the power lamp.
#include <cstdint>

#include "ui/kvx_control_style.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_pixbuf.h"

// Where a control sits and how its strip is cut, as an editor lays it out.
struct kvx_latching_layout {
    int32_t pos_x, pos_y;       // centre in panel-image pixels
    int32_t size_x, size_y;     // one frame
    int32_t focus_x, focus_y;   // hit box
    int32_t nframes;            // in the strip
    int32_t offset_x, offset_y; // placement in the target buffer
    int32_t pad_left, pad_right, pad_top, pad_bottom;
};

class CPushButtonLatchingObject {
public:
    explicit CPushButtonLatchingObject(KVX_engine* engine);

    // Lays the control out whole: its layout, its strip and the panel image it
    // restores from, with the focus released and the value set (clamped).
    void place(const kvx_latching_layout& layout, kvx_pixbuf* strip, kvx_pixbuf* front_panel, float value);

    void set_pushbutton_latching_size_x(int v) { size_x = v; }
    void set_pushbutton_latching_size_y(int v) { size_y = v; }
    void set_pushbutton_latching_pos_x(int v) { pos_x = v; }
    void set_pushbutton_latching_pos_y(int v) { pos_y = v; }
    void set_pushbutton_latching_pad_left(int v) { pad_left = v; }
    void set_pushbutton_latching_pad_right(int v) { pad_right = v; }
    void set_pushbutton_latching_pad_top(int v) { pad_top = v; }
    void set_pushbutton_latching_pad_bottom(int v) { pad_bottom = v; }
    void set_pushbutton_latching_nframes(int v) { nframes = v; }
    void set_pushbutton_latching_has_focus(bool v) { has_focus = v; }
    void set_pushbutton_latching_focus_x(int v) { focus_x = v; }
    void set_pushbutton_latching_focus_y(int v) { focus_y = v; }
    void set_pushbutton_latching_pixbuf(kvx_pixbuf* p) { strip_pixbuf = p; }
    void set_front_panel_pixbuf(kvx_pixbuf* p) { front_panel_pixbuf = p; }
    void set_offset_x(int v) { offset_x = v; }
    void set_offset_y(int v) { offset_y = v; }
    void set_control_dirty(bool v) { control_dirty = v; }
    // The platform's blend and restore rules (kvx_default_control_style until set).
    void set_control_style(const kvx_control_style* s) { style = s ? s : &kvx_default_control_style; }

    float get_pushbutton_latching_value() const { return value; }
    int get_pushbutton_latching_pos_x() const { return pos_x; }
    int get_pushbutton_latching_pos_y() const { return pos_y; }
    int get_pushbutton_latching_size_x() const { return size_x; }
    int get_pushbutton_latching_size_y() const { return size_y; }
    bool get_pushbutton_latching_focus() const { return has_focus; }
    bool get_control_dirty() const { return control_dirty; }
    int get_pushbutton_latching_update_x() const { return pos_x - size_x / 2 - pad_left; }
    int get_pushbutton_latching_update_y() const { return pos_y - size_y / 2 - pad_top; }

    void set_pushbutton_latching_value(float v); // clamped to 0..99
    void update_pushbutton_latching_value();     // toggles between 0 and 99
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    bool test_pushbutton_latching_clicked(int x, int y) const;
    void queue_pushbutton_latching(int window);
    void undraw_pushbutton_latching(kvx_pixbuf* target);
    void draw_pushbutton_latching(kvx_pixbuf* target);
    void redraw_pushbutton_latching(kvx_pixbuf* target);

private:
    float value;
    int32_t pad_left, pad_right, pad_top, pad_bottom;
    int32_t pos_x, pos_y;
    int32_t size_x, size_y;
    int32_t nframes;
    int32_t focus_x, focus_y;
    int32_t offset_x, offset_y;
    bool has_focus;
    bool control_dirty;
    KVX_engine* engine; // queues redraws only
    const kvx_control_style* style;
    kvx_pixbuf* strip_pixbuf;
    kvx_pixbuf* front_panel_pixbuf;
};
