#pragma once
// A text button drawn with lines: an outline, a highlight fill while pressed
// and a centred label. Geometry is unscaled; hit test and queued area are in
// window pixels. The installer's build adds a hidden and a dirty flag.
#include <cstdint>

#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_pixbuf.h"

class CWireFramePushButton {
public:
    CWireFramePushButton(KVX_engine* engine, KVX_font_engine* font_engine);
    ~CWireFramePushButton();
    CWireFramePushButton(const CWireFramePushButton&) = delete;
    CWireFramePushButton& operator=(const CWireFramePushButton&) = delete;

    void set_x_pos(int v) { x_pos = v; }
    void set_y_pos(int v) { y_pos = v; }
    void set_x_size(int v) { x_size = v; }
    void set_y_size(int v) { y_size = v; }
    void set_magnification(float m) { magnification = m; }
    void set_background_colour(int r, int g, int b) { set_rgb(background_colour, r, g, b); }
    void set_frame_colour(int r, int g, int b) { set_rgb(frame_colour, r, g, b); }
    void set_highlight_colour(int r, int g, int b) { set_rgb(highlight_colour, r, g, b); }
    void set_text_colour(int r, int g, int b) { set_rgb(text_colour, r, g, b); }
    void set_text_highlight_colour(int r, int g, int b) { set_rgb(text_highlight_colour, r, g, b); }
    void set_state(bool pressed) { state = pressed; }
    bool get_state() const { return state; }
    void set_button_has_focus(bool focus) { has_focus = focus; }
    bool get_focus() const { return has_focus; }
    // Used by the installer: a hidden button is neither drawn nor undrawn (its
    // owner checks the flag before acting on clicks), and a dirty flag the
    // owner's GUI update polls. Both are only stored here.
    void set_button_hidden(bool v) { hidden = v; }
    bool get_button_hidden() const { return hidden; }
    void set_control_dirty(bool v) { control_dirty = v; }
    bool get_control_dirty() const { return control_dirty; }

    void set_button_text(const char* text); // keeps a copy; null clears the label

    bool test_clicked(int x, int y) const;
    void get_invalid_area(int* x, int* y, int* w, int* h) const;
    void queue_pushbutton(int window);
    void undraw_pushbutton(kvx_pixbuf* pixbuf);
    void draw_pushbutton(kvx_pixbuf* pixbuf);

private:
    bool drawing_suppressed() const; // hidden, in the installer's build
    static void set_rgb(int32_t* c, int r, int g, int b) {
        c[0] = r;
        c[1] = g;
        c[2] = b;
    }

    int32_t x_pos, y_pos, x_size, y_size;
    int32_t background_colour[3];
    int32_t frame_colour[3];
    int32_t highlight_colour[3];
    int32_t text_colour[3];
    int32_t text_highlight_colour[3];
    float magnification;
    bool state; // pressed
    bool has_focus;
    bool hidden;
    bool control_dirty;
    char* text; // owned
    KVX_engine* engine;
    KVX_font_engine* font_engine;
};
