// Window icons and the installer's background and splash pictures, in the
// same dark-blue and chrome finish as the front panel.
#include <cmath>

#include "artwork.h"

namespace {

const Colour amber = rgb(255, 164, 36);

// A metal disc with a dark inset face, used as the backdrop of every window icon.
void badge(Canvas& c, float cx, float cy, float r) {
    Box all{0, 0, c.width(), c.height()};
    // The shadow circle is moved down by 5% of r and shrunk to 96%, so it shows mostly below the
    // badge.
    c.shadow(
        all, [&](float x, float y) { return sd_circle(x, y, cx, cy + r * 0.05f, r * 0.96f); }, r * 0.08f, 0.6f,
        rgb(0, 0, 0));
    c.fill_sdf(
        all, [&](float x, float y) { return sd_circle(x, y, cx, cy, r); },
        [&](float, float y) {
            // t runs from 0 at the top of the disc to 1 at its bottom, taking the ring from light
            // to dark chrome.
            float t = ((y - cy) / r + 1.0f) / 2.0f;
            return mix(rgb(220, 224, 232), rgb(90, 94, 104), t);
        });
    // The rim is 10% of r wide but never under 1.5 px. At r = 15 this gives 1.5 px, and at r =
    // 22.5 it gives 2.25 px.
    float inner = r - std::max(1.5f, r * 0.1f);
    c.fill_sdf(
        all, [&](float x, float y) { return sd_circle(x, y, cx, cy, inner); },
        [&](float x, float y) {
            float dx = (x - (cx - inner * 0.3f)) / inner, dy = (y - (cy - inner * 0.45f)) / inner;
            // The highlight is a Gaussian centred up and left of the face. Its 0.5 peak takes the
            // face at most halfway toward the lighter blue.
            float sheen = 0.5f * std::exp(-(dx * dx + dy * dy) * 1.8f);
            return mix(rgb(14, 22, 40), rgb(52, 78, 124), sheen);
        });
}

} // namespace

Canvas draw_icon(IconKind kind, int size) {
    Canvas c(size, size);
    // The icons are designed on a 32 px grid and s scales them. The badge radius of 15 × s leaves
    // a 1 px margin on a 32 px icon.
    const float s = size / 32.0f, cx = size / 2.0f, cy = size / 2.0f;
    const Box all{0, 0, size, size};
    badge(c, cx, cy, 15.0f * s);
    switch (kind) {
    // The knob is drawn at a fixed 40° pointer angle.
    case IconKind::editor: paint_peak_knob(c, cx, cy, 8.5f * s, 40.0f); break;
    case IconKind::file_selector: // a sheet of paper with a turned corner
        c.fill_sdf(
            all,
            [&](float x, float y) {
                // Five vertices give a page whose top-right corner is cut diagonally from (cx +
                // 2s, cy - 7s) to (cx + 5s, cy - 4s).
                return sd_polygon(x, y,
                                  {cx - 5 * s, cy - 7 * s, cx + 2 * s, cy - 7 * s, cx + 5 * s, cy - 4 * s, cx + 5 * s,
                                   cy + 7 * s, cx - 5 * s, cy + 7 * s});
            },
            rgb(236, 238, 242));
        c.fill_sdf(
            all,
            [&](float x, float y) {
                // This triangle fills the cut corner with a darker grey, so it reads as the fold.
                return sd_polygon(x, y, {cx + 2 * s, cy - 7 * s, cx + 5 * s, cy - 4 * s, cx + 2 * s, cy - 4 * s});
            },
            rgb(150, 156, 168));
        for (int i = 0; i < 3; ++i) {
            // Produces three text lines at cy - 1.5s, cy + 1.5s and cy + 4.5s.
            float y0 = cy + (-1.5f + 3.0f * i) * s;
            c.fill_sdf(
                all, [&](float x, float y) { return sd_segment(x, y, cx - 3 * s, y0, cx + 3 * s, y0, 0.5f * s); },
                amber);
        }
        break;
    case IconKind::installer: // an arrow into a tray
        c.fill_sdf(
            all,
            [&](float x, float y) {
                // Seven vertices trace a shaft 3.6s wide from cy - 8s down to a head whose tip is
                // at cy + 4.5s.
                return sd_polygon(x, y,
                                  {cx - 1.8f * s, cy - 8 * s, cx + 1.8f * s, cy - 8 * s, cx + 1.8f * s, cy - 1 * s,
                                   cx + 5 * s, cy - 1 * s, cx, cy + 4.5f * s, cx - 5 * s, cy - 1 * s, cx - 1.8f * s,
                                   cy - 1 * s});
            },
            amber);
        c.fill_sdf(
            all,
            [&](float x, float y) {
                // Taking the minimum of three distances joins the segments into one U-shaped tray,
                // drawn as a single shape without overlaps.
                return std::min(
                    sd_segment(x, y, cx - 7 * s, cy + 7 * s, cx + 7 * s, cy + 7 * s, 0.9f * s),
                    std::min(sd_segment(x, y, cx - 7 * s, cy + 3.5f * s, cx - 7 * s, cy + 7 * s, 0.9f * s),
                             sd_segment(x, y, cx + 7 * s, cy + 3.5f * s, cx + 7 * s, cy + 7 * s, 0.9f * s)));
            },
            rgb(236, 238, 242));
        break;
    case IconKind::folder_chooser: // a folder
        // The darker tab is drawn first so that the body covers its lower half.
        c.fill_sdf(
            all, [&](float x, float y) { return sd_round_box(x, y, cx - 3.5f * s, cy - 5 * s, 4 * s, 2 * s, 1 * s); },
            scaled(amber, 0.75f));
        c.fill_sdf(
            all, [&](float x, float y) { return sd_round_box(x, y, cx, cy + 0.5f * s, 8 * s, 5.5f * s, 1 * s); },
            [&](float, float y) { return mix(amber, scaled(amber, 0.7f), (y - (cy - 5 * s)) / (11 * s)); });
        break;
    }
    return c;
}

Canvas draw_installer_background(Fonts& fonts) {
    // Dark enough for the installer's white message text to sit on.
    const int w = 600, h = 336;
    Canvas c(w, h);
    // A coverage of 1 everywhere paints every pixel opaque. The panel texture is darkened to 55%.
    c.fill(
        {0, 0, w, h}, [](float, float) { return 1.0f; },
        [&](float x, float y) { return scaled(panel_blue_at(int(x), int(y), h), 0.55f); });
    // A faint dial scale as a watermark.
    const float cx = w / 2.0f, cy = 138.0f;
    // There are 21 ticks, 15° apart across the peak dial's sweep. Even ticks start at radius 122
    // and odd ones at 128, so every other tick is longer.
    for (int i = 0; i <= 20; ++i) {
        float a = peak_dial.angle_at(i / 20.0f);
        float r0 = i % 2 ? 128.0f : 122.0f;
        float ax = cx + dial_dx(a) * r0, ay = cy + dial_dy(a) * r0;
        float bx = cx + dial_dx(a) * 136.0f, by = cy + dial_dy(a) * 136.0f;
        c.fill_sdf(
            {0, 0, w, h}, [&](float x, float y) { return sd_segment(x, y, ax, ay, bx, by, 1.0f); },
            rgb(120, 150, 200, 0.12f));
    }
    // The wordmark sits below the twelve message lines (baselines 24 to 200).
    c.fill({int(cx - 120), 262, int(cx + 120), 263}, [](float, float) { return 1.0f; }, rgb(200, 210, 230, 0.25f));
    fonts.condensed_bold.draw_centred(c, "DUNMERE", cx, 292.0f, 26, rgb(232, 236, 242), 6);
    fonts.condensed_bold.draw_centred(c, "MID-RANGE EQUALISER", cx, 318.0f, 11, rgb(218, 120, 4), 3);
    return c;
}

Canvas draw_installer_splash(Fonts& fonts) {
    const int w = 600, h = 400;
    Canvas c(w, h);
    const Box all{0, 0, w, h};
    // The splash keeps the panel's full brightness, with a light line along the top edge and a
    // shade along the bottom.
    c.fill(all, [](float, float) { return 1.0f; }, [&](float x, float y) { return panel_blue_at(int(x), int(y), h); });
    c.fill({0, 0, w, 2}, [](float, float) { return 1.0f; }, rgb(255, 255, 255, 0.25f));
    c.fill({0, h - 3, w, h}, [](float, float) { return 1.0f; }, rgb(0, 0, 0, 0.45f));

    // The same wordmark in a dark, translucent colour 2 px lower forms the engraved shadow under
    // the light copy drawn next.
    fonts.condensed_bold.draw_centred(c, "DUNMERE", w / 2.0f, 78.0f + 2.0f, 54, rgb(0, 0, 8, 0.55f), 10);
    fonts.condensed_bold.draw_centred(c, "DUNMERE", w / 2.0f, 78.0f, 54, rgb(236, 240, 246), 10);
    fonts.condensed_bold.draw_centred(c, "MID-RANGE EQUALISER", w / 2.0f, 128.0f, 16, rgb(218, 120, 4), 5);

    // Three knobs of the panel, set to a gentle curve.
    const float angles[3] = {-60.0f, 30.0f, 90.0f};
    for (int i = 0; i < 3; ++i) {
        // The knobs stand at x = 150, 300 and 450, each with eleven ticks between radii 58 and 65.
        float kx = w / 2.0f + (i - 1) * 150.0f, ky = 248.0f;
        for (int t = 0; t <= 10; ++t) {
            float a = peak_dial.angle_at(t / 10.0f);
            float ax = kx + dial_dx(a) * 58.0f, ay = ky + dial_dy(a) * 58.0f;
            float bx = kx + dial_dx(a) * 65.0f, by = ky + dial_dy(a) * 65.0f;
            c.fill_sdf(
                all, [&](float x, float y) { return sd_segment(x, y, ax, ay, bx, by, 1.1f); }, rgb(232, 236, 242));
        }
        // The middle position shows the pointer knob at 30°, and the outer two show peak knobs at
        // -60° and 90°.
        if (i == 1)
            paint_pointer_knob(c, kx, ky, 44.0f, angles[i]);
        else
            paint_peak_knob(c, kx, ky, 50.0f, angles[i]);
    }
    fonts.condensed_bold.draw_centred(c, "VeltraneDSP", w / 2.0f, 360.0f, 14, rgb(196, 206, 222), 2);
    return c;
}
