// CEditorGUI: mouse gestures, the three top-strip buttons, the resize grip
// and the editor size for the host. Everything here runs on the GUI thread
// except getRect. The plug-in is always called with state_mutex released.
#include "editor/CEditorGUI.h"

#include "editor/dunmere_gui_engine.h"
#include "sdk/vst2/AudioEffectX.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

namespace {
constexpr int kNumPrograms = 8;
}

// ---- Host calls ----
// The effect is always the plug-in, an AudioEffectX; these do nothing for
// any other effect.
namespace {
AudioEffectX* host_of(AudioEffect* effect) {
    return dynamic_cast<AudioEffectX*>(effect);
}
} // namespace

// Window coordinates are mapped to panel coordinates under state_mutex, because the geometry
// changes with the UI size. A wheel button becomes one step and is handled alone. For a left
// press, each control under the point is tested in turn. Knobs only take focus and show their
// text, so motion_notify_handler can turn them. The bypass switch latches and is sent at once, and
// the status and program buttons act on the banner. button_release_handler closes the gesture's
// edits.
void CEditorGUI::button_press_handler(int x, int y, int button) {
    AudioEffectX* host = host_of(effect);
    int px, py;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        editor_window_to_panel(geometry, x, y, &px, &py);
    }
    if (const int step = editor_wheel_step(button)) {
        wheel_step(px, py, step);
        return;
    }
    if (button != 1) return;

    for (EditorControl control : kEditorKnobOrder) {
        const int parameter = kEditorLayout[control].parameter;
        // knob_hit takes and releases state_mutex itself, so beginEdit runs with the lock free;
        // every host and plug-in call in this file is made that way.
        if (!knob_hit(control, px, py)) continue;
        if (host) host->beginEdit(parameter);
        std::lock_guard<std::mutex> lock(state_mutex);
        knob_for(control)->set_rotary_control_has_focus(true);
        if (control == kControlPowerSwitch)
            parameter_show_power();
        else
            write_knob_text(parameter);
        // Restarts the banner countdown, so the knob's text stays up for the full start period.
        control_redraw_parameter_display();
    }

    bool hit;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        hit = bypass_switch && bypass_switch->test_pushbutton_latching_clicked(px, py);
    }
    if (hit) {
        if (host) host->beginEdit(kEditorParamEffect);
        float value;
        {
            std::lock_guard<std::mutex> lock(state_mutex);
            bypass_switch->set_pushbutton_latching_has_focus(true);
            bypass_switch->update_pushbutton_latching_value();
            // Control values run 0 to 99, and dividing by 99 gives the 0 to 1 parameter, so a
            // latched 99 sends 1.0.
            value = bypass_switch->get_pushbutton_latching_value() / 99.0f;
        }
        // Sent with state_mutex released, because the plug-in may answer with setParameter, which
        // takes state_mutex under the plug-in's parameter lock; holding it here would invert that
        // order.
        if (effect) effect->setParameterAutomated(kEditorParamEffect, value);
        std::lock_guard<std::mutex> lock(state_mutex);
        control_redraw_parameter_display();
        control_redraw_bypass_switch();
    }

    {
        std::lock_guard<std::mutex> lock(state_mutex);
        if (status_button && status_button->test_pushbutton_latching_clicked(px, py)) {
            status_button->set_pushbutton_latching_has_focus(true);
            status_button->update_pushbutton_latching_value();
            // Runs under the lock because it rewrites banner_text and the countdown.
            control_update_status_button();
            control_redraw_button(status_button);
        }
    }

    // Left steps the program by -1 and right by +1. A hit button is forced to 99, so it draws
    // pressed until the release sets it back to 0.
    CPushButtonLatchingObject* const program_buttons[] = {left_button, right_button};
    for (CPushButtonLatchingObject* program_button : program_buttons) {
        {
            std::lock_guard<std::mutex> lock(state_mutex);
            hit = program_button && program_button->test_pushbutton_latching_clicked(px, py);
            if (hit) {
                program_button->set_pushbutton_latching_has_focus(true);
                program_button->set_pushbutton_latching_value(99.0f);
            }
        }
        if (!hit) continue;
        // Called without state_mutex: it takes the lock itself and calls the host and
        // getProgramName with it released.
        control_update_program_button(program_button, program_button == left_button ? -1 : 1);
        std::lock_guard<std::mutex> lock(state_mutex);
        control_redraw_button(program_button);
    }

    {
        std::lock_guard<std::mutex> lock(state_mutex);
        // The grip is tested in window coordinates, unlike the controls, which use panel
        // coordinates.
        if (editor_in_resize_grip(geometry, x, y)) grip.active = true;
    }
    // Records the press point, so motion_notify_handler gets its deltas from it; this runs on
    // every button-1 press, even one that hits no control.
    if (G_GUI_engine) G_GUI_engine->init_mouse(x, y);
}

// Holds state_mutex only for the test, so callers can make host calls between hits; a missing knob
// counts as no hit.
bool CEditorGUI::knob_hit(EditorControl control, int px, int py) {
    std::lock_guard<std::mutex> lock(state_mutex);
    CRotaryControlObject* knob = knob_for(control);
    return knob && knob->test_rotary_control_clicked(px, py);
}

// Each wheel notch is one complete edit for each knob under the point: beginEdit, one step of the
// knob, the new 0 to 1 value to the plug-in, a redraw, then endEdit.
void CEditorGUI::wheel_step(int px, int py, int step) {
    AudioEffectX* host = host_of(effect);
    for (EditorControl control : kEditorKnobOrder) {
        const int parameter = kEditorLayout[control].parameter;
        if (!knob_hit(control, px, py)) continue;
        if (host) host->beginEdit(parameter);
        float value;
        {
            std::lock_guard<std::mutex> lock(state_mutex);
            CRotaryControlObject* knob = knob_for(control);
            knob->set_rotary_control_has_focus(true);
            knob->step_control(step);
            value = knob->get_rotary_control_value() / 99.0f;
        }
        if (effect) effect->setParameterAutomated(parameter, value);
        {
            std::lock_guard<std::mutex> lock(state_mutex);
            control_redraw_parameter_display();
            control_redraw_knob(control);
        }
        if (host) host->endEdit(parameter);
    }
}

// Called with state_mutex held. A value above half of 99 shows the title, otherwise the blank
// text. The countdown is set to the status period after control_redraw_parameter_display has set
// it to the start period, so the status period wins.
void CEditorGUI::control_update_status_button() {
    float value = 0.0f;
    if (status_button) {
        value = status_button->get_pushbutton_latching_value();
        status_button->set_control_dirty(true);
    }
    if (value / 99.0f > 0.5f)
        editor_title_text(kEditorBannerTexts, banner_text, kBannerTextLimit);
    else
        editor_copy_text(kEditorBannerTexts.blank, banner_text, kBannerTextLimit);
    control_redraw_parameter_display();
    banner_countdown = kEditorBannerTiming50ms.status;
    signal_gui_update();
}

// The left (step -1) and right (+1) buttons: the first click shows the
// current program's name, further clicks while it shows step the program.
void CEditorGUI::control_update_program_button(CPushButtonLatchingObject* button, int step) {
    AudioEffectX* host = host_of(effect);
    bool change;
    int program = 0;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        if (button) button->set_control_dirty(true);
        change = program_name_shown;
        // The program only steps while the name is already shown; on the first click
        // program_name_shown is false, so only the current name is fetched and shown.
        if (change) {
            current_program = editor_step_program(current_program, step, kNumPrograms);
            program = current_program;
        }
    }
    if (change && host) {
        // The plug-in is reached through the host call with our lock released.
        host->setProgram(program);
        host->updateDisplay();
    }
    char name[256];
    fetch_program_name(name);
    std::lock_guard<std::mutex> lock(state_mutex);
    editor_copy_text(name, banner_text, kBannerTextLimit);
    control_redraw_parameter_display();
    // program_name_shown must be set after control_redraw_parameter_display, which clears it, so
    // the next click steps the program.
    banner_countdown = kEditorBannerTiming50ms.start;
    program_name_shown = true;
}

// Engine deltas from the last press point drive every focused knob, and each new value is sent
// with the lock released. If the drag began on the resize grip, grip.motion derives a new UI size
// from the deltas, the window width and the current size. A true result stores that size, sends it
// as the UI size parameter and resizes the window.
void CEditorGUI::motion_notify_handler(int x, int y) {
    KVX_engine* e = G_GUI_engine;
    if (!e) return;
    const int dy = e->get_mouse_delta_y(y);
    const int dx = e->get_mouse_delta_x(x);

    for (EditorControl control : kEditorKnobOrder) {
        const int parameter = kEditorLayout[control].parameter;
        bool focused;
        float value = 0.0f;
        {
            std::lock_guard<std::mutex> lock(state_mutex);
            CRotaryControlObject* knob = knob_for(control);
            focused = knob && knob->get_rotary_control_focus();
            if (focused) {
                knob->update_rotary_control_value(dx, dy);
                value = knob->get_rotary_control_value() / 99.0f;
            }
        }
        if (!focused) continue;
        if (effect) effect->setParameterAutomated(parameter, value);
        std::lock_guard<std::mutex> lock(state_mutex);
        control_redraw_parameter_display();
        control_redraw_knob(control);
    }

    bool apply;
    float size = 0.0f;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        apply = grip.active && grip.motion(dx, dy, geometry.width, ui_size, &size);
        if (apply) ui_size = size;
    }
    if (!apply) return;
    if (effect) effect->setParameterAutomated(kEditorParamUISize, size);
    control_redraw_ui_size();
}

// Ends every gesture. It clears focus on all knobs and on both latching switches. It finishes a
// grip drag with one more resize and releases the left and right buttons to 0, so they draw raised
// again.
void CEditorGUI::button_release_handler(int, int, int) {
    bool resize;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        for (EditorControl control : kEditorKnobOrder)
            if (CRotaryControlObject* knob = knob_for(control)) knob->set_rotary_control_has_focus(false);
        if (bypass_switch) bypass_switch->set_pushbutton_latching_has_focus(false);
        if (status_button) status_button->set_pushbutton_latching_has_focus(false);
        resize = grip.active;
        grip.active = false;
    }
    if (resize) control_redraw_ui_size();
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        for (CPushButtonLatchingObject* button : {left_button, right_button}) {
            if (button && button->get_pushbutton_latching_focus()) {
                button->set_pushbutton_latching_has_focus(false);
                button->set_pushbutton_latching_value(0.0f);
                control_redraw_button(button);
            }
        }
    }
    // endEdit goes to every gesture parameter from 0 up to kEditorGestureParams - 1, whichever
    // ones the press began.
    if (AudioEffectX* host = host_of(effect))
        for (int i = 0; i < kEditorGestureParams; ++i) host->endEdit(i);
}

// On a knob, the first one under the point is reset and sent as one complete edit, and the handler
// returns. On a switch or button, the double-click counts as one more press. Anywhere else the UI
// size goes back to 0.
void CEditorGUI::double_click_handler(int x, int y, int button) {
    AudioEffectX* host = host_of(effect);
    int px, py;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        editor_window_to_panel(geometry, x, y, &px, &py);
    }
    for (EditorControl control : kEditorKnobOrder) {
        const int parameter = kEditorLayout[control].parameter;
        float value;
        {
            std::lock_guard<std::mutex> lock(state_mutex);
            CRotaryControlObject* knob = knob_for(control);
            // continue leaves the locked block, so the lock is released before the next knob is
            // tested.
            if (!knob || !knob->test_rotary_control_clicked(px, py)) continue;
            // Knobs go to their lowest setting, the power switch to on.
            knob->set_rotary_control_value(control == kControlPowerSwitch ? 99.0f : 0.0f);
            // Example: the power switch set to 99 sends 1.0, and any other knob set to 0 sends
            // 0.0.
            value = knob->get_rotary_control_value() / 99.0f;
        }
        if (host) host->beginEdit(parameter);
        if (effect) effect->setParameterAutomated(parameter, value);
        if (host) host->endEdit(parameter);
        std::lock_guard<std::mutex> lock(state_mutex);
        control_redraw_parameter_display();
        control_redraw_knob(control);
        return;
    }

    bool on_button;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        on_button = (bypass_switch && bypass_switch->test_pushbutton_latching_clicked(px, py)) ||
                    (left_button && left_button->test_pushbutton_latching_clicked(px, py)) ||
                    (right_button && right_button->test_pushbutton_latching_clicked(px, py)) ||
                    (status_button && status_button->test_pushbutton_latching_clicked(px, py));
    }
    if (on_button) {
        button_press_handler(x, y, button);
        return;
    }
    // An empty part of the panel: back to the smallest size.
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        ui_size = 0.0f;
    }
    if (effect) effect->setParameterAutomated(kEditorParamUISize, 0.0f);
    control_redraw_ui_size();
}

// The size comes from the current UI size parameter and the screen's scale factor through
// editor_geometry. With no engine it is the unscaled panel, 161 high and 828 wide. The result
// points at the member rect, so it stays valid after the call; ERect holds top, left, bottom,
// right.
bool CEditorGUI::getRect(ERect** out) {
    if (!out) return false;
    if (KVX_engine* e = G_GUI_engine) {
        const float s = e->get_optimum_scale_factor();
        const float size = effect ? effect->getParameter(kEditorParamUISize) : 0.0f;
        const EditorGeometry g = editor_geometry(size, s);
        rect = {0, 0, static_cast<VstInt16>(g.height), static_cast<VstInt16>(g.width)};
    } else {
        rect = {0, 0, static_cast<VstInt16>(kEditorPanelHeight), static_cast<VstInt16>(kEditorPanelWidth)};
    }
    *out = &rect;
    return true;
}
