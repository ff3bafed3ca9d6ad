// The small black keys of the top strip: orange legend, dim when off and
// glowing when on. Fully opaque, because they sit on the black strip.
#include <cmath>

#include "artwork.h"

namespace {

// The dimmer orange marks frame 0 as unlit.
const Colour legend_off = rgb(138, 72, 6);
const Colour legend_on = rgb(255, 164, 36);

// Coverage of the legend symbol, relative to the key centre.
float legend_cover(KeyLegend legend, float x, float y, float cx, float cy) {
    // Coverage is 0.5 minus the signed distance, clamped, so a pixel centre on the edge is half
    // covered and the edge fades over about one pixel.
    switch (legend) {
    case KeyLegend::left:
        // The tip is 5 px left of centre and the base 4 px right, 9.6 px tall; the right arrow
        // mirrors it.
        return clamp01(0.5f - sd_polygon(x, y, {cx - 5.0f, cy, cx + 4.0f, cy - 4.8f, cx + 4.0f, cy + 4.8f}));
    case KeyLegend::right:
        return clamp01(0.5f - sd_polygon(x, y, {cx + 5.0f, cy, cx - 4.0f, cy - 4.8f, cx - 4.0f, cy + 4.8f}));
    case KeyLegend::power: {
        float r = std::hypot(x - cx, y - cy - 0.5f);
        float ring = clamp01(0.5f - (std::fabs(r - 4.3f) - 0.75f));
        // phi is the angle from straight up, 0 at the top and pi at the bottom; fading the ring
        // below 0.55..0.8 radians opens a gap at the top where the bar stands.
        float phi = std::fabs(std::atan2(x - cx, -(y - cy - 0.5f)));
        ring *= smoothstep(0.55f, 0.8f, phi);
        // The bar is 1.5 px wide and runs from 5 px above the centre to just below it.
        float bar = clamp01(0.5f - sd_segment(x, y, cx, cy - 5.0f, cx, cy + 0.2f, 0.75f));
        return std::max(ring, bar);
    }
    // The info legend is a glyph drawn with the bold font, so it has no shape here.
    case KeyLegend::info: break;
    }
    return 0.0f;
}

} // namespace

Canvas draw_key_button_strip(EditorImage strip, KeyLegend legend, Fonts& fonts) {
    const EditorImageSpec& image = kEditorImages[strip];
    std::vector<Canvas> frames;
    for (int k = 0; k < image.frames; ++k) { // frame 0: off, frame 1: on
        const bool on = k == 1;
        Canvas f(image.width, image.frame_height);
        const Box all{0, 0, image.width, image.frame_height};
        // Opaque black first, so no pixel of the frame is left transparent.
        f.fill(all, [](float, float) { return 1.0f; }, rgb(0, 0, 0));
        const float cx = image.width / 2.0f, cy = image.frame_height / 2.0f;
        auto key = [&](float x, float y) { return sd_round_box(x, y, cx, cy, 14.5f, 7.0f, 2.5f); };
        // (y - 1) / 14 runs from 0 at row 1 to 1 at row 15, shading the key from grey down to near
        // black.
        f.fill_sdf(all, key, [&](float, float y) { return mix(rgb(54, 54, 60), rgb(20, 20, 23), (y - 1.0f) / 14.0f); });
        // Bevel: a lit top edge and a dark lower rim.
        f.fill(
            all,
            [&](float x, float y) {
                float d = key(x, y);
                // The band runs from 1.2 px inside the edge to 0.5 px outside it, lit above the
                // centre and shaded below.
                return d > -1.2f && d < 0.5f ? clamp01(0.5f - d) : 0.0f;
            },
            [&](float, float y) { return y < cy ? rgb(120, 120, 128, 0.7f) : rgb(0, 0, 0, 0.6f); });
        f.fill_sdf(
            all, [&](float x, float y) { return sd_round_box(x, y, cx, cy + 0.5f, 12.5f, 5.0f, 2.0f); },
            rgb(10, 10, 12, 0.55f));

        const Colour ink = on ? legend_on : legend_off;
        if (on) { // a soft glow round the lit legend
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    // The zero offset is skipped because the legend itself is drawn afterwards.
                    if (dx == 0 && dy == 0) continue;
                    // The weight is 0.1 / (1 + dx² + dy²): 0.05 for a direct neighbour and about
                    // 0.011 at a corner (dx = dy = 2).
                    float w = 0.05f / (1.0f + dx * dx + dy * dy) * 2.0f;
                    if (legend == KeyLegend::info)
                        fonts.bold.draw(f, "i", cx + dx, cy + 4.5f + dy, 12, rgb(255, 140, 20, w));
                    else
                        f.fill(
                            all, [&](float x, float y) { return legend_cover(legend, x - dx, y - dy, cx, cy); },
                            rgb(255, 140, 20, w));
                }
        }
        if (legend == KeyLegend::info)
            fonts.bold.draw(f, "i", cx, cy + 4.5f, 12, ink);
        else
            f.fill(all, [&](float x, float y) { return legend_cover(legend, x, y, cx, cy); }, ink);
        frames.push_back(f);
    }
    // The frames are stacked vertically, with off above on.
    return stack_frames(frames);
}
