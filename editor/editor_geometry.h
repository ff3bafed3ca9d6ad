#pragma once
// Size arithmetic of the scalable editor window, shared by every editor:
// the window size for a UI size and screen scale, the mapping between window
// and panel pixels, the resize grip and the grip drag.
#include <cstdint>

struct EditorPanelRect {
    int32_t x, y, width, height;
};

struct EditorGeometry {
    float u;                  // size factor 1 + UI size, at least 1
    float scale;              // screen scale factor
    float zoom;               // screen pixels per panel pixel: u x scale
    int32_t width, height;    // window W x H
    int32_t panel_x, panel_y; // where the scaled panel starts in the window
};

// u = 1 + ui_size, and anything below 1 (NaN included) counts as 1.
float editor_size_factor(float ui_size);

// Below, the panel is P x Q (kEditorPanelWidth x kEditorPanelHeight), M is
// kEditorSideMargin and Wmin = P + 2 M (kEditorWindowWidth), all from
// editor/editor_layout.h; the arithmetic is in single precision.

// W = (int)((P u + 2 M) s + 0.5), H = (int)(Q u s + 0.5),
// panel x offset = (W - (int)(P u s + 0.5)) >> 1.
EditorGeometry editor_geometry(float ui_size, float scale);

// A window of the host's width x height at screen scale s: the panel is
// magnified by zoom = s x min(max(w / (Wmin s), 1), max(h / (Q s), 1)) and
// centred, x offset (w - (int)(zoom x P)) >> 1 (the product truncated).
EditorGeometry editor_host_geometry(int32_t width, int32_t height, float scale);

// The panel alone at screen scale s: (int)(P s + 0.5) x (int)(Q s + 0.5).
EditorGeometry editor_fixed_geometry(float scale);

// Window pixels to panel pixels: (int)((x - panel x) / zoom + 0.5).
void editor_window_to_panel(const EditorGeometry& g, int x, int y, int* px, int* py);

// A panel-buffer rectangle in window pixels, rounded as the scaler draws it.
EditorPanelRect editor_panel_to_window(const EditorGeometry& g, const EditorPanelRect& r);

// The resize grip: the 19 x 19 corner at the window's bottom right.
bool editor_in_resize_grip(const EditorGeometry& g, int x, int y);

// The grip drag: pointer distances add up, and every second counted motion
// event the size factor is scaled by (W + distance) / W.
struct EditorGripDrag {
    bool active = false;
    float sum = 0.0f;
    int32_t count = 0;

    // dx rightward positive, dy upward positive. Returns true with the new UI
    // size (0..1) when this event applies a step; the sum and count restart.
    bool motion(int dx, int dy, int32_t window_width, float ui_size, float* new_ui_size);
};

// Wheel buttons of the X11 pointer: +1 for button 4, -1 for button 5, else 0.
int editor_wheel_step(int button);

// The program after a step of +1 or -1 among count programs, wrapping.
int editor_step_program(int current, int step, int count);
