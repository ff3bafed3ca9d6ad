// CEditorGUI: updates from the plug-in, the banner, the GUI-thread redraws
// of the panel buffer, the expose handler and resizing.
#include "editor/CEditorGUI.h"

#include "editor/dunmere_gui_engine.h"
#include "sdk/vst2/AudioEffectX.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_front_panel.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

#include <cmath>

namespace {
// The font engine's colour is shared by every editor in the process: a
// banner sets its colour and renders its text under this lock.
std::mutex font_mutex;

// Maps parameters 0 to 5 to the six knobs in order; the parameter indexes the array directly, so
// it must lie in that range.
EditorControl knob_control(int parameter) {
    static const EditorControl controls[] = {kControlLFPeak,  kControlLFFreq, kControlMidDip,
                                             kControlMidFreq, kControlHFPeak, kControlHFFreq};
    return controls[parameter];
}
} // namespace

// ---- From the plug-in ----

void CEditorGUI::setParameter(int index, float value) {
    // Out-of-range indices and NaN are dropped before any state changes. The caller may hold the
    // plug-in's parameter lock, so only state_mutex is taken and the plug-in is never called back.
    if (index < 0 || index >= kEditorParamCount || std::isnan(value)) return;
    std::lock_guard<std::mutex> lock(state_mutex);
    switch (index) {
    case kEditorParamEffect: control_update_bypass_switch(value); break;
    case kEditorParamPower: control_update_power(value); break;
    case kEditorParamUISize: control_update_ui_size(value); break;
    default: control_update_knob(index, value); break;
    }
}

// The mirror is updated even when no knob exists yet, as before open. The control works in 0 to
// 99, so 0.5 becomes 49.5. The GUI thread redraws the knob on its next tick through the dirty
// flag.
void CEditorGUI::control_update_knob(int parameter, float v) {
    mirror[parameter] = v;
    if (CRotaryControlObject* knob = knob_for(knob_control(parameter))) {
        knob->set_rotary_control_value(v * 99.0f);
        knob->set_control_dirty(true);
        write_knob_text(parameter);
    }
    signal_gui_update();
}

void CEditorGUI::write_knob_text(int parameter) {
    CRotaryControlObject* knob = knob_for(knob_control(parameter));
    if (knob)
        editor_knob_text(kEditorBannerTexts, parameter, knob->get_rotary_control_value(), banner_text,
                         kBannerTextLimit);
}

// v > 0.5 chooses between the two effect texts; 0.5 itself counts as the lower one.
void CEditorGUI::control_update_bypass_switch(float v) {
    mirror[kEditorParamEffect] = v;
    if (bypass_switch) {
        bypass_switch->set_pushbutton_latching_value(v * 99.0f);
        bypass_switch->set_control_dirty(true);
        editor_copy_text(editor_effect_text(kEditorBannerTexts, v > 0.5f), banner_text, kBannerTextLimit);
    }
    signal_gui_update();
}

// The lamp takes the power switch's value, and control_redraw_power redraws both together.
void CEditorGUI::control_update_power(float v) {
    mirror[kEditorParamPower] = v;
    if (power_switch) {
        power_switch->set_rotary_control_value(v * 99.0f);
        if (lamp) lamp->set_lamp_value(v * 99.0f);
        power_switch->set_control_dirty(true);
        editor_copy_text(editor_power_text(kEditorBannerTexts, v > 0.5f), banner_text, kBannerTextLimit);
    }
    signal_gui_update();
}

// Reads the switch's own value rather than the mirror, so the text matches what is shown during a
// press.
void CEditorGUI::parameter_show_power() {
    if (power_switch)
        editor_copy_text(editor_power_text(kEditorBannerTexts, power_switch->get_rotary_control_value() / 99.0f > 0.5f),
                         banner_text, kBannerTextLimit);
}

// Clamps to 0 to 1, so 1.4 becomes 1 and -0.2 becomes 0; NaN has already been rejected by
// setParameter.
void CEditorGUI::control_update_ui_size(float v) {
    // Applies at the next open or the next resize gesture.
    ui_size = v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
}

// current_program is stored even while closed, so the next program step starts from it; the banner
// changes only once panel_buffer exists.
void CEditorGUI::setProgram(int program) {
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        current_program = program;
        if (!panel_buffer) return;
    }
    // The plug-in takes its own lock for the name: ours is not held here.
    char name[256];
    fetch_program_name(name);
    std::lock_guard<std::mutex> lock(state_mutex);
    editor_copy_text(name, banner_text, kBannerTextLimit);
    show_program_name();
}

// Called without the state lock: the plug-in takes its own lock for the name.
void CEditorGUI::fetch_program_name(char (&name)[256]) const {
    // Gives an empty name when there is no effect; the last byte is forced to a terminator, so the
    // copy always stops inside the buffer.
    name[0] = '\0';
    if (effect) effect->getProgramName(name);
    name[sizeof name - 1] = '\0';
}

// Unlike control_redraw_parameter_display, this leaves program_name_shown true, so the next left
// or right click steps the program.
void CEditorGUI::show_program_name() {
    if (!banner) return;
    render_banner_text();
    banner->set_control_dirty(true);
    banner_countdown = kEditorBannerTiming50ms.start;
    program_name_shown = true;
    signal_gui_update();
}

void CEditorGUI::set_plugin_name(char* name) {
    std::lock_guard<std::mutex> lock(state_mutex);
    editor_copy_text(name, plugin_name, sizeof plugin_name);
}

// Touches only atomics, so it takes no lock. An enable of 0.5 or less draws the window grey, and
// the next tick repaints the whole window.
void CEditorGUI::setHostEffEnable(float enable) {
    grey.store(enable <= 0.5f);
    full_redraw_requested.store(true);
    signal_gui_update();
}

// ---- Banner ----

void CEditorGUI::render_banner_text() {
    if (!banner) return;
    std::lock_guard<std::mutex> lock(font_mutex);
    banner->set_colour(kEditorBannerStyle.r, kEditorBannerStyle.g, kEditorBannerStyle.b);
    banner->set_text(banner_text);
}

// Each display change restarts the countdown and clears program_name_shown. After a knob or switch
// message, the next program-button click therefore shows the name before stepping.
void CEditorGUI::control_redraw_parameter_display() {
    if (banner) {
        render_banner_text();
        banner->set_control_dirty(true);
    }
    banner_countdown = kEditorBannerTiming50ms.start;
    program_name_shown = false;
    signal_gui_update();
}

// Titles are cut at kBannerTitleLimit rather than kBannerTextLimit.
void CEditorGUI::revert_text_display1() {
    editor_title_text(kEditorBannerTexts, banner_text, kBannerTitleLimit);
    render_banner_text();
    control_redraw_text_banner();
    program_name_shown = false;
}

// Also releases the status button, so its latch matches the blank banner.
void CEditorGUI::revert_text_display2() {
    editor_copy_text(kEditorBannerTexts.blank, banner_text, kBannerTitleLimit);
    render_banner_text();
    control_redraw_text_banner();
    program_name_shown = false;
    if (status_button) {
        status_button->set_pushbutton_latching_value(0.0f);
        status_button->set_control_dirty(true);
        signal_gui_update();
    }
}

// ---- GUI thread: the 50 ms tick ----

bool CEditorGUI::gui_update_handler() {
    // Runs on the 50 ms tick with state_mutex held throughout. editor_banner_tick counts
    // banner_countdown down and reports when to show the title or blank the banner. Dirty controls
    // are redrawn only after update_signal was raised, and exchange clears it, so each signal
    // gives one pass. Always returns true.
    std::lock_guard<std::mutex> lock(state_mutex);
    switch (editor_banner_tick(kEditorBannerTiming50ms, &banner_countdown)) {
    case kBannerStepTitle: revert_text_display1(); break;
    case kBannerStepBlank: revert_text_display2(); break;
    case kBannerStepNone: break;
    }
    if (full_redraw_requested.exchange(false)) NeedsRedrawInRect(0, 0, geometry.width, geometry.height);
    if (update_signal.exchange(false)) {
        // Stops one entry short of kEditorKnobCount; the power switch has its own check below.
        for (int i = 0; i < kEditorKnobCount - 1; ++i) {
            CRotaryControlObject* knob = knob_for(kEditorKnobOrder[i]);
            if (knob && knob->get_control_dirty()) control_redraw_knob(kEditorKnobOrder[i]);
        }
        if (bypass_switch && bypass_switch->get_control_dirty()) control_redraw_bypass_switch();
        if (power_switch && power_switch->get_control_dirty()) control_redraw_power();
        if (status_button && status_button->get_control_dirty()) control_redraw_button(status_button);
        if (banner && banner->get_control_dirty()) control_redraw_text_banner();
    }
    return true;
}

// Nothing is drawn until both the panel buffer and an open window exist.
bool CEditorGUI::can_redraw() const {
    return panel_buffer && open_flag.load();
}

// Controls report areas in panel coordinates; the geometry's zoom and offset map them to the
// window.
void CEditorGUI::queue_panel_rect(int x, int y, int w, int h) {
    const EditorPanelRect r = editor_panel_to_window(geometry, {x, y, w, h});
    NeedsRedrawInRect(r.x, r.y, r.width, r.height);
}

void CEditorGUI::NeedsRedrawInRect(int x, int y, int w, int h) {
    if (G_GUI_engine) G_GUI_engine->kvx_queue_kvx_draw_area_fixed(window, x, y, w, h);
}

// The dirty flag is cleared even when nothing can be drawn, because the full draw on open repaints
// every control. Only a redraw that reports a change queues its area.
void CEditorGUI::control_redraw_knob(EditorControl control) {
    if (control == kControlPowerSwitch) {
        control_redraw_power();
        return;
    }
    CRotaryControlObject* knob = knob_for(control);
    if (!knob) return;
    knob->set_control_dirty(false);
    if (!can_redraw() || !knob->redraw_rotary_control(panel_buffer)) return;
    int x, y, w, h;
    knob->get_invalid_area(&x, &y, &w, &h);
    queue_panel_rect(x, y, w, h);
}

// The lamp is redrawn and queued whenever the power switch is redrawn, even if the switch itself
// reported no change.
void CEditorGUI::control_redraw_power() {
    if (!power_switch) return;
    power_switch->set_control_dirty(false);
    if (!can_redraw()) return;
    int x, y, w, h;
    if (power_switch->redraw_rotary_control(panel_buffer)) {
        power_switch->get_invalid_area(&x, &y, &w, &h);
        queue_panel_rect(x, y, w, h);
    }
    if (lamp) {
        lamp->redraw_lamp(panel_buffer);
        lamp->get_invalid_area(&x, &y, &w, &h);
        queue_panel_rect(x, y, w, h);
    }
}

void CEditorGUI::control_redraw_bypass_switch() {
    control_redraw_button(bypass_switch);
}

void CEditorGUI::control_redraw_button(CPushButtonLatchingObject* button) {
    if (!button) return;
    button->set_control_dirty(false);
    if (!can_redraw()) return;
    button->redraw_pushbutton_latching(panel_buffer);
    int x, y, w, h;
    button->get_invalid_area(&x, &y, &w, &h);
    queue_panel_rect(x, y, w, h);
}

void CEditorGUI::control_redraw_text_banner() {
    // Closed or not yet drawn: the banner stays dirty for later.
    if (!banner || !can_redraw()) return;
    banner->set_control_dirty(false);
    banner->undraw_banner(panel_buffer);
    banner->draw_banner(panel_buffer);
    int x, y, w, h;
    banner->get_invalid_area(&x, &y, &w, &h);
    queue_panel_rect(x, y, w, h);
}

// ---- Drawing to the window ----

void CEditorGUI::expose_handler(int x, int y, int w, int h) {
    // The geometry is copied under state_mutex and that lock is released. drawable_mutex is then
    // held for the whole blit, so the drawable cannot be recreated during the copy. A zoom above 1
    // or a panel offset needs the stretching blit; otherwise the panel is copied one to one.
    KVX_engine* e = G_GUI_engine;
    if (!e || !panel_buffer) return;
    EditorGeometry g;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        g = geometry;
    }
    std::lock_guard<std::mutex> lock(drawable_mutex);
    if (!window_drawable) return;
    if (g.zoom > 1.0f || g.panel_x != 0 || g.panel_y != 0)
        e->kvx_stretch_blit_pixbuf_CATROM2(panel_buffer, window_drawable, x, y, w, h, g.panel_x, g.panel_y, g.zoom);
    else
        e->kvx_blit_pixbuf_fixed(window_drawable, panel_buffer, x, y, x, y, w, h);
    if (grey.load())
        e->kvx_draw_kvx_drawable_mono(window, window_drawable, x, y, x, y, w, h, g.scale);
    else
        e->kvx_draw_kvx_drawable(window, window_drawable, x, y, x, y, w, h);
}

// The caller holds drawable_mutex. The old pixmap is destroyed before the new one is made at the
// geometry's size, with its other arguments scaled by geometry.scale.
void CEditorGUI::recreate_window_drawable() {
    KVX_engine* e = G_GUI_engine;
    if (window_drawable) e->kvx_pixmap_destroy(window_drawable);
    const float s = geometry.scale;
    window_drawable =
        e->kvx_pixmap_create_fixed(geometry.width, geometry.height, 112, 112, 112, static_cast<int>(20.0f * s),
                                   static_cast<int>(s), static_cast<int>(8.0f * s), static_cast<int>(s));
}

// The drawable is remade first under drawable_mutex. Every control is then drawn into the cleared
// panel, the front panel first so the controls lie over it. Each control pointer must already be
// set, and the banner's dirty flag is cleared because it has just been drawn.
void CEditorGUI::draw_editor_window_contents() {
    {
        std::lock_guard<std::mutex> lock(drawable_mutex);
        recreate_window_drawable();
    }
    std::lock_guard<std::mutex> lock(state_mutex);
    // From black on every open, so the top strip's blends never pile up.
    KVX_engine::kvx_pixbuf_init(panel_buffer);
    front_panel->draw_front_panel(panel_buffer);
    bypass_switch->draw_pushbutton_latching(panel_buffer);
    lf_peak->draw_rotary_control(panel_buffer);
    lf_freq->draw_rotary_control(panel_buffer);
    mid_dip->draw_rotary_control(panel_buffer);
    mid_freq->draw_rotary_control(panel_buffer);
    hf_peak->draw_rotary_control(panel_buffer);
    hf_freq->draw_rotary_control(panel_buffer);
    lamp->draw_lamp(panel_buffer);
    power_switch->draw_rotary_control(panel_buffer);
    status_button->draw_pushbutton_latching(panel_buffer);
    left_button->draw_pushbutton_latching(panel_buffer);
    right_button->draw_pushbutton_latching(panel_buffer);
    banner->draw_banner(panel_buffer);
    banner->set_control_dirty(false);
}

// The geometry is recomputed from ui_size under state_mutex, keeping the old and new sizes for the
// parent resize. The window and drawable are resized only when a drawable exists. The host is told
// the new size in either case, and the whole window is queued for redraw only while the editor is
// open.
void CEditorGUI::control_redraw_ui_size() {
    KVX_engine* e = G_GUI_engine;
    int old_w, old_h, w, h;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        old_w = geometry.width;
        old_h = geometry.height;
        update_geometry(ui_size);
        w = geometry.width;
        h = geometry.height;
    }
    if (!e) return;
    resizeParentWindow(w - old_w, h - old_h);
    bool redraw;
    {
        std::lock_guard<std::mutex> lock(drawable_mutex);
        redraw = window_drawable != nullptr;
        if (redraw) {
            e->kvx_window_resize(window, w, h);
            recreate_window_drawable();
        }
    }
    if (AudioEffectX* host = dynamic_cast<AudioEffectX*>(effect)) host->sizeWindow(w, h);
    if (redraw && open_flag.load()) NeedsRedrawInRect(0, 0, w, h);
}

void CEditorGUI::resizeParentWindow(int, int) {}
