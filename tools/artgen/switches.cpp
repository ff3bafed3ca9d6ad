// The chrome toggle lever of the effect in/out switch and the power lamp.
#include <cmath>

#include "artwork.h"

namespace {

// A box covering the whole canvas, so each shadow and fill is evaluated over every pixel of the
// frame.
Box whole(const Canvas& c) {
    return {0, 0, c.width(), c.height()};
}

// Polished chrome: a bright sky above the horizon, dark ground below.
Colour chrome(float t) // t: -1 top .. 1 bottom of the part
{
    // Three bands of t: the sky fades from near white at -1 to grey at -0.1, a dark horizon spans
    // -0.1 to 0.15, and the ground brightens from there to 1; each mix weight runs from 0 to 1
    // across its band.
    if (t < -0.1f) return mix(rgb(250, 250, 252), rgb(168, 172, 180), (t + 1.0f) / 0.9f);
    if (t < 0.15f) return mix(rgb(96, 98, 106), rgb(70, 72, 80), (t + 0.1f) / 0.25f);
    return mix(rgb(120, 122, 130), rgb(200, 202, 208), (t - 0.15f) / 0.85f);
}

// Parts are painted back to front: the shadow, the nut, the inner ring and the hole, then the
// lever's shadow, rod and ball.
void paint_toggle(Canvas& c, float cx, float cy, bool up) {
    c.shadow(
        whole(c), [&](float x, float y) { return sd_circle(x, y, cx + 0.6f, cy + 1.2f, 9.6f); }, 2.0f, 0.7f,
        rgb(0, 0, 0));
    // Knurled mounting nut.
    c.fill_sdf(
        whole(c), [&](float x, float y) { return sd_circle(x, y, cx, cy, 9.6f); },
        [&](float x, float y) {
            // The angle is measured from straight up; cos(24 phi) gives 24 ridges that scale
            // brightness between 0.8 and 1.0.
            float phi = std::atan2(x - cx, -(y - cy));
            float knurl = 0.9f + 0.1f * std::cos(24.0f * phi);
            return scaled(chrome((y - cy) / 9.6f), knurl * 0.92f);
        });
    // The inner ring negates the gradient, so its bright sky falls at the bottom instead of the
    // top.
    c.fill_sdf(
        whole(c), [&](float x, float y) { return sd_circle(x, y, cx, cy, 6.2f); },
        [&](float, float y) { return scaled(chrome(-(y - cy) / 6.2f), 0.75f); });
    c.fill_sdf(whole(c), [&](float x, float y) { return sd_circle(x, y, cx, cy, 3.6f); }, rgb(8, 8, 10));

    // Lever: a tapered chrome rod ending in a ball.
    const float dir = up ? -1.0f : 1.0f;
    // y grows downward, so an up lever puts the ball 8.2 px above the pivot.
    const float tip_y = cy + dir * 8.2f;
    c.shadow(
        whole(c), [&](float x, float y) { return sd_tapered(x - 1.5f, y - 1.8f, cx, cy, cx, tip_y, 2.3f, 3.1f); }, 2.5f,
        0.55f, rgb(0, 0, 0));
    // The rod stops 2 px short of the ball centre toward the pivot, so the ball drawn next covers
    // its end.
    c.fill_sdf(
        whole(c), [&](float x, float y) { return sd_tapered(x, y, cx, cy, cx, tip_y - dir * 2.0f, 2.2f, 1.7f); },
        [&](float x, float) {
            float across = (x - cx) / 2.2f; // -1 .. 1
            // A Gaussian highlight centred left of the axis: at across -0.35 k is 1.05, at the
            // right edge about 0.45.
            float k = 0.45f + 0.6f * std::exp(-(across + 0.35f) * (across + 0.35f) * 3.0f);
            return scaled(rgb(205, 208, 215), k);
        });
    c.fill_sdf(
        whole(c), [&](float x, float y) { return sd_circle(x, y, cx, tip_y, 3.1f); },
        [&](float x, float y) {
            float dx = (x - (cx - 1.0f)) / 3.1f, dy = (y - (tip_y - 1.1f)) / 3.1f;
            float specular = std::exp(-(dx * dx + dy * dy) * 4.0f);
            // The ball's body dims from 0.9 at its centre to 0.55 at its rim, under a specular
            // spot offset up and left.
            float body = 0.55f + 0.35f * (1.0f - std::hypot(x - cx, y - tip_y) / 3.1f);
            return mix(scaled(rgb(200, 204, 212), body), rgb(255, 255, 255), specular);
        });
}

void paint_lamp(Canvas& c, float cx, float cy, bool lit) {
    const float bezel = 15.5f, lens = 11.5f;
    c.shadow(
        whole(c), [&](float x, float y) { return sd_circle(x, y, cx + 0.8f, cy + 1.8f, bezel); }, 3.0f, 0.7f,
        rgb(0, 0, 0));
    // Chrome bezel with a fine bevelled edge.
    c.fill_sdf(
        whole(c), [&](float x, float y) { return sd_circle(x, y, cx, cy, bezel); },
        [&](float x, float y) {
            // Mixing in 0.35 of x tilts the gradient; points on the rim reach |t| of about 1.06,
            // hence the clamp to chrome's range.
            float t = ((x - cx) * 0.35f + (y - cy)) / bezel;
            return chrome(std::max(-1.0f, std::min(1.0f, t)));
        });
    c.fill_sdf(
        whole(c), [&](float x, float y) { return sd_circle(x, y, cx, cy, lens + 1.3f); },
        [&](float, float y) { return scaled(chrome(-(y - cy) / (lens + 1.3f)), 0.55f); });

    // Domed lens.
    c.fill_sdf(
        whole(c), [&](float x, float y) { return sd_circle(x, y, cx, cy, lens); },
        [&](float x, float y) {
            float r = std::hypot(x - cx, y - cy) / lens;
            if (lit) {
                Colour hot = rgb(255, 236, 170), warm = rgb(255, 168, 32), edge = rgb(196, 84, 6);
                // Lit lens: hot to warm over r 0 to 0.45, then warm to the edge colour; at r 0.7
                // the second weight is 0.25 / 0.55, about 0.45.
                return r < 0.45f ? mix(hot, warm, r / 0.45f) : mix(warm, edge, (r - 0.45f) / 0.55f);
            }
            Colour core = rgb(104, 18, 14), edge = rgb(38, 5, 4);
            return mix(core, edge, smoothstep(0.0f, 1.0f, r));
        });
    // Reflection of the room on the dome.
    c.fill_sdf(
        whole(c), [&](float x, float y) { return sd_round_box(x, y, cx - 3.4f, cy - 5.2f, 3.6f, 2.0f, 2.0f); },
        rgb(255, 255, 255, lit ? 0.35f : 0.28f));
    // Thin dark seat between lens and bezel.
    c.fill_sdf(
        whole(c), [&](float x, float y) { return std::fabs(sd_circle(x, y, cx, cy, lens + 0.3f)) - 0.6f; },
        rgb(10, 6, 4, 0.8f));
}

} // namespace

Canvas draw_bypass_switch_strip() {
    const EditorImageSpec& image = kEditorImages[kImageBypassSwitch];
    std::vector<Canvas> frames;
    for (int k = 0; k < image.frames; ++k) { // frame 0: lever down (effect out), frame 1: lever up (effect in)
        Canvas f(image.width, image.frame_height);
        // Only frame 1 is drawn with the lever up; the ring of pixels one wide at the border is
        // cleared before the frame is stacked.
        paint_toggle(f, image.width / 2.0f, image.frame_height / 2.0f, k == 1);
        f.clear_border(1);
        frames.push_back(f);
    }
    return stack_frames(frames);
}

Canvas draw_lamp_strip() {
    const EditorImageSpec& image = kEditorImages[kImageLamp];
    std::vector<Canvas> frames;
    for (int k = 0; k < image.frames; ++k) { // frame 0: dark, frame 1: lit
        Canvas f(image.width, image.frame_height);
        paint_lamp(f, image.width / 2.0f, image.frame_height / 2.0f, k == 1);
        f.clear_border(1);
        frames.push_back(f);
    }
    return stack_frames(frames);
}
