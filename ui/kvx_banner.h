#pragma once
// A one-line text display: the text is rendered once into the banner's own
// pixel buffer, and a window of x size by y size onto it, scrolled by value,
// is blended onto the target.
#include <cstdint>

#include "ui/kvx_control_style.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_pixbuf.h"

class CBannerObject {
public:
    CBannerObject(KVX_engine* engine, KVX_font_engine* font_engine);
    ~CBannerObject();
    CBannerObject(const CBannerObject&) = delete;
    CBannerObject& operator=(const CBannerObject&) = delete;

    void set_x_pos(int v) { x_pos = v; }
    void set_y_pos(int v) { y_pos = v; }
    void set_x_size(int v) { x_size = v; }
    void set_y_size(int v) { y_size = v; }
    void set_offset_x(int v) { offset_x = v; }
    void set_offset_y(int v) { offset_y = v; }
    void set_value(int v) { value = v; }
    int get_value() const { return value; }
    void set_max_chars(int v) { max_chars = v; }
    void set_bold(bool v) { bold = v; }
    void set_frame_colour(int r, int g, int b) {
        frame_r = r;
        frame_g = g;
        frame_b = b;
    }
    void enable_frame(bool v) { frame_on = v; }
    void set_front_panel_pixbuf(kvx_pixbuf* p) { front_panel_pixbuf = p; }
    void set_banner_has_focus(bool v) { has_focus = v; }
    bool get_banner_has_focus() const { return has_focus; }
    void set_control_dirty(bool v) { control_dirty = v; }
    bool get_control_dirty() const { return control_dirty; }
    // The platform's blend and restore rules (kvx_default_control_style until set).
    void set_control_style(const kvx_control_style* s) { style = s ? s : &kvx_default_control_style; }

    void init_banner(int window);
    void set_text(const char* text);
    // Stores the colour and makes it the shared font engine's colour.
    void set_colour(int r, int g, int b);

    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    bool test_banner_clicked(int x, int y) const;
    void queue_banner(int window);
    void undraw_banner(kvx_pixbuf* target);
    void draw_banner(kvx_pixbuf* target);
    void update_right();
    void update_left();
    void update_banner_position(int d);

private:
    KVX_engine* engine;
    KVX_font_engine* font_engine;
    kvx_pixbuf* banner_pixbuf; // owned
    kvx_pixbuf* front_panel_pixbuf;
    const kvx_control_style* style;
    int32_t x_pos, y_pos;
    int32_t x_size, y_size;
    int32_t offset_x, offset_y;
    int32_t text_width;
    int32_t glyph_height;
    int32_t baseline_offset;
    int32_t colour_r, colour_g, colour_b;
    int32_t frame_r, frame_g, frame_b;
    int32_t value;
    int32_t max_chars;
    bool initialised;
    bool has_focus, control_dirty;
    bool frame_on;
    bool bold;
};
