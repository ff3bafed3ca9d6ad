#pragma once
// Drawing primitives on RGBA images: opaque copies, alpha blending, blended
// lines and pixels, opaque fills and the coverage line of the file-selector
// widgets. Every area is cut to the images, so a stray coordinate draws less
// instead of writing outside the pixels.
#include <cstdint>

#include "ui/kvx_pixel_view.h"

// The blend rule of the toolkit: d' = d + ((s - d) x a >> 8) with an arithmetic
// shift, so the result always lies between d and s (a = 255 stops one step
// short of s when s > d). The callers hold weights and colours to 0..255.
inline uint8_t kvx_blend_component(int d, int s, int a) {
    return static_cast<uint8_t>(d + (((s - d) * a) >> 8));
}

// Copies all four bytes of each pixel of the area from src to dst.
void kvx_copy_rgba(const kvx_rgba_view& src, const kvx_rgba_view& dst, kvx_area area);

// Blends the area of src over dst by the source alpha; dst alpha is kept.
void kvx_combine_rgba(const kvx_rgba_view& src, const kvx_rgba_view& dst, kvx_area area);

// Blends a colour into row y from min(x1, x2) to max(x1, x2), both included.
void kvx_blend_hline(const kvx_rgba_view& v, int x1, int x2, int y, int r, int g, int b, int alpha);

// Blends a colour into column x from min(y1, y2) to max(y1, y2), both included.
void kvx_blend_vline(const kvx_rgba_view& v, int x, int y1, int y2, int r, int g, int b, int alpha);

// Blends a colour into one pixel; alpha is kept.
void kvx_blend_pixel(const kvx_rgba_view& v, int x, int y, int r, int g, int b, int alpha);

// Sets every pixel of the area to (r, g, b, 255).
void kvx_fill_opaque(const kvx_rgba_view& v, int x, int y, int w, int h, int r, int g, int b);

// Blends a colour into one pixel by coverage and makes the pixel opaque.
void kvx_plot_coverage(const kvx_rgba_view& v, int x, int y, int r, int g, int b, int coverage);

// Draws a line with kvx_plot_coverage: straight and 45-degree lines at full
// coverage, other slopes with Wu's two-pixel anti-aliasing.
void kvx_draw_coverage_line(const kvx_rgba_view& v, int x1, int y1, int x2, int y2, int r, int g, int b, int coverage);
