#pragma once
// A window area that shows part of a taller off-screen drawable and scrolls
// it. Everything is in window pixels. Scrolling moves the unchanged part of
// the port inside the window and puts only the uncovered rows.
#include <cstdint>

#include "ui/kvx_engine.h"

class CViewPort {
public:
    explicit CViewPort(KVX_engine* engine);

    void set_x_pos(int v) { port_x = v; } // port position in the window
    void set_y_pos(int v) { port_y = v; }
    void set_x_size(int v) { drawable_width = v; } // drawable size
    void set_y_size(int v) { drawable_height = v; }
    void set_port_x_size(int v) { port_width = v; }
    void set_port_y_size(int v) { port_height = v; }
    void set_port_x_pos(int v) { source_x = v; } // drawable point at the port's top-left
    void set_port_y_pos(int v) { source_y = last_source_y = v; }
    void set_x_value(float v) { x_value = v; }
    void set_y_value(float v);
    void set_magnification(float m) { magnification = m; }
    void set_port_drawable(kvx_pixmap* drawable) { port_drawable = drawable; } // not owned
    void set_control_has_focus(bool focus) { has_focus = focus; }

    float get_viewport_y_value() const { return y_value; }
    bool get_focus() const { return has_focus; }

    // Window point to drawable point.
    int get_translated_x_coord(int x) const { return x + source_x - port_x; }
    int get_translated_y_coord(int y) const { return y + source_y - port_y; }
    bool test_control_clicked(int x, int y) const;

    void move_port_chunk_down(int rows, int window);
    void move_port_chunk_up(int rows, int window);
    void move_port_pagedown(int window);
    void move_port_pageup(int window);
    void update_y_value(float v, int window); // follows the scroller's handle

    void redraw_viewport(int window);
    void expose_viewport(int window, int x, int y, int w, int h);
    void queue_viewport(int window);

private:
    int scroll_range() const { return drawable_height - port_height; }
    int source_y_for_value(float v) const;
    void move_to(int new_source_y, int window);
    void scroll_and_fill(int d, int window);

    int32_t drawable_width, drawable_height;
    int32_t port_x, port_y;
    int32_t port_width, port_height;
    int32_t source_x, source_y;
    int32_t last_source_y; // source y as last put on the window
    float x_value;
    float y_value;
    float magnification;
    bool has_focus;
    kvx_pixmap* port_drawable;
    KVX_engine* engine;
};
