/*
 * Maps a scroll value between 0 and 1 to the drawable row shown at the port's top, and back again.
 * The port moves by scrolling the part of the window area already shown and putting only the strip
 * that was uncovered. last_source_y records the row currently on the window, so each move scrolls
 * by its difference from the new source_y. redraw_viewport, set_y_value and set_port_y_pos reset
 * last_source_y.
 */
#include "ui/kvx_viewport.h"

CViewPort::CViewPort(KVX_engine* engine_)
    : drawable_width(0), drawable_height(0), port_x(0), port_y(0), port_width(0), port_height(0), source_x(0),
      source_y(0), last_source_y(0), x_value(0.0f), y_value(0.0f), magnification(1.0f), has_focus(false),
      port_drawable(nullptr), engine(engine_) {}

// Rounds range × v to the nearest row: a drawable of 1000 rows and a port of 200 give a range of
// 800, and v = 0.5 gives 400.5, which becomes 400.
int CViewPort::source_y_for_value(float v) const {
    const int range = scroll_range();
    const int y = (int)((float)range * v + 0.5f);
    // Never a point outside the drawable, whatever the value or a drawable
    // shorter than the port.
    if (y > range) return range > 0 ? range : 0;
    return y < 0 ? 0 : y;
}

void CViewPort::set_y_value(float v) {
    y_value = v;
    // last_source_y moves with source_y, so the window is not scrolled here and the next move is
    // measured from this row; the port needs a redraw to show it.
    source_y = last_source_y = source_y_for_value(v);
}

bool CViewPort::test_control_clicked(int x, int y) const {
    return port_x <= x && x <= port_x + port_width && port_y <= y && y <= port_y + port_height;
}

// Moves the window area by d rows (positive moves the contents down) and puts
// the strip that the move uncovered.
void CViewPort::scroll_and_fill(int d, int window) {
    engine->kvx_vertical_scroll(window, port_x, port_y, port_width, port_height, d);
    // For d = −30 and a port 200 high, rows source_y+170 to source_y+199 of the drawable go to
    // port_y+170; for d > 0 the top d rows are put.
    if (d < 0)
        engine->kvx_draw_kvx_drawable(window, port_drawable, source_x, source_y + port_height + d, port_x,
                                      port_y + port_height + d, port_width, -d);
    else if (d > 0)
        engine->kvx_draw_kvx_drawable(window, port_drawable, source_x, source_y, port_x, port_y, port_width, d);
    last_source_y = source_y;
}

void CViewPort::move_to(int new_source_y, int window) {
    source_y = new_source_y;
    const int range = scroll_range();
    if (range <= 0) {
        y_value = 0.0f;
    } else {
        // Keeps the scroller's value in step with a position set by row, clamped to 0..1 when
        // source_y lies outside the range.
        y_value = (float)source_y / (float)range;
        if (y_value < 0.0f) y_value = 0.0f;
        if (y_value > 1.0f) y_value = 1.0f;
    }
    // Moving down 40 rows gives d = −40, so the contents scroll up.
    scroll_and_fill(last_source_y - source_y, window);
}

void CViewPort::move_port_chunk_down(int rows, int window) {
    int y = source_y + rows;
    // The second clamp catches a negative range, so a short drawable stays at row 0.
    if (y > scroll_range()) y = scroll_range();
    if (y < 0) y = 0;
    move_to(y, window);
}

void CViewPort::move_port_chunk_up(int rows, int window) {
    int y = source_y - rows;
    if (y < 0) y = 0;
    move_to(y, window);
}

void CViewPort::move_port_pagedown(int window) {
    move_port_chunk_down(port_height, window);
}

void CViewPort::move_port_pageup(int window) {
    move_port_chunk_up(port_height, window);
}

void CViewPort::update_y_value(float v, int window) {
    y_value = v;
    source_y = source_y_for_value(v);
    // A jump of more than the port redraws the whole port.
    int d = last_source_y - source_y;
    // Jumping from row 0 to row 500 with a port 200 high gives d = −200: the whole port scrolls
    // out and the fill puts all 200 rows from the new source_y.
    if (d > port_height) d = port_height;
    if (d < -port_height) d = -port_height;
    scroll_and_fill(d, window);
}

void CViewPort::redraw_viewport(int window) {
    engine->kvx_draw_kvx_drawable(window, port_drawable, source_x, source_y, port_x, port_y, port_width, port_height);
    last_source_y = source_y;
}

void CViewPort::expose_viewport(int window, int x, int y, int w, int h) {
    if (!port_drawable) return;
    // Edges count as touching, so an exposed area that only meets the port's border still redraws
    // it.
    if (x <= port_x + port_width && x + w >= port_x && y <= port_y + port_height && y + h >= port_y)
        redraw_viewport(window);
}

void CViewPort::queue_viewport(int window) {
    engine->kvx_queue_redraw(window, port_x, port_y, port_width, port_height);
}
