// EditorCore: the mouse rules of the panel family (the X11 and Win32
// editors). Every control a press hits acts; releases end the gestures; the
// wheel steps knobs; double clicks reset a knob or the size.
#include "editor/editor_core.h"

#include <initializer_list>

#include "editor/editor_core_thread.h"
#include "editor/editor_host.h"
#include "editor/editor_window.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

namespace {

// The host's modifier flag of a press made with the right button.
constexpr uint32_t kRightButtonFlag = 16u;

} // namespace

uint32_t EditorCore::press_modifiers(int button, uint32_t modifiers) const {
    return (prof.right_button >= 0 && button == prof.right_button) ? (modifiers | kRightButtonFlag) : modifiers;
}

void EditorCore::button_press_handler(int x, int y, int button, uint32_t modifiers) {
    on_core_thread();
    int px, py;
    editor_window_to_panel(geo, x, y, &px, &py);
    const int step = button == prof.wheel_up_button ? 1 : (button == prof.wheel_down_button ? -1 : 0);
    if (step != 0) {
        panel_wheel(px, py, step);
        // The wheel touches nothing else, unless the host is offered every press.
        if (!prof.wheel_also_presses) return;
    } else if (button != prof.left_button && (prof.right_button < 0 || button != prof.right_button)) {
        return;
    }
    if (prof.capture == EditorCapture::on_press && button == prof.left_button && win) win->capture_pointer(true);
    const uint32_t flags = press_modifiers(button, modifiers);
    panel_press_knobs(px, py, button, flags);
    panel_press_buttons(x, y, px, py, button, flags);
    if (engine) {
        if (prof.mouse_in_panel_pixels)
            engine->init_mouse(px, py);
        else
            engine->init_mouse(x, y);
    }
}

void EditorCore::panel_wheel(int px, int py, int step) {
    for (int i = 0; i < kDunmereKnobCount; ++i) {
        const int p = prof.knob_order[i];
        CRotaryControlObject* k = knob(p);
        if (!k || !k->test_rotary_control_clicked(px, py)) continue;
        begin(p);
        k->set_rotary_control_has_focus(true);
        k->step_control(step);
        edit(p, k->get_rotary_control_value());
        control_redraw_parameter_display();
        control_redraw_knob(p);
        end(p);
        // Where a release ends what still holds the focus, the step must not
        // leave it behind: its gesture is complete.
        if (prof.release_focused_only) k->set_rotary_control_has_focus(false);
    }
}

void EditorCore::panel_press_knobs(int px, int py, int button, uint32_t flags) {
    for (int i = 0; i < kDunmereKnobCount; ++i) {
        const int p = prof.knob_order[i];
        CRotaryControlObject* k = knob(p);
        if (!k || !k->test_rotary_control_clicked(px, py)) continue;
        // A host that takes the press keeps it; other buttons only ask.
        if (prof.offer_presses && !host.offer_press(p, flags)) continue;
        if (button != prof.left_button) continue;
        begin(p);
        k->set_rotary_control_has_focus(true);
        if (prof.capture == EditorCapture::on_knob && win) win->capture_pointer(true);
        write_parameter_text(p);
        control_redraw_parameter_display();
    }
}

void EditorCore::panel_press_buttons(int x, int y, int px, int py, int button, uint32_t flags) {
    if (bypass_switch && bypass_switch->test_pushbutton_latching_clicked(px, py) &&
        (!prof.offer_presses || host.offer_press(kDunmereParamEffect, flags)) && button == prof.left_button) {
        begin(kDunmereParamEffect);
        bypass_switch->set_pushbutton_latching_has_focus(true);
        bypass_switch->update_pushbutton_latching_value();
        edit(kDunmereParamEffect, bypass_switch->get_pushbutton_latching_value());
        control_redraw_parameter_display();
        control_redraw_button(bypass_switch);
    }
    if (button != prof.left_button) return;
    if (status_button && status_button->test_pushbutton_latching_clicked(px, py)) {
        status_button->set_pushbutton_latching_has_focus(true);
        status_button->update_pushbutton_latching_value();
        control_update_status_button();
        control_redraw_button(status_button);
    }
    press_program_button(px, py);
    if (prof.grip && editor_in_resize_grip(geo, x, y)) grip.active = true;
}

void EditorCore::button_release_handler(int, int, int) {
    on_core_thread();
    release_gesture();
    if (prof.capture != EditorCapture::never && win) win->capture_pointer(false);
}

void EditorCore::motion_notify_handler(int x, int y) {
    on_core_thread();
    if (!engine) return;
    int dx, dy;
    if (prof.mouse_in_panel_pixels) {
        int px, py;
        editor_window_to_panel(geo, x, y, &px, &py);
        dy = engine->get_mouse_delta_y(py);
        dx = engine->get_mouse_delta_x(px);
    } else {
        dy = engine->get_mouse_delta_y(y);
        dx = engine->get_mouse_delta_x(x);
    }
    for (int i = 0; i < kDunmereKnobCount; ++i) {
        const int p = prof.knob_order[i];
        CRotaryControlObject* k = knob(p);
        if (!k || !k->get_rotary_control_focus()) continue;
        k->update_rotary_control_value(dx, dy);
        edit(p, k->get_rotary_control_value());
        control_redraw_parameter_display();
        control_redraw_knob(p);
    }
    float size = 0.0f;
    if (!grip.active || !grip.motion(dx, dy, geo.width, ui_size_value, &size)) return;
    ui_size_value = size;
    host.perform_edit(kDunmereParamUISize, size);
    control_redraw_ui_size();
}

bool EditorCore::panel_double_click_knob(int px, int py) {
    // In parameter order, whatever order the profile tests presses in.
    for (int p : kDunmereKnobParams) {
        CRotaryControlObject* k = knob(p);
        if (!k || !k->test_rotary_control_clicked(px, py)) continue;
        // Knobs go to their lowest setting; the power switch as the build says.
        const bool on = p == kDunmereParamPower && prof.double_click_power_on;
        k->set_rotary_control_value(on ? 99.0f : 0.0f);
        begin(p);
        edit(p, k->get_rotary_control_value());
        end(p);
        control_redraw_parameter_display();
        control_redraw_knob(p);
        return true;
    }
    return false;
}

bool EditorCore::on_a_button(int px, int py) const {
    for (const CPushButtonLatchingObject* b : {bypass_switch, left_button, right_button, status_button})
        if (b && b->test_pushbutton_latching_clicked(px, py)) return true;
    return false;
}

void EditorCore::double_click_handler(int x, int y, int button, uint32_t modifiers) {
    on_core_thread();
    int px, py;
    editor_window_to_panel(geo, x, y, &px, &py);
    if (panel_double_click_knob(px, py)) return;
    if (!prof.double_click_resets_size || on_a_button(px, py)) {
        button_press_handler(x, y, button, modifiers);
        return;
    }
    // An empty part of the panel: back to the smallest size.
    ui_size_value = 0.0f;
    host.perform_edit(kDunmereParamUISize, 0.0f);
    control_redraw_ui_size();
}
