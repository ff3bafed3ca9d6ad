/*
 * Works out the window size and the panel's place in it from the UI size and screen scale, for a
 * scalable window, a host-sized window or the fixed panel, and then converts pointer and rectangle
 * positions between window and panel pixels with the resulting zoom. Each builder fills an
 * EditorGeometry that the mapping, grip and drag functions only read. The one state carried
 * between calls is an EditorGripDrag's running sum and count, which turns a stream of pointer
 * moves into UI size steps.
 */
#include "editor/editor_geometry.h"

#include "editor/editor_layout.h"

#include <cmath>

// For example, ui_size 0.5 gives 1.5, while -0.3 gives 0.7 and NaN fails the comparison, so both
// become 1.
float editor_size_factor(float ui_size) {
    const float u = 1.0f + ui_size;
    return u >= 1.0f ? u : 1.0f;
}

EditorGeometry editor_geometry(float ui_size, float scale) {
    EditorGeometry g;
    g.u = editor_size_factor(ui_size);
    g.scale = scale;
    g.zoom = g.u * scale;
    const float panel_w = static_cast<float>(kEditorPanelWidth);
    const float margins = static_cast<float>(2 * kEditorSideMargin);
    g.width = static_cast<int32_t>((panel_w * g.u + margins) * scale + 0.5f);
    g.height = static_cast<int32_t>(static_cast<float>(kEditorPanelHeight) * g.u * scale + 0.5f);
    const int32_t scaled_panel_w = static_cast<int32_t>(panel_w * g.u * scale + 0.5f);
    // The spare width is halved with a floor, so an odd leftover pixel ends up on the right.
    g.panel_x = (g.width - scaled_panel_w) >> 1;
    g.panel_y = 0;
    return g;
}

EditorGeometry editor_host_geometry(int32_t width, int32_t height, float scale) {
    EditorGeometry g;
    const float min_w = static_cast<float>(kEditorWindowWidth) * scale;
    const float min_h = static_cast<float>(kEditorPanelHeight) * scale;
    // Each factor is at least 1, so a window below the minimum never zooms below scale; the
    // smaller factor wins, so a window 2x as wide and 1.5x as tall as the minimum gives zoom 1.5
    // s.
    const float fx = std::fmax(static_cast<float>(width) / min_w, 1.0f);
    const float fy = std::fmax(static_cast<float>(height) / min_h, 1.0f);
    g.scale = scale;
    g.zoom = scale * std::fmin(fx, fy);
    g.u = g.zoom / scale;
    g.width = width;
    g.height = height;
    // Unlike editor_geometry, the scaled panel width here is truncated, not rounded.
    g.panel_x = (width - static_cast<int32_t>(g.zoom * static_cast<float>(kEditorPanelWidth))) >> 1;
    g.panel_y = 0;
    return g;
}

EditorGeometry editor_fixed_geometry(float scale) {
    EditorGeometry g;
    g.u = 1.0f;
    g.scale = scale;
    g.zoom = scale;
    g.width = static_cast<int32_t>(static_cast<float>(kEditorPanelWidth) * scale + 0.5f);
    g.height = static_cast<int32_t>(static_cast<float>(kEditorPanelHeight) * scale + 0.5f);
    g.panel_x = 0;
    g.panel_y = 0;
    return g;
}

// With zoom 2 and x - panel_x = 7, 3.5 + 0.5 gives panel x 4.
void editor_window_to_panel(const EditorGeometry& g, int x, int y, int* px, int* py) {
    *px = static_cast<int>(static_cast<float>(x - g.panel_x) / g.zoom + 0.5f);
    *py = static_cast<int>(static_cast<float>(y - g.panel_y) / g.zoom + 0.5f);
}

EditorPanelRect editor_panel_to_window(const EditorGeometry& g, const EditorPanelRect& r) {
    EditorPanelRect w;
    w.x = static_cast<int32_t>(static_cast<float>(r.x) * g.zoom + 0.5f) + g.panel_x;
    w.y = static_cast<int32_t>(static_cast<float>(r.y) * g.zoom + 0.5f) + g.panel_y;
    w.width = static_cast<int32_t>(static_cast<float>(r.width) * g.zoom + 0.5f);
    w.height = static_cast<int32_t>(static_cast<float>(r.height) * g.zoom + 0.5f);
    return w;
}

bool editor_in_resize_grip(const EditorGeometry& g, int x, int y) {
    // For a width of 400, columns 381 to 399 count.
    return x >= g.width - 19 && y >= g.height - 19;
}

bool EditorGripDrag::motion(int dx, int dy, int32_t window_width, float ui_size, float* new_ui_size) {
    const float fx = static_cast<float>(dx);
    const float fy = static_cast<float>(dy);
    float m = std::sqrt(fx * fx + fy * fy);
    // Moves under one pixel are dropped without adding to the count.
    if (m < 1.0f) return false;
    // Down or right enlarges, up or left shrinks.
    if (dy > 0 || dx < 0) m = -m;
    sum += m;
    count += 1;
    // The count runs 1, 2 and fires at 2, so every second counted move applies a step.
    if ((count & 2) == 0) return false;
    const float w = static_cast<float>(window_width > 0 ? window_width : 1);
    // With sum 40, w 400 and ui_size 0.5: 440 / 400 x 1.5 - 1 = 0.65.
    float size = (sum + w) / w * (ui_size + 1.0f) - 1.0f;
    if (!(size >= 0.0f)) size = 0.0f; // NaN included
    if (size > 1.0f) size = 1.0f;
    *new_ui_size = size;
    count = 0;
    sum = 0.0f;
    return true;
}

int editor_wheel_step(int button) {
    if (button == 4) return 1;
    if (button == 5) return -1;
    return 0;
}

int editor_step_program(int current, int step, int count) {
    if (count <= 0) return 0;
    // C++ keeps the sign of the left operand, so 0 - 1 among 5 gives -1, which the next line wraps
    // to 4.
    const int next = (current + step) % count;
    return next < 0 ? next + count : next;
}
