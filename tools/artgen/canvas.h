#pragma once
// A floating-point RGBA drawing surface for the artwork generator. Pixels are
// stored premultiplied, so layers composite with the plain "over" rule; shapes
// are given as signed distance functions, which makes every edge anti-aliased
// by the same one-pixel coverage ramp.
#include <cstdint>
#include <functional>
#include <vector>

struct Colour {
    float r, g, b, a; // straight colour, 0..1
};

Colour rgb(int r, int g, int b, float a = 1.0f);
Colour mix(const Colour& x, const Colour& y, float t);
Colour scaled(const Colour& c, float k); // brightness times k, alpha kept

float clamp01(float v);
float smoothstep(float e0, float e1, float x);

// Signed distances: negative inside, in pixels.
float sd_circle(float x, float y, float cx, float cy, float r);
float sd_round_box(float x, float y, float cx, float cy, float hw, float hh, float radius);
float sd_segment(float x, float y, float ax, float ay, float bx, float by, float half_width);
// A tapered capsule: radius ra round (ax, ay), rb round (bx, by).
float sd_tapered(float x, float y, float ax, float ay, float bx, float by, float ra, float rb);
// Any simple polygon given as x, y pairs.
float sd_polygon(float x, float y, const std::vector<float>& xy);

// Stable pseudo-random value in 0..1 for an integer lattice point.
float hash_noise(int x, int y, uint32_t seed);

struct Box {
    int x0, y0, x1, y1; // x1 and y1 exclusive
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }

    // Composites paint(x, y) over every pixel of the box, weighted by the
    // coverage cover(x, y) in 0..1. Both receive the pixel centre.
    void fill(Box box, const std::function<float(float, float)>& cover,
              const std::function<Colour(float, float)>& paint);
    // Solid-colour shorthand.
    void fill(Box box, const std::function<float(float, float)>& cover, Colour colour);
    // Anti-aliased shape from a signed distance function.
    void fill_sdf(Box box, const std::function<float(float, float)>& sd,
                  const std::function<Colour(float, float)>& paint);
    void fill_sdf(Box box, const std::function<float(float, float)>& sd, Colour colour);
    // A soft shadow: coverage falls from `strength` inside to 0 at `blur`
    // pixels outside the shape.
    void shadow(Box box, const std::function<float(float, float)>& sd, float blur, float strength, Colour colour);

    void blend_pixel(int x, int y, Colour c, float coverage);
    // Draws another canvas over this one with its top-left corner at (dx, dy).
    void draw(const Canvas& src, int dx, int dy);
    // Makes the outermost `border` pixels fully transparent.
    void clear_border(int border);
    void get(int x, int y, Colour& out) const; // straight colour

    // Straight-alpha 8-bit RGBA, rows top to bottom.
    std::vector<uint8_t> to_rgba8() const;

private:
    int w_, h_;
    std::vector<float> px_; // premultiplied R, G, B, A
};

// Stacks equal frames vertically into one strip.
Canvas stack_frames(const std::vector<Canvas>& frames);
