// EditorCore: the STATUS button and the LEFT and RIGHT program buttons, with
// the three places programs come from (the plug-in's programs, the
// controller's presets, or the editor's own, its row's program list).
#include "editor/editor_core.h"

#include <cstdio>
#include <initializer_list>

#include "editor/editor_host.h"
#include "model/dunmere_programs.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

void EditorCore::control_update_status_button() {
    if (!status_button && prof.status == EditorStatusRule::latched) {
        signal_gui_update();
        return;
    }
    const bool on = status_button && status_button->get_pushbutton_latching_value() / 99.0f > 0.5f;
    if (status_button) status_button->set_control_dirty(true);
    if (on)
        editor_title_text(*prof.texts, text, kBannerTextLimit);
    else
        write_text(prof.status_blank, kBannerTextLimit);
    control_redraw_parameter_display(true);
    // Latched off: nothing follows the blank.
    countdown = (!on && prof.status == EditorStatusRule::latched) ? 1 : prof.timing.status;
    signal_gui_update();
}

// Shows a program's name: the name itself for the plug-in's programs and the
// editor's own, "Factory Preset <n> - <name>" for the controller's presets.
void EditorCore::show_program_name(int p, bool always) {
    char name[kBannerBufferSize];
    switch (prof.programs) {
    case EditorProgramSource::host_programs: host.program_name(-1, name, sizeof name); break;
    case EditorProgramSource::host_presets: {
        char preset[kBannerBufferSize];
        host.program_name(p, preset, sizeof preset);
        dunmere_preset_banner_name(p, preset, name, sizeof name);
        break;
    }
    case EditorProgramSource::own_programs:
        if (p >= 0 && p < prof.program_list->count())
            dunmere_program_name(*prof.program_list, p, name, kDunmereProgramNameSize);
        else
            name[0] = '\0';
        break;
    case EditorProgramSource::none: return;
    }
    write_text(name, kBannerTextLimit);
    control_redraw_parameter_display(always);
    countdown = prof.timing.start;
    program_shown = true;
}

// A press on LEFT or RIGHT: the button shows pressed until the release.
// False when neither is under the point.
bool EditorCore::press_program_button(int px, int py) {
    for (CPushButtonLatchingObject* b : {left_button, right_button}) {
        if (!b || !b->test_pushbutton_latching_clicked(px, py)) continue;
        b->set_pushbutton_latching_has_focus(true);
        b->set_pushbutton_latching_value(99.0f);
        control_update_program_button(b, b == left_button ? -1 : 1);
        control_redraw_button(b);
        return true;
    }
    return false;
}

// LEFT (step -1) and RIGHT (+1): the first press shows the current program's
// name; presses while it shows step the program.
void EditorCore::control_update_program_button(CPushButtonLatchingObject* button, int step) {
    if (button) button->set_control_dirty(true);
    const bool change = program_shown;
    switch (prof.programs) {
    case EditorProgramSource::host_programs:
    case EditorProgramSource::host_presets:
        if (change) {
            program = editor_step_program(program, step, prof.program_list->count());
            host.select_program(program);
            host.program_selected();
        }
        break;
    case EditorProgramSource::own_programs:
        // Program 0 is only where the editor starts: the steps go round 1..4.
        if (change && prof.program_list->count() > 1) {
            const int last = prof.program_list->count() - 1;
            if (step < 0)
                program = program < 2 ? last : program - 1;
            else
                program = program + 1 > last ? 1 : program + 1;
            apply_own_program();
        }
        break;
    case EditorProgramSource::none: return;
    }
    show_program_name(program, prof.program_name_always);
}

// Writes the eight values of the current own program to the host, each as a
// whole gesture, and shows them.
void EditorCore::apply_own_program() {
    if (program < 0 || program >= prof.program_list->count()) return;
    float values[kDunmereProgramParams];
    dunmere_program_values(*prof.program_list, program, values);
    for (int p = 0; p < kDunmereProgramParams; ++p) {
        const float v = values[p];
        mirrors[p] = v;
        host.begin_edit(p);
        host.perform_edit(p, v);
        host.end_edit(p);
        if (p == kDunmereParamEffect) {
            if (bypass_switch) {
                bypass_switch->set_pushbutton_latching_value(v > 0.5f ? 99.0f : 0.0f);
                bypass_switch->set_control_dirty(true);
            }
            continue;
        }
        if (CRotaryControlObject* k = knob(p)) {
            k->set_rotary_control_value(v * 99.0f);
            k->set_control_dirty(true);
        }
        if (p == kDunmereParamPower && lamp) lamp->set_lamp_value(v > 0.5f ? 99.0f : 0.0f);
    }
    signal_gui_update();
}
