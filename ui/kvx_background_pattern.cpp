/*
 * Computes each pixel of the editor background as either a dot grid or, inside a square of side
 * grip inset by margin from the bottom-right corner, a triangle of dots in the half nearest the
 * corner. kvx_fill_background runs every pixel through kvx_background_pixel and writes only
 * non-black results, so it relies on the surface starting black.
 */
#include "ui/kvx_background_pattern.h"

#include "ui/kvx_pixel_view.h"

namespace {

// Multiplying by 256 before dividing keeps integer precision; with 896 a base of 140 gives 140 *
// 256 / 896 = 40, which is 2/7 of it.
kvx_rgb scaled(const kvx_background_pattern& p, int divisor) {
    return kvx_rgb{kvx_clamp_byte(p.r) * 256 / divisor, kvx_clamp_byte(p.g) * 256 / divisor,
                   kvx_clamp_byte(p.b) * 256 / divisor};
}

constexpr kvx_rgb black{0, 0, 0};
constexpr kvx_rgb amber{197, 142, 0};

// The dot grid outside the grip square; the counters restart every pitch.
kvx_rgb grid_pixel(const kvx_background_pattern& p, int x, int y) {
    // A pitch of zero or less pins both counters at 0, so the whole grid area is dot colour
    // whenever dot is positive. With pitch 8 and dot 2, x = 9 gives column 1 (dot) and x = 10
    // gives column 2 (black).
    const int column = p.pitch > 0 ? x % p.pitch : 0;
    const int row = p.pitch > 0 ? y % p.pitch : 0;
    return (column < p.dot && row < p.dot) ? scaled(p, 896) : black;
}

} // namespace

kvx_rgb kvx_background_pixel(const kvx_background_pattern& p, int width, int height, int x, int y, bool sixteen_bit) {
    const int right = width - p.margin - 1;
    const int bottom = height - p.margin - 1;
    // right and bottom are the last column and row inside the margin, and the square is the grip
    // pixels ending there.
    const bool in_square = x > right - p.grip && x <= right && y > bottom - p.grip && y <= bottom;
    if (!in_square) return grid_pixel(p, x, y);

    const int dx = right - x, dy = bottom - y;
    // Keeps only the triangle whose corner is at (right, bottom); with grip 20, dx 12 and dy 9 sum
    // to 21 and fall outside.
    if (dx + dy >= p.grip) return black;
    const int spacing = p.grip / 5;
    const int half = spacing / 2;
    // A grip below 5 pixels has no room for dots.
    const bool dot_cell = spacing > 0 && dx % spacing < half && dy % spacing < half;
    if (!sixteen_bit) return dot_cell ? amber : black;
    return dot_cell ? kvx_rgb{kvx_clamp_byte(p.r), kvx_clamp_byte(p.g), kvx_clamp_byte(p.b)} : scaled(p, 597);
}

void kvx_fill_background(const kvx_surface& s, const kvx_background_pattern& p) {
    if (!kvx_surface_supported(s)) return;
    const bool sixteen_bit = kvx_format_is_16bit(s.format);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const kvx_rgb c = kvx_background_pixel(p, s.width, s.height, x, y, sixteen_bit);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            kvx_surface_put(s, x, y, kvx_pack_rgb(s.format, c.r, c.g, c.b));
        }
    }
}
