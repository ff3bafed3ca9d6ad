/*
 * Maps a handle position in a track to a 0..1 value and back, follows drags given in window
 * pixels, hit-tests the arrows, the trough and the handle, and draws the bar with coverage lines.
 * handle_position is the state that everything reads; drag_position shadows it as a float so that
 * fractional drag moves add up. Geometry is unscaled: an arrow box x_size tall sits at each end,
 * the track lies between them, and the handle runs from top_stop to bottom_stop.
 */
#include "ui/kvx_vertical_scroller.h"

#include "ui/kvx_pixel_ops.h"
#include "ui/kvx_scaled_area.h"

namespace {
// The shortest handle that can still be grabbed.
constexpr int kMinHandleLength = 16;
// Rows in each arrow triangle, centred on its box.
constexpr int kArrowRows = 8;
} // namespace

// A scale of 100 makes the handle span the whole track until another scale is set.
CVerticalScroller::CVerticalScroller(KVX_engine* engine_)
    : x_position(0), y_position(0), x_size(0), y_size(0), handle_position(0), frame_colour{0, 0, 0, 0},
      handle_colour{0, 0, 0, 0}, background_colour{0, 0, 0}, scale(100.0f), value(0.0f), magnification(1.0f),
      drag_position(0.0f), has_focus(false), engine(engine_) {}

void CVerticalScroller::set_frame_colour(int r, int g, int b, int a) {
    frame_colour[0] = r;
    frame_colour[1] = g;
    frame_colour[2] = b;
    frame_colour[3] = a;
}

void CVerticalScroller::set_handle_colour(int r, int g, int b, int a) {
    handle_colour[0] = r;
    handle_colour[1] = g;
    handle_colour[2] = b;
    handle_colour[3] = a;
}

void CVerticalScroller::set_background_colour(int r, int g, int b) {
    background_colour[0] = r;
    background_colour[1] = g;
    background_colour[2] = b;
}

int CVerticalScroller::handle_length() const {
    // Example: a track of 200 at scale 25 gives 50; at scale 5 it gives 10, which is raised to 16.
    const int length = (int)((float)track_length() * scale / 100.0f);
    return length < kMinHandleLength ? kMinHandleLength : length;
}

float CVerticalScroller::value_from_handle() const {
    const int top = top_stop(), bottom = bottom_stop();
    if (handle_position <= top) return 0.0f;
    if (handle_position >= bottom) return 1.0f;
    // Example: with top_stop 10 and bottom_stop 160, a handle at 85 gives 75 / 150 = 0.5.
    const float v = (float)(handle_position - top) / (float)(bottom - top);
    return v > 1.0f ? 1.0f : v;
}

void CVerticalScroller::place_handle(float v) {
    // Rounds to the nearest row. With y_position 0, x_size 10, y_size 220 and scale 25, v = 0.5
    // gives 150 * 0.5 + 0.5 + 10 = 85.5, so row 85; v = 1 gives 160, the bottom stop.
    handle_position = (int)((float)(track_length() - handle_length()) * v + 0.5f + (float)top_stop());
    drag_position = (float)handle_position;
}

void CVerticalScroller::set_scroller_value(float v) {
    value = v;
    place_handle(v);
}

void CVerticalScroller::set_scroller_scale(float percent) {
    // The value is read before the scale changes, because a new handle length moves bottom_stop.
    const float v = value_from_handle();
    scale = percent;
    set_scroller_value(v);
}

float CVerticalScroller::get_scroller_value() {
    // Also refreshes the stored value from the handle.
    value = value_from_handle();
    return value;
}

void CVerticalScroller::update_scroller_value(int dy) {
    // Dividing by magnification turns window pixels into unscaled rows: at magnification 2, dy 6
    // moves the handle up 3. The float keeps the fractions that the integer position drops.
    drag_position -= (float)dy / magnification;
    // Not clamped: a drag may run past the stops, and value_from_handle and draw_scroller hold it
    // in range.
    handle_position = (int)drag_position;
}

void CVerticalScroller::set_control_has_focus(bool focus) {
    has_focus = focus;
    if (!focus) return;
    // The handle is pulled back between the stops only when focus is gained.
    if (handle_position < top_stop()) handle_position = top_stop();
    if (handle_position > bottom_stop()) handle_position = bottom_stop();
    // A drag starts where the handle is shown, so it follows the pointer at once
    // even after an earlier drag ran past an end.
    drag_position = (float)handle_position;
}

bool CVerticalScroller::in_x_range(int x) const {
    return kvx_in_span(x, kvx_scaled_start((float)x_position, magnification),
                       kvx_scaled_end((float)(x_position + x_size), magnification));
}

bool CVerticalScroller::in_y_range(int y, int from, int to) const {
    return kvx_in_span(y, kvx_scaled_start((float)from, magnification), kvx_scaled_end((float)to, magnification));
}

bool CVerticalScroller::test_control_clicked(int x, int y) const {
    return in_x_range(x) && in_y_range(y, handle_position, handle_position + handle_length());
}

bool CVerticalScroller::test_upper_arrow_clicked(int x, int y) const {
    // The upper arrow box is x_size rows tall, measured from the bar's top.
    return in_x_range(x) && in_y_range(y, y_position, y_position + x_size);
}

bool CVerticalScroller::test_lower_arrow_clicked(int x, int y) const {
    return in_x_range(x) && in_y_range(y, y_position + y_size - x_size, y_position + y_size);
}

bool CVerticalScroller::test_trough_upper_clicked(int x, int y) const {
    // Spans the top stop to the handle's top row; because ends are included, that shared row also
    // hits the handle.
    return in_x_range(x) && in_y_range(y, top_stop(), handle_position);
}

bool CVerticalScroller::test_trough_lower_clicked(int x, int y) const {
    return in_x_range(x) && in_y_range(y, handle_position + handle_length(), y_position + y_size - x_size);
}

void CVerticalScroller::queue_scroller(int window) {
    // Queues the whole bar, scaled the same way as the hit tests.
    const kvx_scaled_area a = kvx_scale_area(x_position, y_position, x_size, y_size, magnification);
    engine->kvx_queue_redraw(window, a.x, a.y, a.w, a.h);
}

void CVerticalScroller::undraw_scroller(kvx_pixbuf* pixbuf) {
    kvx_fill_opaque(kvx_view_of(pixbuf), x_position, y_position, x_size, y_size, background_colour[0],
                    background_colour[1], background_colour[2]);
}

void CVerticalScroller::draw_scroller(kvx_pixbuf* pixbuf) {
    const int x = x_position, y = y_position, xs = x_size, ys = y_size;
    const int *f = frame_colour, *h = handle_colour;
    auto frame_line = [&](int x1, int y1, int x2, int y2) {
        kvx_draw_coverage_line(kvx_view_of(pixbuf), x1, y1, x2, y2, f[0], f[1], f[2], f[3]);
    };
    auto handle_line = [&](int x1, int y1, int x2, int y2) {
        kvx_draw_coverage_line(kvx_view_of(pixbuf), x1, y1, x2, y2, h[0], h[1], h[2], h[3]);
    };

    frame_line(x, y, x, y + ys);
    frame_line(x, y, x + xs, y);
    frame_line(x + xs, y, x + xs, y + ys);
    frame_line(x, y + ys, x + xs, y + ys);
    // Divider under the upper arrow box.
    frame_line(x, y + xs, x + xs, y + xs);
    for (int i = 0; i < kArrowRows; ++i) { // upper arrow, pointing up
        // Row i spans centre - i to centre + i and starts 4 rows above the box centre, so the
        // narrowest row is on top and the tip points up.
        const int row = y + xs / 2 + i - 4;
        handle_line(x + xs / 2 - i, row, x + xs / 2 + i, row);
    }
    frame_line(x, y + ys - xs, x + xs, y + ys - xs);
    for (int i = 0; i < kArrowRows; ++i) { // lower arrow, pointing down
        // Rows move upward as i grows, so the widest row is on top and the tip points down.
        const int row = y + ys - xs + xs / 2 + 4 - i;
        handle_line(x + xs / 2 - i, row, x + xs / 2 + i, row);
    }

    int p = handle_position;
    // Clamped for drawing only; handle_position itself stays where the drag left it.
    if (p > bottom_stop()) p = bottom_stop();
    if (p < top_stop()) p = top_stop();
    const int length = handle_length();
    // Fills rows p + 1 to p + length - 1, inset 2 pixels from each side.
    for (int j = 1; j < length; ++j) handle_line(x + 2, p + j, x + xs - 2, p + j);
}
