// dunmere_panel_preview: draws the 828 x 161 editor panel at its start state
// with the real controls and images, and writes it as a PNG for review.
//
// usage: dunmere_panel_preview <output.png>
#include <cstdio>
#include <memory>
#include <vector>

#include "editor/editor_banner.h"
#include "resources/dunmere_images.h"
#include "tools/artgen/encode.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_front_panel.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

namespace {

const int panel_offset_y = 18; // the panel image sits below the 18-pixel top strip

struct Images {
    std::vector<kvx_pixbuf*> owned;
    kvx_pixbuf* load(const uint8_t* inline_image) {
        kvx_pixbuf* p = KVX_engine::kvx_pixbuf_new_from_inline(inline_image, 0);
        if (p) owned.push_back(p);
        return p;
    }
    ~Images() {
        for (kvx_pixbuf* p : owned) KVX_engine::kvx_pixbuf_destroy(p);
    }
};

struct KnobSpec {
    int x, y, w, h, frames, focus;
    bool inertia;
    kvx_pixbuf* strip;
};

std::unique_ptr<CRotaryControlObject> knob(KVX_engine* e, const KnobSpec& s, kvx_pixbuf* panel, float value) {
    auto k = std::make_unique<CRotaryControlObject>(e);
    k->set_rotary_control_pos_x(s.x);
    k->set_rotary_control_pos_y(s.y);
    k->set_rotary_control_size_x(s.w);
    k->set_rotary_control_size_y(s.h);
    k->set_rotary_control_nframes(s.frames);
    k->set_rotary_control_focus_x(s.focus);
    k->set_rotary_control_focus_y(s.focus);
    k->enable_inertia(s.inertia);
    k->set_offset_y(panel_offset_y);
    k->set_rotary_control_pixbuf(s.strip);
    k->set_front_panel_pixbuf(panel);
    k->set_rotary_control_value(value);
    return k;
}

std::unique_ptr<CPushButtonLatchingObject> key(KVX_engine* e, int x, kvx_pixbuf* strip, kvx_pixbuf* panel) {
    auto b = std::make_unique<CPushButtonLatchingObject>(e);
    b->set_pushbutton_latching_pos_x(x);
    b->set_pushbutton_latching_pos_y(9);
    b->set_pushbutton_latching_size_x(32);
    b->set_pushbutton_latching_size_y(16);
    b->set_pushbutton_latching_focus_x(32);
    b->set_pushbutton_latching_focus_y(16);
    b->set_pushbutton_latching_nframes(2);
    b->set_pushbutton_latching_pixbuf(strip);
    b->set_front_panel_pixbuf(panel);
    b->set_pushbutton_latching_value(0.0f);
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    auto engine = std::make_unique<KVX_engine>();
    KVX_engine* e = engine.get();
    KVX_font_engine font(e);

    Images img;
    kvx_pixbuf* panel = img.load(dunmere_front_panel_image);
    kvx_pixbuf* peak = img.load(dunmere_peak_knob_image);
    kvx_pixbuf* five = img.load(dunmere_knob_5_position_image);
    kvx_pixbuf* eleven = img.load(dunmere_knob_11_position_image);
    kvx_pixbuf* bypass_strip = img.load(dunmere_bypass_switch_image);
    kvx_pixbuf* lamp_strip = img.load(dunmere_lamp_image);
    kvx_pixbuf* power_strip = img.load(dunmere_power_switch_image);
    kvx_pixbuf* status_strip = img.load(dunmere_status_button_image);
    kvx_pixbuf* left_strip = img.load(dunmere_left_button_image);
    kvx_pixbuf* right_strip = img.load(dunmere_right_button_image);
    if (img.owned.size() != 10) {
        std::fprintf(stderr, "dunmere_panel_preview: a built-in image is unreadable\n");
        return 1;
    }

    // Start state: band parameters 0, effect in, power on.
    const float band = 0.0f, effect = 99.0f, power = 99.0f;

    CFrontPanelObject front(e);
    front.set_front_panel_pixbuf(panel);
    front.set_front_panel_width(828);
    front.set_front_panel_height(143);
    front.set_front_panel_offset_y(panel_offset_y);

    CPushButtonLatchingObject bypass(e);
    bypass.set_pushbutton_latching_pos_x(103);
    bypass.set_pushbutton_latching_pos_y(79);
    bypass.set_pushbutton_latching_size_x(25);
    bypass.set_pushbutton_latching_size_y(26);
    bypass.set_pushbutton_latching_focus_x(25);
    bypass.set_pushbutton_latching_focus_y(26);
    bypass.set_pushbutton_latching_pad_left(5);
    bypass.set_pushbutton_latching_pad_right(3);
    bypass.set_pushbutton_latching_pad_top(5);
    bypass.set_pushbutton_latching_pad_bottom(2);
    bypass.set_pushbutton_latching_nframes(2);
    bypass.set_offset_y(panel_offset_y);
    bypass.set_pushbutton_latching_pixbuf(bypass_strip);
    bypass.set_front_panel_pixbuf(panel);
    bypass.set_pushbutton_latching_value(effect);

    auto lf_peak = knob(e, {270, 72, 86, 86, 49, 64, true, peak}, panel, band);
    auto lf_freq = knob(e, {172, 72, 86, 85, 5, 64, false, five}, panel, band);
    auto mid_dip = knob(e, {466, 72, 86, 86, 49, 64, true, peak}, panel, band);
    auto mid_freq = knob(e, {368, 72, 86, 85, 11, 64, true, eleven}, panel, band);
    auto hf_peak = knob(e, {662, 72, 86, 86, 49, 64, true, peak}, panel, band);
    auto hf_freq = knob(e, {564, 72, 86, 85, 5, 64, false, five}, panel, band);
    auto power_switch = knob(e, {728, 105, 48, 48, 2, 40, false, power_strip}, panel, power);

    CLampObject lamp(e);
    lamp.set_lamp_pos_x(728);
    lamp.set_lamp_pos_y(45);
    lamp.set_lamp_size_x(36);
    lamp.set_lamp_size_y(36);
    lamp.set_lamp_focus_x(36);
    lamp.set_lamp_focus_y(36);
    lamp.set_lamp_nframes(2);
    lamp.set_offset_y(panel_offset_y);
    lamp.set_lamp_pixbuf(lamp_strip);
    lamp.set_front_panel_pixbuf(panel);
    lamp.set_lamp_value(power);

    auto status = key(e, 52, status_strip, panel);
    auto left = key(e, 776, left_strip, panel);
    auto right = key(e, 810, right_strip, panel);

    CBannerObject banner(e, &font);
    banner.set_front_panel_pixbuf(panel);
    banner.set_value(0);
    banner.set_x_pos(74);
    banner.set_y_pos(1);
    banner.set_x_size(680);
    banner.set_y_size(18);
    banner.set_max_chars(64);
    banner.set_bold(false);
    banner.set_colour(218, 120, 4);
    banner.init_banner(0);
    char title[128];
    editor_title_text(kEditorBannerTexts, title, sizeof title);
    banner.set_text(title);

    kvx_pixbuf* target = KVX_engine::kvx_pixbuf_new_with_allocation(828, 161, 0);
    front.draw_front_panel(target);
    bypass.draw_pushbutton_latching(target);
    lf_peak->draw_rotary_control(target);
    lf_freq->draw_rotary_control(target);
    mid_dip->draw_rotary_control(target);
    mid_freq->draw_rotary_control(target);
    hf_peak->draw_rotary_control(target);
    hf_freq->draw_rotary_control(target);
    lamp.draw_lamp(target);
    power_switch->draw_rotary_control(target);
    status->draw_pushbutton_latching(target);
    left->draw_pushbutton_latching(target);
    right->draw_pushbutton_latching(target);
    banner.draw_banner(target);

    std::vector<uint8_t> rgba(target->data, target->data + static_cast<size_t>(target->rowstride) * target->height);
    const bool ok = write_png(argv[1], target->width, target->height, rgba);
    KVX_engine::kvx_pixbuf_destroy_with_allocation(target);
    if (!ok) {
        std::fprintf(stderr, "dunmere_panel_preview: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
