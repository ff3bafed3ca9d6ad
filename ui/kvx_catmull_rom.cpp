/*
 * Resamples an RGBA image onto a surface with a separable Catmull-Rom kernel in integer
 * arithmetic. A compile-time table holds the four tap weights and their sum for each of 256
 * fractions. kvx_stretch_catrom filters the needed source columns vertically into a temporary RGB
 * buffer, then filters each row horizontally into the surface.
 */
#include "ui/kvx_catmull_rom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// v >> 8 rounded toward minus infinity on every compiler.
constexpr int floor_shift8(int v) {
    return v >= 0 ? v >> 8 : -((-v + 255) >> 8);
}

// d is the tap's distance in 1/256 pixel, and K and C are d squared and d cubed in 8.8. The two
// branches are 1.5x³ - 2.5x² + 1 and -0.5x³ + 2.5x² - 4x + 2, times 256. For f = 0, k = 0 gives
// 256 and k = 1 (d = 256) gives -1024 + 640 + 512 - 128 = 0.
constexpr int weight_of(int k, int f) {
    int d = 256 * k - f;
    if (d < 0) d = -d;
    const int K = (d * d) >> 8;
    const int C = (K * d) >> 8;
    if (d <= 255) return floor_shift8(384 * C) + floor_shift8(-640 * K) + 256;
    if (d <= 511) return floor_shift8(-1024 * d) + floor_shift8(640 * K) + 512 + floor_shift8(-128 * C);
    return 0;
}

// The 8.8 weights of taps -1..2 and their sum, by which filter normalises.
struct taps {
    std::array<int, 4> w;
    int sum;
};

struct weight_table {
    std::array<taps, 256> by_fraction{};
    constexpr weight_table() {
        for (int f = 0; f < 256; ++f) {
            int sum = 0;
            for (int k = 0; k < 4; ++k) {
                by_fraction[f].w[k] = weight_of(k - 1, f);
                sum += by_fraction[f].w[k];
            }
            by_fraction[f].sum = sum;
        }
    }
};

constexpr weight_table weights;

// s / d truncated toward zero. The tap sums of the kernel are 250 to 256;
// naming them lets the compiler divide by multiplication.
int divide_by_sum(int s, int d) {
    switch (d) {
    case 250: return s / 250;
    case 251: return s / 251;
    case 252: return s / 252;
    case 253: return s / 253;
    case 254: return s / 254;
    case 255: return s / 255;
    case 256: return s / 256;
    default: return s / d;
    }
}

// Weights times 256 over their sum give an 8.8 value whose weights add up to one: for f = 0, s =
// c1 × 65536, v = c1 × 256 and the result is c1. The kernel's overshoot is held to 0 and 255
// (65280 is 255 × 256).
inline int filter(const taps& t, int c0, int c1, int c2, int c3) {
    if (t.sum == 0) return 0;
    const int s = c0 * (t.w[0] * 256) + c1 * (t.w[1] * 256) + c2 * (t.w[2] * 256) + c3 * (t.w[3] * 256);
    const int v = divide_by_sum(s, t.sum);
    if (v < 0) return 0;
    if (v > 65280) return 255;
    return v >> 8;
}

long long clamp_ll(long long v, long long lo, long long hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

int kvx_catrom_weight(int k, int f) {
    return weight_of(k, f);
}

int kvx_catrom_filter(int f, int c0, int c1, int c2, int c3) {
    return filter(weights.by_fraction[f & 255], c0, c1, c2, c3);
}

kvx_stretch_result kvx_stretch_catrom(const kvx_rgba_view& src, const kvx_surface& dst, int x_in, int y_in, int w_in,
                                      int h_in, int ox, int oy, float zoom) {
    const long long W = dst.width, H = dst.height;
    // Negative corners start at 0, and the area is cut to end before the last column and row. An
    // area or origin past them draws nothing.
    const long long x = std::max(x_in, 0), y = std::max(y_in, 0);
    if (x > W - 1 || y > H - 1 || ox > W - 1 || oy > H - 1) return kvx_stretch_result::nothing_to_draw;
    long long w = w_in, h = h_in;
    if (x + w > W - 1) w = W - 1 - x;
    if (y + h > H - 1) h = H - 1 - y;
    if (!kvx_surface_supported(dst)) return kvx_stretch_result::unsupported_format;

    // The source distance per destination pixel, 16.16 fixed point.
    const float step = (1.0f / zoom) * 65536.0f;
    // Zoom 0 or below gives an infinite or negative step, which is refused, as are NaN and steps
    // beyond int range. Zoom 2 gives P = 32768: half a source pixel per destination pixel.
    if (!(step >= 0.0f && step < 2147483648.0f)) return kvx_stretch_result::nothing_to_draw;
    const long long P = static_cast<int>(step);
    const long long src_w = src.width, src_h = src.height;
    if (w <= 0 || h <= 0 || !src.data || src_w <= 0 || src_h <= 0) return kvx_stretch_result::nothing_to_draw;

    // Columns are counted from src's origin in destination pixels, and left of it the area starts
    // at 0. q0 backs off one source column for the left tap.
    long long ustart = x - ox, q0 = 0;
    if (ustart < 0)
        ustart = 0;
    else
        q0 = std::max(((P * ustart) >> 16) - 1, 0LL);
    const long long uend = ustart + w;
    // The last source column that the right taps reach, cut to the source. The vertical pass
    // filters only columns q0..q1.
    const long long q1 = std::min(((P * (uend - 1)) >> 16) + 3, src_w - 1);
    const long long vstart = std::max(y - oy, 0LL), vend = vstart + h;
    if (q0 > q1) return kvx_stretch_result::nothing_to_draw;

    const long long columns = q1 - q0 + 1;
    auto* tmp = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(columns * h * 3)));
    if (!tmp) return kvx_stretch_result::nothing_to_draw;

    // Vertical pass: the needed source columns of each destination row.
    long long rows = 0;
    for (long long v = vstart; v < vend; ++v, ++rows) {
        const long long pos = P * v;
        // The top eight bits of the 16-bit fraction pick the taps. Rows r-1..r+2 are held to the
        // image, so edge rows repeat. A row past the source ends the pass, and rows counts the
        // rows filled.
        const long long r = pos >> 16;
        if (r > src_h - 1) break;
        const taps& wt = weights.by_fraction[(pos >> 8) & 255];
        const uint8_t* tap[4];
        for (int k = 0; k < 4; ++k) tap[k] = src.data + clamp_ll(r - 1 + k, 0, src_h - 1) * src.stride;
        uint8_t* out = tmp + rows * columns * 3;
        for (long long c = q0; c <= q1; ++c, out += 3) {
            const long long o = c * 4;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] =
                    static_cast<uint8_t>(filter(wt, tap[0][o + ch], tap[1][o + ch], tap[2][o + ch], tap[3][o + ch]));
        }
    }

    // Horizontal pass into the surface. The taps of each destination column
    // are the same on every row, so they are worked out once. Pixels that
    // would land outside the surface less its last column and row (an area
    // left of the origin) are dropped.
    struct column_plan {
        const taps* wt;
        int offset[4]; // byte offsets of the taps in a row of the temporary buffer
        int dx;
    };
    auto* plan = static_cast<column_plan*>(std::malloc(static_cast<size_t>(w) * sizeof(column_plan)));
    long long planned = 0;
    if (plan) {
        for (long long u = ustart; u < uend; ++u) {
            const long long pos = P * u;
            const long long s = pos >> 16;
            if (s > src_w - 1) break;
            const long long dx = ox + u;
            // Off-surface columns get no plan entry, so planned counts only the columns that are
            // drawn.
            if (dx < 0 || dx >= W - 1) continue;
            column_plan& c = plan[planned++];
            c.wt = &weights.by_fraction[(pos >> 8) & 255];
            // Offsets are held to 0..q1-q0, which keeps every tap inside a row of the temporary
            // buffer.
            for (int k = 0; k < 4; ++k) c.offset[k] = int(clamp_ll(s - q0 - 1 + k, 0, q1 - q0) * 3);
            c.dx = int(dx);
        }
    }
    for (long long i = 0; i < rows; ++i) {
        const long long dy = oy + vstart + i;
        if (dy < 0 || dy >= H - 1) continue;
        const uint8_t* line = tmp + i * columns * 3;
        for (long long j = 0; j < planned; ++j) {
            const column_plan& c = plan[j];
            const uint8_t* t0 = line + c.offset[0];
            const uint8_t* t1 = line + c.offset[1];
            const uint8_t* t2 = line + c.offset[2];
            const uint8_t* t3 = line + c.offset[3];
            const int r = filter(*c.wt, t0[0], t1[0], t2[0], t3[0]);
            const int g = filter(*c.wt, t0[1], t1[1], t2[1], t3[1]);
            const int b = filter(*c.wt, t0[2], t1[2], t2[2], t3[2]);
            kvx_surface_put(dst, c.dx, int(dy), kvx_pack_rgb(dst.format, r, g, b));
        }
    }
    std::free(plan);
    std::free(tmp);
    return kvx_stretch_result::drawn;
}
