#pragma once
// A vertical scroll bar drawn with lines: an arrow box at each end and a
// handle in the track between them. Geometry is unscaled; hit tests and the
// queued area are in window pixels (unscaled x magnification).
#include <cstdint>

#include "ui/kvx_engine.h"
#include "ui/kvx_pixbuf.h"

class CVerticalScroller {
public:
    explicit CVerticalScroller(KVX_engine* engine);

    void set_x_position(int v) { x_position = v; }
    void set_y_position(int v) { y_position = v; }
    void set_x_size(int v) { x_size = v; } // width, and the height of each arrow box
    void set_y_size(int v) { y_size = v; }
    void set_frame_colour(int r, int g, int b, int a);
    void set_handle_colour(int r, int g, int b, int a);
    void set_background_colour(int r, int g, int b);
    void set_magnification(float m) { magnification = m; }

    // Percentage of the track the handle covers; the handle keeps its relative place.
    void set_scroller_scale(float percent);
    void set_scroller_value(float v); // 0 = top, 1 = bottom
    float get_scroller_value();       // from the handle, held to 0..1
    // Follows a drag: dy window pixels, positive for upward mouse movement.
    void update_scroller_value(int dy);
    void set_control_has_focus(bool focus);
    bool get_control_focus() const { return has_focus; }

    // Hit tests in window pixels; every range includes both its ends.
    bool test_control_clicked(int x, int y) const; // the handle
    bool test_upper_arrow_clicked(int x, int y) const;
    bool test_lower_arrow_clicked(int x, int y) const;
    bool test_trough_upper_clicked(int x, int y) const;
    bool test_trough_lower_clicked(int x, int y) const;

    void queue_scroller(int window);
    void undraw_scroller(kvx_pixbuf* pixbuf);
    void draw_scroller(kvx_pixbuf* pixbuf);

private:
    int track_length() const { return y_size - 2 * x_size; }
    int handle_length() const;
    int top_stop() const { return y_position + x_size; }
    int bottom_stop() const { return y_position + y_size - x_size - handle_length(); }
    float value_from_handle() const;
    void place_handle(float v);
    bool in_x_range(int x) const;
    bool in_y_range(int y, int from, int to) const; // unscaled from..to, scaled as a span

    int32_t x_position, y_position;
    int32_t x_size, y_size;
    int32_t handle_position; // top row of the handle
    int32_t frame_colour[4];
    int32_t handle_colour[4];
    int32_t background_colour[3];
    float scale;
    float value;
    float magnification;
    float drag_position; // the handle position in float while dragging
    bool has_focus;
    KVX_engine* engine;
};
