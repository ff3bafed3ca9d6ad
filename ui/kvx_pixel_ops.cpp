/*
 * Implements the shared RGBA drawing primitives on kvx_rgba_view. Area operations pass through
 * kvx_clip_area, which applies clip_axis to each axis, before they touch memory. Single pixels are
 * checked with inside, and lines clamp their spans. Colour changes go through blend_rgb, which
 * leaves alpha alone; kvx_fill_opaque and kvx_plot_coverage set alpha to 255 themselves.
 * kvx_draw_coverage_line is built entirely from kvx_plot_coverage.
 */
#include "ui/kvx_pixel_ops.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Cuts [start, start + len) of one axis to [0, limit) on both sides.
bool clip_axis(long long& s, long long& d, long long& len, long long s_limit, long long d_limit) {
    // A negative start moves both starts and shortens the run: s = -3, d = 5, len = 10 becomes s =
    // 0, d = 8, len = 7.
    if (s < 0) {
        d -= s;
        len += s;
        s = 0;
    }
    if (d < 0) {
        s -= d;
        len += d;
        d = 0;
    }
    // A start at or past its limit makes its term zero or negative, so len <= 0 and the axis is
    // empty.
    len = std::min({len, s_limit - s, d_limit - d});
    return len > 0;
}

bool inside(const kvx_rgba_view& v, int x, int y) {
    return v.data && x >= 0 && y >= 0 && x < v.width && y < v.height;
}

void blend_rgb(uint8_t* p, int r, int g, int b, int a) {
    p[0] = kvx_blend_component(p[0], r, a);
    p[1] = kvx_blend_component(p[1], g, a);
    p[2] = kvx_blend_component(p[2], b, a);
}

} // namespace

bool kvx_clip_area(kvx_area& a, int sw, int sh, int dw, int dh) {
    // Widening to long long keeps the start and length arithmetic from overflowing int. The
    // results fit back into int because a successful clip leaves them within the limits.
    long long sx = a.sx, sy = a.sy, dx = a.dx, dy = a.dy, w = a.w, h = a.h;
    if (!clip_axis(sx, dx, w, sw, dw) || !clip_axis(sy, dy, h, sh, dh)) return false;
    a = kvx_area{int(sx), int(sy), int(dx), int(dy), int(w), int(h)};
    return true;
}

void kvx_copy_rgba(const kvx_rgba_view& src, const kvx_rgba_view& dst, kvx_area a) {
    if (!src.data || !dst.data || !kvx_clip_area(a, src.width, src.height, dst.width, dst.height)) return;
    const size_t bytes = static_cast<size_t>(a.w) * 4;
    // Rows go bottom-up when an area moves down within one image.
    const bool upward = src.data == dst.data && a.dy > a.sy;
    for (int i = 0; i < a.h; ++i) {
        // In a downward overlap, copying top-down would read rows that were already overwritten.
        // memmove handles overlap within a row.
        const int row = upward ? a.h - 1 - i : i;
        std::memmove(kvx_pixel_at(dst, a.dx, a.dy + row), kvx_pixel_at(src, a.sx, a.sy + row), bytes);
    }
}

void kvx_combine_rgba(const kvx_rgba_view& src, const kvx_rgba_view& dst, kvx_area a) {
    if (!src.data || !dst.data || !kvx_clip_area(a, src.width, src.height, dst.width, dst.height)) return;
    for (int row = 0; row < a.h; ++row) {
        const uint8_t* s = kvx_pixel_at(src, a.sx, a.sy + row);
        uint8_t* d = kvx_pixel_at(dst, a.dx, a.dy + row);
        for (int i = 0; i < a.w; ++i, s += 4, d += 4) {
            const int alpha = s[3];
            // A zero alpha would leave the pixel unchanged anyway, so skipping it only saves work.
            if (alpha == 0) continue;
            blend_rgb(d, s[0], s[1], s[2], alpha);
        }
    }
}

void kvx_blend_hline(const kvx_rgba_view& v, int x1, int x2, int y, int r, int g, int b, int alpha) {
    if (!v.data || y < 0 || y >= v.height) return;
    // When the span lies wholly outside the row, first ends up above last and nothing is drawn: x1
    // = -9, x2 = -2 gives first 0 and last -2.
    const int first = std::max(std::min(x1, x2), 0);
    const int last = std::min(std::max(x1, x2), v.width - 1);
    // Clamping keeps the blend inputs in the 0..255 range that the blend rule expects.
    const int a = kvx_clamp_byte(alpha);
    r = kvx_clamp_byte(r);
    g = kvx_clamp_byte(g);
    b = kvx_clamp_byte(b);
    uint8_t* p = kvx_pixel_at(v, first, y);
    for (int x = first; x <= last; ++x, p += 4) blend_rgb(p, r, g, b, a);
}

void kvx_blend_vline(const kvx_rgba_view& v, int x, int y1, int y2, int r, int g, int b, int alpha) {
    if (!v.data || x < 0 || x >= v.width) return;
    const int first = std::max(std::min(y1, y2), 0);
    const int last = std::min(std::max(y1, y2), v.height - 1);
    const int a = kvx_clamp_byte(alpha);
    r = kvx_clamp_byte(r);
    g = kvx_clamp_byte(g);
    b = kvx_clamp_byte(b);
    for (int y = first; y <= last; ++y) blend_rgb(kvx_pixel_at(v, x, y), r, g, b, a);
}

void kvx_blend_pixel(const kvx_rgba_view& v, int x, int y, int r, int g, int b, int alpha) {
    if (!inside(v, x, y)) return;
    blend_rgb(kvx_pixel_at(v, x, y), kvx_clamp_byte(r), kvx_clamp_byte(g), kvx_clamp_byte(b), kvx_clamp_byte(alpha));
}

void kvx_fill_opaque(const kvx_rgba_view& v, int x, int y, int w, int h, int r, int g, int b) {
    kvx_area a{0, 0, x, y, w, h};
    // The fill rectangle serves as its own source, with negative sizes taken as 0, so a zero or
    // negative w or h clips to nothing and returns.
    if (!v.data || !kvx_clip_area(a, w > 0 ? w : 0, h > 0 ? h : 0, v.width, v.height)) return;
    const uint8_t pixel[4] = {static_cast<uint8_t>(kvx_clamp_byte(r)), static_cast<uint8_t>(kvx_clamp_byte(g)),
                              static_cast<uint8_t>(kvx_clamp_byte(b)), 255};
    for (int row = 0; row < a.h; ++row) {
        uint8_t* p = kvx_pixel_at(v, a.dx, a.dy + row);
        for (int i = 0; i < a.w; ++i, p += 4) std::memcpy(p, pixel, 4);
    }
}

void kvx_plot_coverage(const kvx_rgba_view& v, int x, int y, int r, int g, int b, int coverage) {
    if (!inside(v, x, y)) return;
    uint8_t* p = kvx_pixel_at(v, x, y);
    // A coverage below the fraction of a Wu pair comes out negative: it draws nothing.
    blend_rgb(p, kvx_clamp_byte(r), kvx_clamp_byte(g), kvx_clamp_byte(b), kvx_clamp_byte(coverage));
    // Alpha becomes 255 even when the coverage clamps to 0 and the colour is unchanged.
    p[3] = 255;
}

void kvx_draw_coverage_line(const kvx_rgba_view& v, int x1, int y1, int x2, int y2, int r, int g, int b, int c) {
    // Ordering the endpoints by y makes dy non-negative, so only x needs a direction, s.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // The first endpoint is plotted once here. Every case below starts one step after it.
    kvx_plot_coverage(v, x1, y1, r, g, b, c);
    const long long dx = std::llabs(static_cast<long long>(x2) - x1);
    const long long dy = static_cast<long long>(y2) - y1;
    const int s = x2 < x1 ? -1 : 1;

    if (dy == 0) {
        for (long long i = 1; i <= dx; ++i) kvx_plot_coverage(v, int(x1 + i * s), y1, r, g, b, c);
        return;
    }
    if (dx == 0) {
        for (long long y = y1 + 1LL; y <= y2; ++y) kvx_plot_coverage(v, x1, int(y), r, g, b, c);
        return;
    }
    if (dx == dy) {
        for (long long i = 1; i <= dx; ++i) kvx_plot_coverage(v, int(x1 + i * s), int(y1 + i), r, g, b, c);
        return;
    }

    // Wu's method: a 16-bit fraction picks the pair of pixels along the minor
    // axis and splits the coverage between them.
    int x = x1, y = y1;
    uint32_t acc = 0;
    if (dx < dy) {
        // step is the advance along x per row, in 1/65536 units. dx < dy keeps it below 65536; for
        // example, dx = 1 and dy = 4 give 16384.
        const uint32_t step = static_cast<uint32_t>((dx * 65536) / dy);
        // The dy - 1 steps cover only the pixels between the endpoints; the far endpoint is
        // plotted after the loop.
        for (long long i = 0; i < dy - 1; ++i) {
            const uint32_t next = (acc + step) & 0xFFFFu;
            // The fraction wraps at 65536, and a wrap moves the pair on by one column. With a step
            // of 16384, acc runs 16384, 32768, 49152, then 0.
            if (next <= acc) x += s;
            y += 1;
            const int f = static_cast<int>(next >> 8);
            // f is the top 8 bits of the fraction. With c = 255 and f = 64, the pixel gets 191 and
            // its neighbour gets 64.
            kvx_plot_coverage(v, x, y, r, g, b, c - f);
            kvx_plot_coverage(v, x + s, y, r, g, b, c - (255 - f));
            acc = next;
        }
    } else {
        // Shallow lines work the same way with the roles of x and y swapped. y only ever moves
        // down, because the endpoints are ordered.
        const uint32_t step = static_cast<uint32_t>((dy * 65536) / dx);
        for (long long i = 0; i < dx - 1; ++i) {
            const uint32_t next = (acc + step) & 0xFFFFu;
            if (next <= acc) y += 1;
            x += s;
            const int f = static_cast<int>(next >> 8);
            kvx_plot_coverage(v, x, y, r, g, b, c - f);
            kvx_plot_coverage(v, x, y + 1, r, g, b, c - (255 - f));
            acc = next;
        }
    }
    // The far endpoint gets full coverage, like the first.
    kvx_plot_coverage(v, x2, y2, r, g, b, c);
}
