// The front panel image: brushed dark-blue rack metal with rack screws,
// band headings, the dial scales of every knob and the switch legends. The
// scales come from the same dial table as the knob pointers; where each
// control sits comes from the editor's layout, and the frequency dials'
// legends from the parameters' position labels.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "artwork.h"
#include "editor/editor_layout.h"

namespace {

// The centre of a control's image on the panel, from its place in the layout
// and its strip's frame.
Point centre_of(EditorControl control) {
    const EditorControlLayout& l = kEditorLayout[control];
    const EditorImageSpec& image = kEditorImages[l.image];
    return control_centre(l.pos_x, l.pos_y, l.size_x(), l.size_y(), l.pad_left, l.pad_top, image.width,
                          image.frame_height);
}

// A frequency dial's legends: its switch's position labels ("200 CPS",
// "1.5 KCS") as plain numbers in the dial's unit, kilocycles when any
// position is in them, else cycles; ".2" for 200 cycles on a kilocycle dial.
struct DialLegends {
    std::vector<std::string> labels;
    const char* unit;
};

DialLegends dial_legends(DunmereParam param) {
    const DunmereLabels& positions = kDunmereParams[param].labels;
    DialLegends legends{{}, "CPS"};
    for (int i = 0; i < positions.count; ++i)
        if (std::strstr(positions.text[i], "KCS")) legends.unit = "KCS";
    const double dial_unit = std::strcmp(legends.unit, "KCS") == 0 ? 1000.0 : 1.0;
    for (int i = 0; i < positions.count; ++i) {
        char* unit = nullptr;
        const double number = std::strtod(positions.text[i], &unit);
        const double cycles = number * (std::strstr(unit, "KCS") ? 1000.0 : 1.0);
        char text[32];
        std::snprintf(text, sizeof text, "%g", cycles / dial_unit);
        legends.labels.push_back(text[0] == '0' && text[1] == '.' ? text + 1 : text);
    }
    return legends;
}

const Colour ink = rgb(232, 236, 242);
const Colour ink_soft = rgb(196, 206, 222);
const Colour engrave = rgb(0, 0, 8, 0.55f);

float streak(int x, int y, uint32_t seed) {
    int cell = x >> 5;
    float f = (x & 31) / 32.0f;
    return hash_noise(cell, y, seed) * (1.0f - f) + hash_noise(cell + 1, y, seed) * f;
}

struct Legends {
    Fonts& fonts;
    Canvas& c;

    // Engraved text: a dark shadow one pixel below, then the ink.
    void text(const std::string& s, float cx, float cy, int size, Colour colour, bool bold, int tracking = 0) {
        Typeface& face = bold ? fonts.condensed_bold : fonts.regular;
        face.draw_centred(c, s, cx, cy + 1.0f, size, engrave, tracking);
        face.draw_centred(c, s, cx, cy, size, colour, tracking);
    }
};

void line(Canvas& c, float ax, float ay, float bx, float by, float half_width, Colour colour) {
    Box box{int(std::min(ax, bx) - 3), int(std::min(ay, by) - 3), int(std::max(ax, bx) + 4), int(std::max(ay, by) + 4)};
    c.fill_sdf(box, [&](float x, float y) { return sd_segment(x, y, ax, ay, bx, by, half_width); }, colour);
}

void engraved_line(Canvas& c, float ax, float ay, float bx, float by, float half_width, Colour colour) {
    line(c, ax, ay + 1.0f, bx, by + 1.0f, half_width, engrave);
    line(c, ax, ay, bx, by, half_width, colour);
}

// An arc and ticks round a knob, one tick per label, with optional minor
// ticks between them.
void dial_scale(Canvas& c, Legends& lg, Point centre, const Dial& dial, const std::vector<std::string>& labels,
                float arc_r, float tick_len, float label_gap, int minor_per_step, int label_size) {
    // Arc from the first to the last mark.
    Box box{int(centre.x - arc_r - 3), int(centre.y - arc_r - 3), int(centre.x + arc_r + 4), int(centre.y + arc_r + 4)};
    auto arc = [&](float x, float y) {
        float dx = x - centre.x, dy = y - centre.y;
        float deg = std::atan2(dx, -dy) * 180.0f / pi;
        float lo = dial.first_deg, hi = dial.last_deg;
        float ring = std::fabs(std::hypot(dx, dy) - arc_r) - 0.45f;
        if (deg >= lo && deg <= hi) return ring;
        // Round the two ends.
        float e1 = std::hypot(x - (centre.x + dial_dx(lo) * arc_r), y - (centre.y + dial_dy(lo) * arc_r));
        float e2 = std::hypot(x - (centre.x + dial_dx(hi) * arc_r), y - (centre.y + dial_dy(hi) * arc_r));
        return std::min(e1, e2) - 0.45f;
    };
    c.fill_sdf({box.x0, box.y0 + 1, box.x1, box.y1 + 1}, [&](float x, float y) { return arc(x, y - 1.0f); }, engrave);
    c.fill_sdf(box, arc, Colour{ink_soft.r, ink_soft.g, ink_soft.b, 0.75f});

    const int steps = static_cast<int>(labels.size()) - 1;
    for (int i = 0; i <= steps; ++i) {
        float a = dial.angle_at(static_cast<float>(i) / steps);
        float dx = dial_dx(a), dy = dial_dy(a);
        engraved_line(c, centre.x + dx * arc_r, centre.y + dy * arc_r, centre.x + dx * (arc_r + tick_len),
                      centre.y + dy * (arc_r + tick_len), 0.7f, ink);
        if (!labels[i].empty()) {
            // Keep the label's box a fixed gap beyond the tick, whatever its width.
            float hw = lg.fonts.condensed_bold.width(labels[i], label_size) / 2.0f;
            float hh = lg.fonts.condensed_bold.cap_height(label_size) / 2.0f;
            float r = arc_r + tick_len + label_gap + std::fabs(dx) * hw + std::fabs(dy) * hh;
            lg.text(labels[i], centre.x + dx * r, centre.y + dy * r, label_size, ink, true);
        }
        if (i == steps) break;
        for (int m = 1; m <= minor_per_step; ++m) {
            float b = dial.angle_at((i + static_cast<float>(m) / (minor_per_step + 1)) / steps);
            float mx = dial_dx(b), my = dial_dy(b);
            line(c, centre.x + mx * arc_r, centre.y + my * arc_r, centre.x + mx * (arc_r + tick_len * 0.55f),
                 centre.y + my * (arc_r + tick_len * 0.55f), 0.45f, ink_soft);
        }
    }
}

void screw(Canvas& c, float cx, float cy) {
    Box box{int(cx - 9), int(cy - 9), int(cx + 10), int(cy + 10)};
    c.shadow(
        box, [&](float x, float y) { return sd_circle(x, y, cx + 0.6f, cy + 1.2f, 5.0f); }, 2.0f, 0.6f, rgb(0, 0, 0));
    c.fill_sdf(
        box, [&](float x, float y) { return sd_circle(x, y, cx, cy, 5.0f); },
        [&](float x, float y) {
            float dx = (x - (cx - 1.5f)) / 5.0f, dy = (y - (cy - 2.0f)) / 5.0f;
            float specular = std::exp(-(dx * dx + dy * dy) * 2.2f);
            return mix(rgb(92, 96, 106), rgb(226, 228, 234), specular);
        });
    // Cross slot, turned a little so the screws do not look pasted.
    const float a = 0.35f;
    const float ux = std::cos(a) * 3.6f, uy = std::sin(a) * 3.6f;
    c.fill_sdf(
        box,
        [&](float x, float y) {
            return std::min(sd_segment(x, y, cx - ux, cy - uy, cx + ux, cy + uy, 0.75f),
                            sd_segment(x, y, cx + uy, cy - ux, cx - uy, cy + ux, 0.75f));
        },
        rgb(24, 26, 32));
}

void heading(Canvas& c, Legends& lg, const std::string& title, float left, float right, float y) {
    const int size = 10, tracking = 2;
    float cx = (left + right) / 2.0f;
    float half = lg.fonts.condensed_bold.width(title, size, tracking) / 2.0f + 6.0f;
    lg.text(title, cx, y, size, ink, true, tracking);
    if (cx - half > left) {
        engraved_line(c, left, y, cx - half, y, 0.5f, ink_soft);
        engraved_line(c, right, y, cx + half, y, 0.5f, ink_soft);
        engraved_line(c, left, y, left, y + 4.0f, 0.5f, ink_soft);
        engraved_line(c, right, y, right, y + 4.0f, 0.5f, ink_soft);
    }
}

} // namespace

Colour panel_blue_at(int x, int y, int height) {
    float t = static_cast<float>(y) / height;
    Colour base = mix(rgb(36, 56, 94), rgb(20, 32, 58), t);
    float k = 1.0f + 0.07f * (streak(x, y, 7u) - 0.5f) + 0.03f * (hash_noise(x, y, 11u) - 0.5f);
    return scaled(base, k);
}

Canvas draw_front_panel(Fonts& fonts) {
    const int w = kEditorImages[kImageFrontPanel].width, h = kEditorImages[kImageFrontPanel].frame_height;
    Canvas c(w, h);
    const Box all{0, 0, w, h};
    c.fill(all, [](float, float) { return 1.0f; }, [&](float x, float y) { return panel_blue_at(int(x), int(y), h); });
    // Edge bevels: light catches the top and left edges.
    c.fill({0, 0, w, 1}, [](float, float) { return 1.0f; }, rgb(255, 255, 255, 0.30f));
    c.fill({0, 1, w, 2}, [](float, float) { return 1.0f; }, rgb(255, 255, 255, 0.10f));
    c.fill({0, h - 2, w, h}, [](float, float) { return 1.0f; }, rgb(0, 0, 0, 0.45f));
    c.fill({0, 0, 1, h}, [](float, float) { return 1.0f; }, rgb(255, 255, 255, 0.15f));
    c.fill({w - 1, 0, w, h}, [](float, float) { return 1.0f; }, rgb(0, 0, 0, 0.35f));

    Legends lg{fonts, c};
    for (float sx : {13.0f, 815.0f})
        for (float sy : {14.0f, 129.0f}) screw(c, sx, sy);

    // Knob centres, from each control's place and its image frame.
    const Point lf_freq = centre_of(kDunmereParams[kDunmereParamLFFreq].control);
    const Point lf_peak = centre_of(kDunmereParams[kDunmereParamLFPeak].control);
    const Point mid_freq = centre_of(kDunmereParams[kDunmereParamMidFreq].control);
    const Point mid_dip = centre_of(kDunmereParams[kDunmereParamMidDip].control);
    const Point hf_freq = centre_of(kDunmereParams[kDunmereParamHFFreq].control);
    const Point hf_peak = centre_of(kDunmereParams[kDunmereParamHFPeak].control);
    const Point bypass = centre_of(kDunmereParams[kDunmereParamEffect].control);
    const Point lamp = centre_of(kControlLamp);
    const Point power = centre_of(kDunmereParams[kDunmereParamPower].control);
    const DialLegends lf = dial_legends(kDunmereParamLFFreq);
    const DialLegends mid = dial_legends(kDunmereParamMidFreq);
    const DialLegends hf = dial_legends(kDunmereParamHFFreq);

    const float head_y = 12.0f;
    heading(c, lg, "LOW", lf_freq.x - 30, lf_peak.x + 30, head_y);
    heading(c, lg, "MID", mid_freq.x - 30, mid_dip.x + 30, head_y);
    heading(c, lg, "HIGH", hf_freq.x - 30, hf_peak.x + 30, head_y);

    const std::vector<std::string> amount = {"0", "", "2", "", "4", "", "6", "", "8", "", "10"};
    for (Point p : {lf_peak, mid_dip, hf_peak}) dial_scale(c, lg, p, peak_dial, amount, 33.0f, 4.5f, 2.0f, 1, 9);
    dial_scale(c, lg, lf_freq, five_position_dial, lf.labels, 33.0f, 4.5f, 2.5f, 0, 9);
    dial_scale(c, lg, mid_freq, eleven_position_dial, mid.labels, 33.0f, 4.5f, 2.0f, 0, 9);
    dial_scale(c, lg, hf_freq, five_position_dial, hf.labels, 33.0f, 4.5f, 2.5f, 0, 9);

    // Units in the gap under each dial.
    const float unit_dy = 50.0f;
    lg.text(lf.unit, lf_freq.x, lf_freq.y + unit_dy, 9, ink_soft, true, 1);
    lg.text("PEAK", lf_peak.x, lf_peak.y + unit_dy, 9, ink_soft, true, 1);
    lg.text(mid.unit, mid_freq.x, mid_freq.y + unit_dy, 9, ink_soft, true, 1);
    lg.text("DIP", mid_dip.x, mid_dip.y + unit_dy, 9, ink_soft, true, 1);
    lg.text(hf.unit, hf_freq.x, hf_freq.y + unit_dy, 9, ink_soft, true, 1);
    lg.text("PEAK", hf_peak.x, hf_peak.y + unit_dy, 9, ink_soft, true, 1);

    // Effect in/out toggle.
    lg.text("EQ", bypass.x, head_y, 10, ink, true, 2);
    lg.text("ON", bypass.x, bypass.y - 20.0f, 9, ink, true, 1);
    lg.text("OFF", bypass.x, bypass.y + 21.0f, 9, ink, true, 1);

    // Power lamp and switch.
    lg.text("POWER", lamp.x, head_y, 10, ink, true, 2);
    dial_scale(c, lg, power, power_dial, {"OFF", "ON"}, 20.0f, 4.0f, 2.5f, 0, 9);

    // Maker's plate on the left ear.
    lg.text("DUNMERE", 52.0f, 60.0f, 11, ink, true, 1);
    lg.text("MID-RANGE", 52.0f, 76.0f, 8, ink_soft, true, 1);
    lg.text("EQUALISER", 52.0f, 87.0f, 8, ink_soft, true, 1);
    return c;
}
