/*
 * Colour helpers and signed distance functions feed the Canvas, which stores premultiplied RGBA
 * floats. fill visits the pixel centres of a box clipped to the canvas, asks a coverage function
 * how much of each pixel is covered and composites the paint colour by that amount through
 * blend_pixel. fill_sdf and shadow only turn a signed distance into a coverage before calling
 * fill. draw and stack_frames composite whole canvases, and get and to_rgba8 divide the colour by
 * alpha again to return straight colour.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Maps 0..255 channels to 0..1. For example, rgb(255, 164, 36) gives about (1.0, 0.643, 0.141),
// with alpha passed through unchanged.
Colour rgb(int r, int g, int b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Colour mix(const Colour& x, const Colour& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Each colour channel is clamped on its own, so a bright colour with k above 1 saturates per
// channel rather than keeping its hue.
Colour scaled(const Colour& c, float k) {
    return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a};
}

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Both edge orders work. smoothstep(radius, radius - 2.5, r) is 1 inside and falls to 0 at r =
// radius, which is how the knob shading darkens toward the rim.
float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// For a point 5 px from the centre and r = 2, this returns 3; at the centre it returns -r.
float sd_circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float sd_round_box(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    // qx and qy measure how far the point lies beyond the inner rectangle, which is the box shrunk
    // by the corner radius on each side. Past a corner, outside becomes the Euclidean distance to
    // that rectangle's corner, and inside is the negative distance to the nearest side when the
    // point is within it.
    float qx = std::fabs(x - cx) - (hw - radius);
    float qy = std::fabs(y - cy) - (hh - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

float sd_segment(float x, float y, float ax, float ay, float bx, float by, float half_width) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // t is the projection of the point onto a to b, clamped to the segment. When a equals b, t is
    // 0 and the shape is a circle of half_width round a.
    float t = len2 > 0.0f ? clamp01((px * dx + py * dy) / len2) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - half_width;
}

float sd_tapered(float x, float y, float ax, float ay, float bx, float by, float ra, float rb) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float h = dx * dx + dy * dy;
    // The point is moved into a frame where a maps to qy = 0 and b to qy = 1, and qx is the
    // unsigned perpendicular offset; both are divided by the squared length h.
    float qx = std::fabs((px * dy - py * dx) / h), qy = (px * dx + py * dy) / h;
    float b = ra - rb;
    // (cx, cy) is the direction of the straight side that touches both end circles. This needs |ra
    // - rb| no greater than the distance from a to b, or the square root has a negative argument.
    float cx = std::sqrt(h - b * b), cy = b;
    float k = cx * qy - cy * qx;
    float m = cx * qx + cy * qy;
    float n = qx * qx + qy * qy;
    // k chooses the nearest feature. Below 0 it is the circle round a, above cx it is the circle
    // round b, and otherwise it is the straight side. Each distance is scaled back to pixels
    // through h.
    if (k < 0.0f) return std::sqrt(h * n) - ra;
    if (k > cx) return std::sqrt(h * (n + 1.0f - 2.0f * qy)) - rb;
    return m - ra;
}

float sd_polygon(float x, float y, const std::vector<float>& xy) {
    // Expects at least one x, y pair, because vertex 0 seeds d before the loop.
    size_t n = xy.size() / 2;
    float d = (x - xy[0]) * (x - xy[0]) + (y - xy[1]) * (y - xy[1]);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = xy[2 * j] - xy[2 * i], ey = xy[2 * j + 1] - xy[2 * i + 1];
        float wx = x - xy[2 * i], wy = y - xy[2 * i + 1];
        float t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // c1 to c3 detect an edge that straddles the point's row with the point on its left or
        // right. Each such crossing flips s, so an odd count leaves s at -1 and gives a negative
        // distance inside the polygon.
        bool c1 = y >= xy[2 * i + 1], c2 = y<xy[2 * j + 1], c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float hash_noise(int x, int y, uint32_t seed) {
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x8da6b343u) ^ (static_cast<uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps the low 24 bits and divides by 2^24 - 1, so both 0 and 1 can be returned.
    return (h & 0xffffffu) / 16777215.0f;
}

// Zero-filled, so a new canvas is fully transparent.
Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Canvas::blend_pixel(int x, int y, Colour c, float coverage) {
    // Writes outside the canvas are dropped silently, so shapes may overhang the edges.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    float keep = 1.0f - a;
    // This is the premultiplied "over" rule. A red at a = 0.5 over a transparent pixel gives (0.5,
    // 0, 0, 0.5), which get later reads back as (1, 0, 0, 0.5).
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// After clipping, a box lying wholly outside the canvas has x1 <= x0 or y1 <= y0, so fill's loops
// do not run.
static Box clip_box(Box b, int w, int h) {
    return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, w), std::min(b.y1, h)};
}

void Canvas::fill(Box box, const std::function<float(float, float)>& cover,
                  const std::function<Colour(float, float)>& paint) {
    Box b = clip_box(box, w_, h_);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float c = cover(fx, fy);
            // paint is called only where coverage is positive, so expensive paint functions run
            // just inside the shape.
            if (c > 0.0f) blend_pixel(x, y, paint(fx, fy), c);
        }
    }
}

void Canvas::fill(Box box, const std::function<float(float, float)>& cover, Colour colour) {
    // Captures colour by reference, which holds because fill uses the lambda only during this
    // call.
    fill(box, cover, [&](float, float) { return colour; });
}

void Canvas::fill_sdf(Box box, const std::function<float(float, float)>& sd,
                      const std::function<Colour(float, float)>& paint) {
    // A distance of -0.5 gives coverage 1, a distance of 0 on the edge gives 0.5, and +0.5 gives
    // 0.
    fill(box, [&](float x, float y) { return clamp01(0.5f - sd(x, y)); }, paint);
}

void Canvas::fill_sdf(Box box, const std::function<float(float, float)>& sd, Colour colour) {
    fill_sdf(box, sd, [&](float, float) { return colour; });
}

void Canvas::shadow(Box box, const std::function<float(float, float)>& sd, float blur, float strength, Colour colour) {
    // With blur = 4, coverage is the full strength at 2 px inside the edge, about 0.74 × strength
    // on the edge, and 0 at 4 px outside.
    fill(box, [&](float x, float y) { return strength * (1.0f - smoothstep(-blur * 0.5f, blur, sd(x, y))); }, colour);
}

void Canvas::draw(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.h_; ++y) {
        for (int x = 0; x < src.w_; ++x) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            const float* s = &src.px_[(static_cast<size_t>(y) * src.w_ + x) * 4];
            float* p = &px_[(static_cast<size_t>(ty) * w_ + tx) * 4];
            float keep = 1.0f - s[3];
            // The source is already premultiplied, so it is added without being multiplied by its
            // alpha.
            for (int i = 0; i < 4; ++i) p[i] = s[i] + p[i] * keep;
        }
    }
}

void Canvas::clear_border(int border) {
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            if (x < border || y < border || x >= w_ - border || y >= h_ - border) {
                float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                p[0] = p[1] = p[2] = p[3] = 0.0f;
            }
        }
    }
}

void Canvas::get(int x, int y, Colour& out) const {
    const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    // Pixels with zero alpha come back as all zeros, which avoids dividing by zero. Unlike
    // blend_pixel, this does not check that x and y are inside the canvas.
    if (p[3] <= 0.0f) {
        out = {0, 0, 0, 0};
        return;
    }
    out = {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

static uint8_t to_byte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

std::vector<uint8_t> Canvas::to_rgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
    for (size_t i = 0; i < static_cast<size_t>(w_) * h_; ++i) {
        const float* p = &px_[i * 4];
        uint8_t a = to_byte(p[3]);
        // Pixels whose alpha rounds to byte 0 are written as all zeros. The colour is divided by
        // alpha before it is rounded, so faint edges keep their true colour.
        if (a == 0) {
            out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0;
            continue;
        }
        out[i * 4 + 0] = to_byte(p[0] / p[3]);
        out[i * 4 + 1] = to_byte(p[1] / p[3]);
        out[i * 4 + 2] = to_byte(p[2] / p[3]);
        out[i * 4 + 3] = a;
    }
    return out;
}

Canvas stack_frames(const std::vector<Canvas>& frames) {
    // The strip takes its size from the first frame, so frames must be non-empty and all that
    // size. Frame k lands at y = k × height.
    Canvas strip(frames.front().width(), frames.front().height() * static_cast<int>(frames.size()));
    for (size_t k = 0; k < frames.size(); ++k) strip.draw(frames[k], 0, static_cast<int>(k) * frames.front().height());
    return strip;
}
