// Knob strips: the black peak knob with a red pointer line, and the black
// pointer knob used by the frequency switches and the power switch.
#include <cmath>

#include "artwork.h"

namespace {

// This vector is not unit length (about 0.99). facing_light and the cap rim take dot products with
// it directly.
const float light_x = -0.5f, light_y = -0.85f; // light falls from the upper left

Box around(float cx, float cy, float r) {
    // The box runs from one pixel before the circle to two past it, which covers truncation and
    // the exclusive x1 and y1. For cx = 30 and r = 29, x spans 0 to 61.
    return {int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2};
}

// Brightness of a bevel from the outward normal of a signed distance field.
template <class F> float facing_light(const F& sd, float x, float y) {
    // Central differences over one pixel approximate the outward normal of the field. A flat field
    // returns 0 rather than dividing by zero.
    float gx = sd(x + 0.5f, y) - sd(x - 0.5f, y);
    float gy = sd(x, y + 0.5f) - sd(x, y - 0.5f);
    float len = std::hypot(gx, gy);
    if (len <= 0.0f) return 0.0f;
    // The result is positive where the outward normal points against (light_x, light_y), that is
    // toward the lower right, and it peaks at about 0.99.
    return -(gx * light_x + gy * light_y) / len;
}

Colour add(Colour c, float v) {
    return {clamp01(c.r + v), clamp01(c.g + v), clamp01(c.b + v), c.a};
}

} // namespace

void paint_peak_knob(Canvas& c, float cx, float cy, float radius, float angle_deg) {
    // s scales a design made for radius 29, so the knob strip draws at s = 1.
    const float s = radius / 29.0f;
    const float theta = angle_deg * pi / 180.0f;
    const float cap_r = radius * 0.76f;

    auto skirt = [&](float x, float y) { return sd_circle(x, y, cx, cy, radius); };
    // The shadow circle is offset down and right by about (1.2s, 2.6s). Its box is centred close
    // to that offset and reaches 7s beyond the radius to hold the blur.
    c.shadow(
        around(cx + 1.5f * s, cy + 3 * s, radius + 7 * s),
        [&](float x, float y) { return sd_circle(x, y, cx + 1.2f * s, cy + 2.6f * s, radius); }, 5 * s, 0.7f,
        rgb(0, 0, 0));

    // Knurled skirt: the ridges turn with the knob, the light does not.
    c.fill_sdf(around(cx, cy, radius), skirt, [&](float x, float y) {
        float dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
        // phi is measured clockwise from straight up, the same convention as the dial angles.
        float phi = std::atan2(dx, -dy);
        // Subtracting theta turns the 44 ridges with the knob, while the lit term below stays
        // fixed to the image.
        float ridge = 0.5f + 0.5f * std::cos(44.0f * (phi - theta));
        // lit runs from about 1.36 at the top of the skirt to 0.64 at the bottom, with a smaller
        // left-to-right tilt.
        float lit = 1.0f + 0.45f * (-(dy) / radius) * 0.8f + 0.25f * (-(dx) / radius) * 0.5f;
        float k = lit * (0.78f + 0.34f * ridge);
        k *= 0.65f + 0.35f * smoothstep(radius, radius - 2.5f * s, r);
        return scaled(rgb(46, 46, 52), k);
    });
    // Groove between skirt and cap.
    c.fill_sdf(
        around(cx, cy, cap_r + 2 * s),
        [&](float x, float y) { return std::fabs(sd_circle(x, y, cx, cy, cap_r + 0.9f * s)) - 0.9f * s; },
        rgb(6, 6, 8, 0.9f));

    // Cap: satin black with a soft reflection of the light and a rim bevel.
    auto cap = [&](float x, float y) { return sd_circle(x, y, cx, cy, cap_r); };
    c.fill_sdf(around(cx, cy, cap_r), cap, [&](float x, float y) {
        float dx = (x - (cx - 0.38f * cap_r)) / cap_r, dy = (y - (cy - 0.48f * cap_r)) / cap_r;
        float sheen = 0.20f * std::exp(-(dx * dx + dy * dy) * 2.4f);
        float phi = std::atan2(x - cx, -(y - cy));
        float sweep = 0.035f * (0.5f + 0.5f * std::cos(2.0f * (phi + 0.8f)));
        Colour base = add(rgb(16, 16, 19), sheen + sweep);
        // rim ramps from 0 to 1 over the outer 2.2s of the cap. The line below brightens the half
        // facing away from (light_x, light_y) and darkens the other half only faintly.
        float rim = smoothstep(cap_r - 2.2f * s, cap_r, std::hypot(x - cx, y - cy));
        float lit = -((x - cx) * light_x + (y - cy) * light_y) / cap_r;
        return add(base, rim * (lit > 0 ? 0.22f * lit : 0.05f * lit));
    });

    // Red pointer line over cap and skirt, with a faint dark edge for contrast.
    float ux = std::sin(theta), uy = -std::cos(theta);
    // The pointer runs from 26% to 95% of the radius along the dial direction.
    float ax = cx + ux * radius * 0.26f, ay = cy + uy * radius * 0.26f;
    float bx = cx + ux * radius * 0.95f, by = cy + uy * radius * 0.95f;
    // This wider, translucent black stroke leaves a dark margin of 0.75s on each side of the red
    // line drawn next.
    c.fill_sdf(
        around(cx, cy, radius), [&](float x, float y) { return sd_segment(x, y, ax, ay, bx, by, 2.0f * s); },
        rgb(0, 0, 0, 0.45f));
    c.fill_sdf(
        around(cx, cy, radius), [&](float x, float y) { return sd_segment(x, y, ax, ay, bx, by, 1.25f * s); },
        [&](float x, float y) {
            // The sign of the point's side of the pointer axis, multiplied by the light's side,
            // picks the lighter red for one long half of the stroke.
            float side = ((x - ax) * uy - (y - ay) * ux) * (light_x * uy - light_y * ux);
            return side > 0 ? rgb(242, 58, 44) : rgb(214, 30, 24);
        });
}

void paint_pointer_knob(Canvas& c, float cx, float cy, float radius, float angle_deg) {
    // s scales a design made for radius 25.
    const float s = radius / 25.0f;
    const float theta = angle_deg * pi / 180.0f;
    const float ux = std::sin(theta), uy = -std::cos(theta);

    auto base = [&](float x, float y) { return sd_circle(x, y, cx, cy, radius); };
    // The wing reaches 55% of the radius behind the centre and 98% ahead. It narrows from 0.40r at
    // the tail to 0.2r at the tip, which keeps the sd_tapered radius difference well under its
    // length.
    const float tail_x = cx - ux * radius * 0.55f, tail_y = cy - uy * radius * 0.55f;
    const float tip_x = cx + ux * radius * 0.98f, tip_y = cy + uy * radius * 0.98f;
    auto wing = [&](float x, float y) {
        return sd_tapered(x, y, tail_x, tail_y, tip_x, tip_y, radius * 0.40f, radius * 0.2f);
    };

    c.shadow(
        around(cx, cy + 2 * s, radius * 1.25f + 8 * s),
        [&](float x, float y) {
            // Sampling at a point moved up and left shifts the combined base-and-wing shape down
            // and right for the shadow.
            float dx = x - 1.2f * s, dy = y - 2.8f * s;
            return std::min(sd_circle(dx, dy, cx, cy, radius), wing(dx, dy));
        },
        5 * s, 0.7f, rgb(0, 0, 0));

    // Round base: spun dark metal, lit from above.
    c.fill_sdf(around(cx, cy, radius), base, [&](float x, float y) {
        float dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
        float lit = 1.0f - 0.4f * dy / radius - 0.12f * dx / radius;
        // This adds concentric rings with a period of about 2.4s pixels, giving a spun-metal look.
        float spun = 1.0f + 0.05f * std::cos(r * 2.6f / s);
        float k = lit * spun * (0.6f + 0.4f * smoothstep(radius, radius - 2.5f * s, r));
        float phi = std::atan2(dx, -dy);
        k *= 1.0f + 0.12f * std::cos(2.0f * (phi + 0.7f));
        return scaled(rgb(50, 50, 56), k);
    });

    // Pointer wing: black, with a bevel catching the light.
    c.fill_sdf(around(cx, cy, radius * 1.25f), wing, [&](float x, float y) {
        float d = wing(x, y);
        // edge is 0 deeper than 2.6s inside the wing and 1 at its outline, which confines the
        // bevel to a band along the edge.
        float edge = smoothstep(-2.6f * s, 0.0f, d);
        float lit = facing_light(wing, x, y);
        float top = 0.06f * (1.0f - (y - cy) / radius);
        return add(rgb(14, 14, 17), top + edge * (lit > 0 ? 0.28f * lit : 0.06f * lit));
    });

    // White index line along the wing.
    const float ax = cx + ux * radius * 0.05f, ay = cy + uy * radius * 0.05f;
    const float bx = cx + ux * radius * 1.02f, by = cy + uy * radius * 1.02f;
    // The half width never drops below 0.9 px. At radius 14, where 1.1s is about 0.62, the line
    // therefore stays visible.
    c.fill_sdf(
        around(cx, cy, radius * 1.25f),
        [&](float x, float y) { return sd_segment(x, y, ax, ay, bx, by, std::max(0.9f, 1.1f * s)); },
        rgb(238, 238, 230));
}

Canvas draw_peak_knob_strip() {
    const EditorImageSpec& image = kEditorImages[kImagePeakKnob];
    std::vector<Canvas> frames;
    for (int k = 0; k < image.frames; ++k) {
        Canvas f(image.width, image.frame_height);
        // With n frames, frame k points at -150 + 300k/(n - 1) degrees. For n = 11 that gives 30°
        // steps.
        paint_peak_knob(f, image.width / 2.0f, image.frame_height / 2.0f, 29.0f,
                        peak_dial.frame_angle(k, image.frames));
        // Blanks the frame's outermost pixel ring so no knob pixels touch the frame's edge in the
        // strip.
        f.clear_border(1);
        frames.push_back(f);
    }
    return stack_frames(frames);
}

Canvas draw_position_knob_strip(EditorImage strip, const Dial& dial) {
    const EditorImageSpec& image = kEditorImages[strip];
    std::vector<Canvas> frames;
    for (int k = 0; k < image.frames; ++k) {
        Canvas f(image.width, image.frame_height);
        // Uses the same frame layout as the peak strip, with the pointer knob at radius 25 and the
        // caller's dial choosing the angles.
        paint_pointer_knob(f, image.width / 2.0f, image.frame_height / 2.0f, 25.0f, dial.frame_angle(k, image.frames));
        f.clear_border(1);
        frames.push_back(f);
    }
    return stack_frames(frames);
}

Canvas draw_power_switch_strip() {
    const EditorImageSpec& image = kEditorImages[kImagePowerSwitch];
    std::vector<Canvas> frames;
    for (int k = 0; k < image.frames; ++k) {
        Canvas f(image.width, image.frame_height);
        // The pointer turns from 0° (straight up) in the first frame to 90° in the last.
        paint_pointer_knob(f, image.width / 2.0f, image.frame_height / 2.0f, 14.0f,
                           power_dial.frame_angle(k, image.frames));
        f.clear_border(1);
        frames.push_back(f);
    }
    return stack_frames(frames);
}
