#pragma once
// What the panel's knobs, buttons and lamp have in common: a control drawn
// from a vertical strip of frames onto a target buffer, over the panel image
// it restores its background from. It holds where it sits, its value
// (0..99), its focus and dirty flags and its images; an editor lays it out
// whole with place().
#include <cstdint>

#include "ui/kvx_control_style.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_pixbuf.h"

// Where a control sits and how its strip is cut, as an editor lays it out.
// Written with designated initialisers, field by name, so that no two values
// can trade places; a field left out is 0.
struct kvx_strip_layout {
    int32_t pos_x = 0, pos_y = 0;       // centre in panel-image pixels
    int32_t size_x = 0, size_y = 0;     // one frame
    int32_t focus_x = 0, focus_y = 0;   // hit box
    int32_t nframes = 0;                // in the strip
    int32_t offset_x = 0, offset_y = 0; // placement in the target buffer
    int32_t pad_left = 0, pad_right = 0, pad_top = 0, pad_bottom = 0;
};

class CStripControlObject {
public:
    // Value 0, no focus, not dirty, laid out nowhere until placed.
    explicit CStripControlObject(KVX_engine* engine);

    // Lays the control out whole: its layout, its strip and the panel image it
    // restores from, with the focus released and the value set (clamped).
    void place(const kvx_strip_layout& where, kvx_pixbuf* strip, kvx_pixbuf* front_panel, float value);

    void set_front_panel_pixbuf(kvx_pixbuf* p) { front_panel_pixbuf = p; }
    void set_offset_x(int v) { layout.offset_x = v; }
    void set_offset_y(int v) { layout.offset_y = v; }
    void set_control_dirty(bool v) { control_dirty = v; }
    bool get_control_dirty() const { return control_dirty; }
    // The platform's blend and restore rules (kvx_default_control_style until set).
    void set_control_style(const kvx_control_style* s) { style = s ? s : &kvx_default_control_style; }

    // The control rectangle on the target.
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

protected:
    ~CStripControlObject() = default;

    void set_strip_value(float v); // clamped to 0..99
    int strip_frame() const;       // the frame shown for the value
    // The rectangle's corner without the offset.
    int strip_update_x() const { return layout.pos_x - layout.size_x / 2 - layout.pad_left; }
    int strip_update_y() const { return layout.pos_y - layout.size_y / 2 - layout.pad_top; }
    bool strip_clicked(int x, int y) const; // inside the hit box, edges included
    void queue_strip(int window) const;
    void undraw_strip(kvx_pixbuf* target) const; // the panel image's area back under the rectangle
    void draw_strip(kvx_pixbuf* target) const;   // the value's frame blended onto the rectangle
    void redraw_strip(kvx_pixbuf* target) const {
        undraw_strip(target);
        draw_strip(target);
    }

    float value;
    kvx_strip_layout layout; // where it sits, as placed
    bool has_focus;
    bool control_dirty;
    KVX_engine* engine; // queues redraws only
    const kvx_control_style* style;
    kvx_pixbuf* strip_pixbuf;
    kvx_pixbuf* front_panel_pixbuf;
};
