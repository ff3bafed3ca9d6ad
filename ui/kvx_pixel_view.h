#pragma once
// Plain views of pixel memory shared by every back-end. The drawing code works
// on these only, so X11, Win32 and Cocoa produce the same bytes from the same
// input.
#include <cstdint>

#include "ui/kvx_pixbuf.h"

// An RGBA image, 4 bytes per pixel in the order R, G, B, A.
struct kvx_rgba_view {
    uint8_t* data;
    int stride; // bytes per row
    int width;
    int height;
};

inline kvx_rgba_view kvx_view_of(const kvx_pixbuf* pixbuf) {
    if (!pixbuf || !pixbuf->data) return kvx_rgba_view{nullptr, 0, 0, 0};
    return kvx_rgba_view{pixbuf->data, pixbuf->rowstride, pixbuf->width, pixbuf->height};
}

inline uint8_t* kvx_pixel_at(const kvx_rgba_view& v, int x, int y) {
    return v.data + static_cast<intptr_t>(y) * v.stride + static_cast<intptr_t>(x) * 4;
}

inline int kvx_clamp_byte(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// An area of w x h pixels at (sx, sy) in one image and (dx, dy) in another.
struct kvx_area {
    int sx, sy, dx, dy, w, h;
};

// Cuts an area so that it lies inside a source of sw x sh and a destination of
// dw x dh pixels. Returns false when nothing is left.
bool kvx_clip_area(kvx_area& a, int sw, int sh, int dw, int dh);
