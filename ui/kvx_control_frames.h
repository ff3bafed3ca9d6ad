#pragma once
// Geometry and drawing shared by the button, knob and lamp controls: the
// control rectangle, the inclusive hit box, the frame shown for a value, and
// the frame blend and background restore.
#include "ui/kvx_control_style.h"
#include "ui/kvx_pixbuf.h"
#include "ui/kvx_pixel_ops.h"

namespace kvx_control {

// Values live in 0..99.
inline float clamp_value(float v) {
    if (v > 99.0f) return 99.0f;
    if (v < 0.0f) return 0.0f;
    return v;
}

// The frame shown for a value: (int)(v / 100 x n), in float, truncated.
inline int frame_for_value(float value, int nframes) {
    return static_cast<int>(value / 100.0f * static_cast<float>(nframes));
}

// Left or top edge of the control rectangle: the centre less half the size
// (integer halving) less the pad.
inline int corner(int offset, int pos, int size, int pad) {
    return offset + pos - size / 2 - pad;
}

// The hit box is inclusive on all four sides.
inline bool hit(int x, int y, int offset_x, int offset_y, int pos_x, int pos_y, int focus_x, int focus_y, int pad_left,
                int pad_top) {
    const int left = corner(offset_x, pos_x, focus_x, pad_left);
    const int top = corner(offset_y, pos_y, focus_y, pad_top);
    return x >= left && x <= left + focus_x && y >= top && y <= top + focus_y;
}

// Blends frame `frame` of the strip at (x, y) on the target. The area is
// clipped to the strip, so a control wider or taller than its strip (the
// editor's frequency knobs are one column wider) never reads outside the image;
// the columns it leaves out keep the restored background.
inline void blend_frame(const kvx_control_style& style, const kvx_pixbuf* strip, kvx_pixbuf* target, int frame,
                        int size_x, int size_y, int x, int y) {
    const int src_y = frame * size_y;
    int w = size_x < strip->width ? size_x : strip->width;
    int h = strip->height - src_y;
    if (h > size_y) h = size_y;
    if (w <= 0 || h <= 0 || src_y < 0) return;
    style.blend(kvx_view_of(strip), kvx_view_of(target), kvx_area{0, src_y, x, y, w, h});
}

// Puts the panel image's area back under a control at (dx, dy).
inline void restore_background(const kvx_control_style& style, const kvx_pixbuf* panel, kvx_pixbuf* target, int sx,
                               int sy, int dx, int dy, int w, int h) {
    const kvx_area area{sx, sy, dx, dy, w, h};
    if (style.restore_by_blend)
        style.blend(kvx_view_of(panel), kvx_view_of(target), area);
    else
        kvx_copy_rgba(kvx_view_of(panel), kvx_view_of(target), area);
}

} // namespace kvx_control
