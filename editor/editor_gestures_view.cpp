// EditorCore: the mouse rules of the view family (the Cocoa views). A press
// acts on the first button it hits, else on the knobs under it; drags move
// the held knobs by the pointer's vertical travel; a release with two clicks
// resets what it holds; the grip resizes continuously.
#include "editor/editor_core.h"

#include <cmath>
#include <initializer_list>

#include "editor/editor_core_thread.h"
#include "editor/editor_host.h"
#include "editor/editor_window.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

// Power on shows as 99 and off as 0 on both the lamp and the power button; either may be absent.
void EditorCore::follow_power_switch() {
    const float value = power_on() ? 99.0f : 0.0f;
    if (lamp) lamp->set_lamp_value(value);
    if (power_button) power_button->set_pushbutton_latching_value(value);
}

void EditorCore::mouse_down(int x, int y, uint32_t modifiers) {
    on_core_thread();
    // The engine gets window pixels, the same units mouse_dragged later passes to
    // get_mouse_delta_y.
    if (engine) engine->init_mouse(static_cast<float>(x), static_cast<float>(y));
    int px, py;
    editor_window_to_panel(geo, x, y, &px, &py);
    // A button hit ends the press, so a knob lying under that button never takes focus.
    if (view_press_buttons(x, y, px, py, modifiers)) return;
    view_press_knobs(px, py, modifiers);
}

// The buttons, the banner and the grip, in this order; the first hit ends the press.
bool EditorCore::view_press_buttons(int x, int y, int px, int py, uint32_t modifiers) {
    if (bypass_switch && bypass_switch->test_pushbutton_latching_clicked(px, py)) {
        // A refusal still counts as a hit, so the knobs below are not tried.
        if (prof.offer_presses && !host.offer_press(kDunmereParamEffect, modifiers)) return true;
        bypass_switch->set_pushbutton_latching_has_focus(true);
        bypass_switch->update_pushbutton_latching_value();
        begin(kDunmereParamEffect);
        edit(kDunmereParamEffect, bypass_switch->get_pushbutton_latching_value());
        // Without this, the effect edit stays open after the press.
        if (prof.bypass_ends_at_once) end(kDunmereParamEffect);
        control_redraw_button(bypass_switch);
        control_redraw_parameter_display();
        return true;
    }
    if (status_button && status_button->test_pushbutton_latching_clicked(px, py)) {
        status_button->set_pushbutton_latching_has_focus(true);
        // Depending on the profile, the status button either toggles or is forced on at 99.
        if (prof.status_toggles)
            status_button->update_pushbutton_latching_value();
        else
            status_button->set_pushbutton_latching_value(99.0f);
        control_update_status_button();
        control_redraw_button(status_button);
        return true;
    }
    if (power_button && power_button->test_pushbutton_latching_clicked(px, py)) {
        power_button->set_pushbutton_latching_has_focus(true);
        power_button->update_pushbutton_latching_value();
        // The power switch takes the button's value.
        power_switch->set_rotary_control_value(power_button->get_pushbutton_latching_value());
        begin(kDunmereParamPower);
        edit(kDunmereParamPower, power_button->get_pushbutton_latching_value());
        control_redraw_power();
        control_redraw_parameter_display(true);
        return true;
    }
    if (press_program_button(px, py)) return true;
    if (banner && banner->test_banner_clicked(px, py)) {
        banner->set_banner_has_focus(true);
        return true;
    }
    // For integers, x > W - 20 is the same as x >= W - 19, so this is the same 19 x 19 corner that
    // editor_in_resize_grip tests.
    if (prof.grip && x > geo.width - 20 && y > geo.height - 20) {
        grip.active = true;
        return true;
    }
    return false;
}

void EditorCore::view_press_knobs(int px, int py, uint32_t modifiers) {
    // There is no break, so every band knob under the point takes focus, and the host may refuse
    // each one separately.
    for (int p = 0; p < kDunmereBandParamCount; ++p) {
        CRotaryControlObject* k = knobs[p];
        if (!k || !k->test_rotary_control_clicked(px, py)) continue;
        if (prof.offer_presses && !host.offer_press(p, modifiers)) continue;
        begin(p);
        k->set_rotary_control_has_focus(true);
        // Inertia is reset on every band knob, unless the profile limits it to amount-kind knobs.
        if (!prof.reset_inertia_gain_knobs_only || kDunmereParams[p].kind == kDunmereKindAmount) k->reset_inertia();
        write_parameter_text(p);
        control_redraw_parameter_display();
    }
    // The power switch is tested after the band knobs; a refusal here ends the press.
    if (power_switch && power_switch->test_rotary_control_clicked(px, py)) {
        if (prof.offer_presses && !host.offer_press(kDunmereParamPower, modifiers)) return;
        begin(kDunmereParamPower);
        power_switch->set_rotary_control_has_focus(true);
        follow_power_switch();
        write_parameter_text(kDunmereParamPower);
        control_redraw_parameter_display(true);
    }
}

void EditorCore::mouse_dragged(int x, int y, float delta_x, float delta_y) {
    on_core_thread();
    (void)x;
    float dy = engine ? static_cast<float>(engine->get_mouse_delta_y(static_cast<float>(y))) : 0.0f;
    // When there is no engine, or it reports no movement, the platform's delta_y is used with its
    // sign flipped.
    if (dy == 0.0f) dy = -delta_y;
    for (int p = 0; p < kDunmereBandParamCount; ++p) {
        CRotaryControlObject* k = knobs[p];
        if (!k || !k->get_rotary_control_focus()) continue;
        // Only vertical travel moves the knobs; the horizontal position is ignored.
        k->update_rotary_control_value(dy);
        edit(p, k->get_rotary_control_value());
        control_redraw_parameter_display();
    }
    if (power_switch && power_switch->get_rotary_control_focus()) {
        power_switch->update_rotary_control_value(dy);
        edit(kDunmereParamPower, power_switch->get_rotary_control_value());
        control_redraw_parameter_display(true);
    }
    // The grip uses the platform deltas, not the engine's.
    if (grip.active) view_grip_drag(delta_x, delta_y);
}

// Every drag event of d points changes the UI size by d x 1.25 / view width;
// up or left (a negative delta) shrinks.
void EditorCore::view_grip_drag(float delta_x, float delta_y) {
    // A delta of (3, 4) gives 5, and (3, -4) gives -5, since a negative component on either axis
    // flips the sign.
    float d = std::sqrt(delta_x * delta_x + delta_y * delta_y);
    if (delta_y < 0.0f || delta_x < 0.0f) d = -d;
    // Moves under one point are dropped, and nothing carries over to the next event.
    if (std::fabs(d) < 1.0f) return;
    const float w = static_cast<float>(geo.width > 0 ? geo.width : 1);
    // With d = 5 and width 500, the size rises by 0.0125; the result is held in 0..1, and NaN
    // becomes 0.
    float size = ui_size_value + 1.0f + d * 1.25f / w - 1.0f;
    if (!(size >= 0.0f)) size = 0.0f;
    if (size > 1.0f) size = 1.0f;
    ui_size_value = size;
    host.perform_edit(kDunmereParamUISize, ui_size_value);
    control_redraw_ui_size();
}

// Only the knobs and the power switch that hold focus are reset to 0; buttons are left as they
// are.
void EditorCore::view_double_click() {
    for (int p = 0; p < kDunmereBandParamCount; ++p) {
        CRotaryControlObject* k = knobs[p];
        if (!k || !k->get_rotary_control_focus()) continue;
        k->set_rotary_control_value(0.0f);
        begin(p);
        edit(p, 0.0f);
        end(p);
        control_redraw_knob(p);
        control_redraw_parameter_display();
    }
    if (power_switch && power_switch->get_rotary_control_focus()) {
        power_switch->set_rotary_control_value(0.0f); // power off
        begin(kDunmereParamPower);
        edit(kDunmereParamPower, 0.0f);
        end(kDunmereParamPower);
        control_redraw_power();
        control_redraw_parameter_display(true);
    }
}

void EditorCore::mouse_up(int click_count) {
    on_core_thread();
    bool reset_size = false;
    // Only an exact double click resets; a third click does nothing here.
    if (click_count == 2) {
        bool held = false;
        // Focus is read before view_double_click and release_gesture run, so it reflects what this
        // press took.
        for (int p : kDunmereKnobParams) held = held || has_focus(p);
        for (const CPushButtonLatchingObject* b :
             {bypass_switch, status_button, power_button, left_button, right_button})
            held = held || (b && b->get_pushbutton_latching_focus());
        reset_size = prof.double_click_resets_size && !held;
        view_double_click();
    }
    release_gesture();
    // The size reset comes after the release, and only when the double click held nothing.
    if (reset_size) {
        ui_size_value = 0.0f;
        host.perform_edit(kDunmereParamUISize, 0.0f);
        control_redraw_ui_size();
    }
}

void EditorCore::scroll_wheel(int x, int y, float delta_y) {
    on_core_thread();
    // Only the sign of the scroll is used, so any nonzero delta moves one step.
    if (delta_y == 0.0f) return;
    int px, py;
    editor_window_to_panel(geo, x, y, &px, &py);
    const int step = delta_y > 0.0f ? 1 : -1;
    // Every knob parameter is stepped, the power switch included, and focus is set only for the
    // step and then cleared, so no drag carries on.
    for (int p : kDunmereKnobParams) {
        CRotaryControlObject* k = knob(p);
        if (!k || !k->test_rotary_control_clicked(px, py)) continue;
        k->set_rotary_control_has_focus(true);
        k->step_control(step);
        begin(p);
        edit(p, k->get_rotary_control_value());
        end(p);
        control_redraw_knob(p);
        // The argument is true only for the power switch, as in its other redraws.
        control_redraw_parameter_display(p == kDunmereParamPower);
        k->set_rotary_control_has_focus(false);
    }
}

void EditorCore::secondary_mouse_down(int x, int y, uint32_t modifiers) {
    on_core_thread();
    // A secondary press changes nothing in the editor; it only offers the press to the host, the
    // bypass switch first and otherwise every knob under the point.
    if (!prof.offer_presses) return;
    int px, py;
    editor_window_to_panel(geo, x, y, &px, &py);
    if (bypass_switch && bypass_switch->test_pushbutton_latching_clicked(px, py)) {
        host.offer_press(kDunmereParamEffect, modifiers);
        return;
    }
    for (int p : kDunmereKnobParams)
        if (CRotaryControlObject* k = knob(p); k && k->test_rotary_control_clicked(px, py))
            host.offer_press(p, modifiers);
}
