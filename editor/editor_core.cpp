// EditorCore: construction, the controls and images, the layout, host
// changes, the banner, the update tick and the redraws.
#include "editor/editor_core.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "editor/editor_core_thread.h"
#include "editor/editor_host.h"
#include "editor/editor_window.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_front_panel.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

namespace {

// Lays a control out from its row of the layout, on the panel image.
void place_control(CStripControlObject* c, EditorControl control, kvx_pixbuf* const* images, float value) {
    // The layout row's methods give the size, frame count and offsets; position, focus point and
    // padding are copied straight from the row.
    const EditorControlLayout& l = kEditorLayout[control];
    const kvx_strip_layout where = {
        .pos_x = l.pos_x,
        .pos_y = l.pos_y,
        .size_x = l.size_x(),
        .size_y = l.size_y(),
        .focus_x = l.focus_x,
        .focus_y = l.focus_y,
        .nframes = l.nframes(),
        .offset_x = l.offset_x(),
        .offset_y = l.offset_y(),
        .pad_left = l.pad_left,
        .pad_right = l.pad_right,
        .pad_top = l.pad_top,
        .pad_bottom = l.pad_bottom,
    };
    // The control gets its own strip image, the front panel image and its starting value on the
    // 0..99 scale.
    c->place(where, images[l.image], images[kImageFrontPanel], value);
}

} // namespace

// The mirrors start at the profile's start values, so init_editor can place the controls before
// any host change arrives. The geometry and the title text are ready before any window exists.
EditorCore::EditorCore(const EditorProfile& profile, EditorHost& h, EditorImageLoader images_loader)
    : prof(profile), host(h), load_image(images_loader) {
    for (int p = 0; p < kDunmereProgramParams; ++p) mirrors[p] = dunmere_start_value(p, prof.initial_power);
    update_geometry();
    editor_title_text(*prof.texts, text, kBannerTitleLimit);
}

// Frees the controls, the images and a panel buffer the core owns. There is no thread check, since
// destruction belongs to the owner.
EditorCore::~EditorCore() {
    free_gui_objects();
}

#ifdef DUNMERE_EDITOR_THREAD_CHECK
// Reached from the thread check when a call comes from a thread other than the bound one: it
// writes one line to stderr and aborts the process.
void editor_core_thread_fault() {
    std::fputs("EditorCore called off its thread\n", stderr);
    std::fflush(stderr);
    std::abort();
}
#endif

const EditorProfile& EditorCore::profile() const {
    on_core_thread();
    return prof;
}

void EditorCore::set_engines(KVX_engine* e, KVX_font_engine* f) {
    on_core_thread();
    engine = e;
    fonts = f;
}

void EditorCore::set_window(EditorWindow* w, int index) {
    on_core_thread();
    win = w;
    window = index;
}

void EditorCore::set_open(bool open) {
    on_core_thread();
    open_flag = open;
    // Once an opening ends, the binding is released, so the thread that serves the window binds
    // the core with its next call.
    if (open) release_core_thread();
}

bool EditorCore::is_open() const {
    on_core_thread();
    return open_flag;
}

void EditorCore::hand_over() {
    release_core_thread();
}

float EditorCore::mirror(int parameter) const {
    on_core_thread();
    // An out-of-range parameter reads as 0 instead of indexing past the mirrors.
    if (parameter < 0 || parameter >= kDunmereProgramParams) return 0.0f;
    return mirrors[parameter];
}

const char* EditorCore::banner_text() const {
    on_core_thread();
    return text;
}

const char* EditorCore::banner_shown() const {
    on_core_thread();
    return shown;
}

int32_t EditorCore::banner_countdown() const {
    on_core_thread();
    return countdown;
}

int32_t EditorCore::current_program() const {
    on_core_thread();
    return program;
}

bool EditorCore::program_display_awake() const {
    on_core_thread();
    return program_shown;
}

// ---- Sizes ----

void EditorCore::set_screen_scale(float s) {
    on_core_thread();
    scale = s;
    update_geometry();
}

void EditorCore::set_ui_size(float size) {
    on_core_thread();
    // Clamps to 0..1: 1.3 gives 1 and -0.2 gives 0. The geometry is not recomputed here; that
    // waits for update_geometry, for example at a grip release or a scale change.
    ui_size_value = size >= 0.0f ? (size <= 1.0f ? size : 1.0f) : 0.0f; // NaN counts as 0
}

float EditorCore::ui_size() const {
    on_core_thread();
    return ui_size_value;
}

void EditorCore::set_host_size(int width, int height) {
    on_core_thread();
    host_width = width;
    host_height = height;
    update_geometry();
}

const EditorGeometry& EditorCore::geometry() const {
    on_core_thread();
    return geo;
}

void EditorCore::update_geometry() {
    // Only the inputs the profile's sizing names count. ui_size ignores the host's size, host_size
    // ignores the UI size, and fixed uses the scale alone.
    switch (prof.sizing) {
    case EditorSizing::ui_size: geo = editor_geometry(ui_size_value, scale); break;
    case EditorSizing::host_size: geo = editor_host_geometry(host_width, host_height, scale); break;
    case EditorSizing::fixed: geo = editor_fixed_geometry(scale); break;
    }
}

// ---- Controls ----

CRotaryControlObject* EditorCore::knob(int parameter) const {
    // Band parameters index knobs directly. The power parameter maps to the power switch, which is
    // a rotary control too. Anything else, the effect switch included, has no knob.
    if (parameter >= 0 && parameter < kDunmereBandParamCount) return knobs[parameter];
    return parameter == kDunmereParamPower ? power_switch : nullptr;
}

float EditorCore::control_value(int parameter) const {
    // The effect parameter lives on a latching button rather than a knob. A control that has not
    // been made reads as 0.
    if (parameter == kDunmereParamEffect) return bypass_switch ? bypass_switch->get_pushbutton_latching_value() : 0.0f;
    const CRotaryControlObject* k = knob(parameter);
    return k ? k->get_rotary_control_value() : 0.0f;
}

bool EditorCore::has_focus(int parameter) const {
    if (parameter == kDunmereParamEffect) return bypass_switch && bypass_switch->get_pushbutton_latching_focus();
    const CRotaryControlObject* k = knob(parameter);
    return k && k->get_rotary_control_focus();
}

bool EditorCore::power_on() const {
    const float v = control_value(kDunmereParamPower) / 99.0f;
    // The profile settles exactly half: a control at 49.5 gives 0.5, which counts as on with
    // power_on_at_half and as off without it.
    return prof.power_on_at_half ? v >= 0.5f : v > 0.5f;
}

int EditorCore::create_gui_objects() {
    on_core_thread();
    // Only missing objects are made, so a second call after a partial failure fills the gaps. A
    // nothrow new that fails leaves a null, which the completeness check below reports.
    if (!front_panel) front_panel = new (std::nothrow) CFrontPanelObject(engine);
    if (!bypass_switch) bypass_switch = new (std::nothrow) CPushButtonLatchingObject(engine);
    for (CRotaryControlObject*& k : knobs)
        if (!k) k = new (std::nothrow) CRotaryControlObject(engine);
    if (!lamp) lamp = new (std::nothrow) CLampObject(engine);
    if (!power_switch) power_switch = new (std::nothrow) CRotaryControlObject(engine);
    if (!status_button) status_button = new (std::nothrow) CPushButtonLatchingObject(engine);
    const bool program_buttons = prof.programs != EditorProgramSource::none;
    if (program_buttons && !left_button) left_button = new (std::nothrow) CPushButtonLatchingObject(engine);
    if (program_buttons && !right_button) right_button = new (std::nothrow) CPushButtonLatchingObject(engine);
    if (prof.power_button && !power_button) power_button = new (std::nothrow) CPushButtonLatchingObject(engine);
    // The banner needs the font engine; without one it stays null and the call returns -1.
    if (!banner && fonts) banner = new (std::nothrow) CBannerObject(engine, fonts);
    // The style is set again on every call, including on objects kept from an earlier window.
    const kvx_control_style* style = prof.control_style;
    for (CRotaryControlObject* k : knobs)
        if (k) k->set_control_style(style);
    for (CPushButtonLatchingObject* b : {bypass_switch, status_button, left_button, right_button, power_button})
        if (b) b->set_control_style(style);
    if (power_switch) power_switch->set_control_style(style);
    if (lamp) lamp->set_control_style(style);
    if (banner) banner->set_control_style(style);

    // Completeness covers only the controls this profile uses: the program buttons and the POWER
    // button count only when the profile has them.
    bool complete = front_panel && bypass_switch && lamp && power_switch && status_button && banner;
    for (CRotaryControlObject* k : knobs) complete = complete && k;
    if (program_buttons) complete = complete && left_button && right_button;
    if (prof.power_button) complete = complete && power_button;

    for (int i = 0; i < kEditorImageCount; ++i) {
        if (i == kImageWindowIcon) continue; // the window's own business
        if ((i == kImageLeftButton || i == kImageRightButton) && !program_buttons) continue;
        if (i == kImagePowerButton && !prof.power_button) continue;
        // Images kept from an earlier window are moved to the new window index instead of being
        // loaded again.
        if (images[i])
            KVX_engine::kvx_pixbuf_reparent(images[i], window);
        else
            images[i] = load_image(static_cast<EditorImage>(i), window);
        // One image that cannot be loaded makes the result -1, but the loop still tries the rest.
        complete = complete && images[i];
    }
    return complete ? 0 : -1;
}

void EditorCore::cleanup_gui_objects() {
    on_core_thread();
    free_gui_objects();
}

void EditorCore::free_gui_objects() {
    delete front_panel;
    delete bypass_switch;
    // Deleting a null pointer does nothing, so a partly made set frees without trouble. Each
    // pointer is reset, so the next create_gui_objects makes it again.
    for (CRotaryControlObject*& k : knobs) {
        delete k;
        k = nullptr;
    }
    delete power_switch;
    delete lamp;
    delete status_button;
    delete left_button;
    delete right_button;
    delete power_button;
    delete banner; // frees its own pixels
    front_panel = nullptr;
    bypass_switch = nullptr;
    power_switch = nullptr;
    lamp = nullptr;
    status_button = left_button = right_button = power_button = nullptr;
    banner = nullptr;
    for (kvx_pixbuf*& image : images) {
        if (image) KVX_engine::kvx_pixbuf_destroy(image);
        image = nullptr;
    }
    // A lent buffer (panel_owned false) is only forgotten, never destroyed. panel_owned goes back
    // to true, so the buffer made at the next full draw is the core's own.
    if (panel_buffer && panel_owned) KVX_engine::kvx_pixbuf_destroy_with_allocation(panel_buffer);
    panel_buffer = nullptr;
    panel_owned = true;
}

void EditorCore::set_panel_buffer(kvx_pixbuf* buffer) {
    on_core_thread();
    // Frees the current buffer first, but only if the core made it. A non-null argument is lent
    // and marks the buffer as not owned; null lets the next full draw allocate a new one.
    if (panel_buffer && panel_owned) KVX_engine::kvx_pixbuf_destroy_with_allocation(panel_buffer);
    panel_buffer = buffer;
    panel_owned = buffer == nullptr;
}

kvx_pixbuf* EditorCore::panel() const {
    on_core_thread();
    return panel_buffer;
}

kvx_pixbuf* EditorCore::image(EditorImage i) const {
    on_core_thread();
    return images[i];
}

kvx_pixbuf* EditorCore::load(EditorImage i, int window_index) const {
    on_core_thread();
    return load_image(i, window_index);
}

bool EditorCore::grey() const {
    on_core_thread();
    return grey_flag;
}

// Needs a create_gui_objects that returned 0: the front panel, every knob, the lamp, the status
// button and the banner are used here without null checks.
void EditorCore::init_editor() {
    on_core_thread();
    const EditorControlLayout& panel = kEditorLayout[kControlFrontPanel];
    front_panel->set_front_panel_pixbuf(images[kImageFrontPanel]);
    front_panel->set_front_panel_width(panel.size_x());
    front_panel->set_front_panel_height(panel.size_y());
    front_panel->set_front_panel_offset_x(panel.offset_x());
    front_panel->set_front_panel_offset_y(panel.offset_y());

    // Controls take 0..99 while the mirrors hold 0..1, hence the factor of 99: a mirror of 0.5
    // places the control at 49.5.
    place_control(bypass_switch, kDunmereParams[kDunmereParamEffect].control, images,
                  mirrors[kDunmereParamEffect] * 99.0f);
    for (int p : kDunmereKnobParams) {
        const EditorControl control = kDunmereParams[p].control;
        CRotaryControlObject* k = knob(p);
        place_control(k, control, images, mirrors[p] * 99.0f);
        // The mid-frequency knob takes its inertia from the profile; every other knob takes it
        // from its layout row.
        k->enable_inertia(control == kControlMidFreq ? prof.mid_freq_inertia : kEditorLayout[control].inertia);
    }

    place_control(lamp, kControlLamp, images, mirrors[kDunmereParamPower] * 99.0f);

    // The status button and the program buttons start released.
    place_control(status_button, kControlStatusButton, images, 0.0f);
    if (left_button) place_control(left_button, kControlLeftButton, images, 0.0f);
    if (right_button) place_control(right_button, kControlRightButton, images, 0.0f);
    if (power_button) place_control(power_button, kControlPowerButton, images, mirrors[kDunmereParamPower] * 99.0f);

    editor_title_text(*prof.texts, text, kBannerTitleLimit);
    banner->set_front_panel_pixbuf(images[kImageFrontPanel]);
    banner->set_value(kEditorBannerStyle.scroll);
    banner->set_x_pos(prof.banner_x);
    banner->set_y_pos(kEditorBannerY);
    banner->set_x_size(prof.banner_width);
    banner->set_y_size(kEditorBannerHeight);
    banner->set_max_chars(kEditorBannerStyle.max_chars);
    banner->set_bold(kEditorBannerStyle.bold);
    banner->enable_frame(kEditorBannerStyle.frame);
    banner->set_banner_has_focus(false);
    banner->init_banner(window);
    render_banner_text();
    // Starting the countdown here means the title shown now comes back at title_at, and the banner
    // goes blank at blank_at.
    countdown = prof.timing.start;
}

void EditorCore::draw_editor_window_contents() {
    on_core_thread();
    if (!panel_buffer)
        panel_buffer = KVX_engine::kvx_pixbuf_new_with_allocation(kEditorPanelWidth, kEditorPanelHeight, window);
    // If the allocation fails, nothing is drawn and the next full draw tries again.
    if (!panel_buffer) return;
    // From black on every full draw, so the top strip's blends never pile up.
    KVX_engine::kvx_pixbuf_init(panel_buffer);
    // The front panel goes first, then every control over it, and the banner last, on top.
    front_panel->draw_front_panel(panel_buffer);
    bypass_switch->draw_pushbutton_latching(panel_buffer);
    for (CRotaryControlObject* k : knobs) k->draw_rotary_control(panel_buffer);
    lamp->draw_lamp(panel_buffer);
    power_switch->draw_rotary_control(panel_buffer);
    status_button->draw_pushbutton_latching(panel_buffer);
    if (left_button) left_button->draw_pushbutton_latching(panel_buffer);
    if (right_button) right_button->draw_pushbutton_latching(panel_buffer);
    if (power_button) power_button->draw_pushbutton_latching(panel_buffer);
    banner->draw_banner(panel_buffer);
    // The full draw has just painted the banner, so any dirty mark it still had is cleared.
    banner->set_control_dirty(false);
}

// ---- Host changes ----

void EditorCore::drain_mailbox() {
    on_core_thread();
    // Runs the queued host changes through the Sink overrides below, on the core's thread.
    box.drain(*this);
}

void EditorCore::drain_mailbox(EditorMailbox& from) {
    on_core_thread();
    from.drain(*this);
}

void EditorCore::host_parameter(int parameter, float value) {
    on_core_thread();
    parameter_changed(parameter, value);
}

void EditorCore::host_grey(bool grey) {
    on_core_thread();
    grey_changed(grey);
}

void EditorCore::host_program(int program, bool show) {
    on_core_thread();
    program_changed(program, show);
}

void EditorCore::parameter_changed(int parameter, float v) {
    // A NaN from the host is dropped before it can reach a mirror or a control.
    if (std::isnan(v)) return;
    if (parameter == kDunmereParamUISize) {
        // Applies at the next open or the next resize gesture; a view whose
        // grip is held keeps the size the user drags.
        if (prof.handles_ui_size && !(prof.mouse == EditorMouseRules::view && grip.active)) set_ui_size(v);
        return;
    }
    // Only program parameters have mirrors; any other parameter number is ignored.
    if (parameter < 0 || parameter >= kDunmereProgramParams) return;
    // While the user holds the effect switch and the profile respects that, the host's value is
    // dropped entirely, mirror included.
    if (parameter == kDunmereParamEffect && prof.host_changes_respect_effect_focus && bypass_switch &&
        bypass_switch->get_pushbutton_latching_focus())
        return;
    mirrors[parameter] = v;
    if (parameter == kDunmereParamEffect) {
        // The effect switch follows the host, held or not, unless the profile
        // says otherwise.
        if (bypass_switch) {
            // With binary switches, 0.7 becomes 99 and 0.3 becomes 0; otherwise 0.7 becomes 69.3.
            const float value = prof.host_changes_binary_switches ? (v > 0.5f ? 99.0f : 0.0f) : v * 99.0f;
            bypass_switch->set_pushbutton_latching_value(value);
            bypass_switch->set_control_dirty(true);
            if (prof.host_changes_write_text) write_text(editor_effect_text(*prof.texts, v > 0.5f), kBannerTextLimit);
        }
        // An update is signalled even when there is no switch yet, so a later tick still runs its
        // dirty scan.
        signal_gui_update();
        return;
    }
    CRotaryControlObject* k = knob(parameter);
    // The power parameter counts as held when either its rotary switch or the POWER button has
    // focus.
    const bool held = k && (k->get_rotary_control_focus() || (parameter == kDunmereParamPower && power_button &&
                                                              power_button->get_pushbutton_latching_focus()));
    // The mirror has already taken the host's value at this point. A held control still keeps the
    // user's value, and a control that does not exist yet only signals an update.
    if (!k || (prof.host_changes_respect_focus && held)) {
        if (!k) signal_gui_update();
        return;
    }
    if (parameter == kDunmereParamPower) {
        const bool binary = prof.host_changes_binary_switches;
        // On and off use the same threshold rule as power_on(), so the host's 0.5 lands on the
        // same side as a dragged 49.5.
        const bool on = prof.power_on_at_half ? v >= 0.5f : v > 0.5f;
        const float value = binary ? (on ? 99.0f : 0.0f) : v * 99.0f;
        k->set_rotary_control_value(value);
        // The lamp is binary when either the switches or the profile's lamp are binary: v = 0.3
        // then gives 0, otherwise it gives 29.7.
        if (lamp) lamp->set_lamp_value(binary || prof.binary_lamp ? (on ? 99.0f : 0.0f) : v * 99.0f);
        // The POWER button is always either fully on or fully off, whatever the switch does.
        if (power_button) power_button->set_pushbutton_latching_value(on ? 99.0f : 0.0f);
        k->set_control_dirty(true);
        if (prof.host_changes_write_text) write_text(editor_power_text(*prof.texts, v > 0.5f), kBannerTextLimit);
    } else {
        k->set_rotary_control_value(v * 99.0f);
        k->set_control_dirty(true);
        if (prof.host_changes_write_text) write_parameter_text(parameter);
    }
    signal_gui_update();
}

void EditorCore::grey_changed(bool g) {
    // Greying asks for a repaint of the whole window at the next tick, not only of the dirty
    // controls.
    grey_flag = g;
    full_redraw = true;
    signal_gui_update();
}

void EditorCore::program_changed(int p, bool show) {
    // The program number is always stored, even when no name is to be shown.
    program = p;
    if (!show) return;
    // Before the first open there is nothing to show the name on.
    if (!panel_buffer && prof.programs == EditorProgramSource::host_programs) return;
    show_program_name(p, true);
}

// ---- Texts and the banner ----

void EditorCore::write_text(const char* t, size_t limit) {
    // The limit sits below the buffer's size: 64 for control texts and 128 for the title, both
    // terminator included.
    editor_copy_text(t, text, limit);
}

// Texts come from the controls' current values rather than the mirrors, so they match what is
// drawn even when a held control kept back the host's value.
void EditorCore::write_parameter_text(int parameter) {
    const EditorBannerTexts& t = *prof.texts;
    if (parameter == kDunmereParamEffect) {
        write_text(editor_effect_text(t, control_value(kDunmereParamEffect) / 99.0f > 0.5f), kBannerTextLimit);
    } else if (parameter == kDunmereParamPower) {
        write_text(editor_power_text(t, power_on()), kBannerTextLimit);
    } else if (CRotaryControlObject* k = knob(parameter)) {
        // A knob's text is written straight into the text buffer, bounded by kBannerTextLimit.
        editor_knob_text(t, parameter, k->get_rotary_control_value(), text, kBannerTextLimit);
    }
}

void EditorCore::render_banner_text() {
    if (!banner) return;
    // The font engine's colour is shared with every other editor of the
    // toolkit: colour and text go together.
    banner->set_colour(kEditorBannerStyle.r, kEditorBannerStyle.g, kEditorBannerStyle.b);
    banner->set_text(text);
    // A copy of what the banner was given is kept for banner_shown, separate from the buffer the
    // next text is written into.
    editor_copy_text(text, shown, sizeof shown);
}

void EditorCore::control_redraw_parameter_display(bool always) {
    // When the power is off and the profile mutes the banner, nothing changes unless always is
    // set. Otherwise the countdown restarts, so the title returns after start minus title_at
    // ticks: 50 ticks of 50 ms, or 2.5 s.
    if (!always && prof.power_off_mutes_banner && !power_on()) return;
    if (banner) {
        render_banner_text();
        banner->set_control_dirty(true);
    }
    countdown = prof.timing.start;
    program_shown = false;
    signal_gui_update();
}

// Runs when the countdown reaches title_at. It puts the title back, and the countdown keeps
// running toward blank_at.
void EditorCore::revert_text_display1() {
    editor_title_text(*prof.texts, text, kBannerTitleLimit);
    render_banner_text();
    control_redraw_text_banner();
    program_shown = false;
}

// Runs at blank_at. The banner shows the profile's blank string, and a pressed status button is
// released and redrawn at the next tick.
void EditorCore::revert_text_display2() {
    editor_copy_text(prof.texts->blank, text, kBannerTitleLimit);
    render_banner_text();
    control_redraw_text_banner();
    program_shown = false;
    if (status_button) {
        status_button->set_pushbutton_latching_value(0.0f);
        status_button->set_control_dirty(true);
        signal_gui_update();
    }
}

// ---- Edits ----

void EditorCore::begin(int parameter) {
    host.begin_edit(parameter);
}

void EditorCore::end(int parameter) {
    host.end_edit(parameter);
}

// Sends control value k (0..99) of a parameter to the host.
void EditorCore::edit(int parameter, float k) {
    // Turns the control value into a normalised one: 49.5 gives 0.5.
    float v = k / 99.0f;
    // With binary power edits, 0.4 goes to the host as 0 and 0.5 as 1.
    if (parameter == kDunmereParamPower && prof.binary_power_edit) v = v < 0.5f ? 0.0f : 1.0f;
    // Parameters at or past kDunmereProgramParams go to the host without a mirror.
    if (parameter < kDunmereProgramParams) mirrors[parameter] = v;
    host.perform_edit(parameter, v);
    // The host passes the edit straight back on this stack; take it here, as
    // the host's own change (which also writes the text where host changes do).
    if (prof.local_echo) parameter_changed(parameter, v);
    if (prof.mouse == EditorMouseRules::view && parameter == kDunmereParamPower) follow_power_switch();
    // Writes the text here unless the echo already wrote it, so a local echo with host-written
    // texts writes exactly once.
    if (!(prof.local_echo && prof.host_changes_write_text)) write_parameter_text(parameter);
    if (CRotaryControlObject* k = knob(parameter)) k->set_control_dirty(true);
    if (parameter == kDunmereParamEffect && bypass_switch) bypass_switch->set_control_dirty(true);
    signal_gui_update();
}

// The end of every press, in both families of mouse rules: what still holds
// the focus lets go, a grip drag applies its size, a pressed program button
// springs back, and the gestures end as the build ends them.
void EditorCore::release_gesture() {
    if (prof.release_focused_only)
        for (int p = 0; p < kDunmereProgramParams; ++p)
            if (has_focus(p) && !(p == kDunmereParamEffect && prof.bypass_ends_at_once)) end(p);
    for (CRotaryControlObject* k : knobs)
        if (k) k->set_rotary_control_has_focus(false);
    if (power_switch) power_switch->set_rotary_control_has_focus(false);
    for (CPushButtonLatchingObject* b : {bypass_switch, power_button, status_button})
        if (b) b->set_pushbutton_latching_has_focus(false);
    if (banner) banner->set_banner_has_focus(false);
    // A grip drag applies its new size only at release: the geometry, the window and the host's
    // size all change then.
    if (grip.active) {
        grip.active = false;
        control_redraw_ui_size();
    }
    // A pressed program button springs back to 0 and is redrawn at once, not at the next tick.
    for (CPushButtonLatchingObject* b : {left_button, right_button}) {
        if (b && b->get_pushbutton_latching_focus()) {
            b->set_pushbutton_latching_has_focus(false);
            b->set_pushbutton_latching_value(0.0f);
            control_redraw_button(b);
        }
    }
    // When end_order is given, every program parameter is ended in its order, focused or not; the
    // list must hold kDunmereProgramParams entries.
    if (prof.end_order)
        for (int i = 0; i < kDunmereProgramParams; ++i) end(prof.end_order[i]);
}

// ---- The update tick and the redraws ----

bool EditorCore::gui_update_handler() {
    on_core_thread();
    // Host changes go first, so this tick's redraw already includes them.
    drain_mailbox();
    switch (editor_banner_tick(prof.timing, &countdown)) {
    case kBannerStepTitle: revert_text_display1(); break;
    case kBannerStepBlank: revert_text_display2(); break;
    case kBannerStepNone: break;
    }
    // The flag is cleared even while closed, so a whole-window request made then is dropped rather
    // than kept for later.
    if (full_redraw) {
        full_redraw = false;
        if (win && open_flag) win->invalidate(0, 0, geo.width, geo.height);
    }
    redraw_dirty();
    return true;
}

void EditorCore::redraw_dirty() {
    on_core_thread();
    // update_signal gates the scan of dirty flags, so a tick with nothing new does no work.
    if (!update_signal) return;
    update_signal = false;
    redraw_dirty_controls();
}

void EditorCore::redraw_dirty_controls() {
    for (int p = 0; p < kDunmereBandParamCount; ++p)
        if (knobs[p] && knobs[p]->get_control_dirty()) control_redraw_knob(p);
    if (bypass_switch && bypass_switch->get_control_dirty()) control_redraw_button(bypass_switch);
    // The power switch and the POWER button share one redraw, which also repaints the lamp.
    if ((power_switch && power_switch->get_control_dirty()) || (power_button && power_button->get_control_dirty()))
        control_redraw_power();
    if (status_button && status_button->get_control_dirty()) control_redraw_button(status_button);
    if (banner && banner->get_control_dirty()) control_redraw_text_banner();
}

void EditorCore::queue_panel_rect(int x, int y, int w, int h) {
    if (!win) return;
    // The rectangle is given in panel pixels; the geometry maps it to window pixels before the
    // invalidation.
    const EditorPanelRect r = editor_panel_to_window(geo, {x, y, w, h});
    win->invalidate(r.x, r.y, r.width, r.height);
}

void EditorCore::control_redraw_knob(int parameter) {
    if (parameter == kDunmereParamPower) {
        control_redraw_power();
        return;
    }
    CRotaryControlObject* k = knob(parameter);
    if (!k) return;
    // The dirty flag is cleared even when no redraw is possible now; the next full draw paints
    // every control anyway.
    k->set_control_dirty(false);
    // A rectangle is queued only when the knob's redraw reports true.
    if (!can_redraw() || !k->redraw_rotary_control(panel_buffer)) return;
    int x, y, w, h;
    k->get_invalid_area(&x, &y, &w, &h);
    queue_panel_rect(x, y, w, h);
}

void EditorCore::control_redraw_power() {
    if (!power_switch) return;
    power_switch->set_control_dirty(false);
    if (lamp) lamp->set_control_dirty(false);
    if (power_button) power_button->set_control_dirty(false);
    if (!can_redraw()) return;
    int x, y, w, h;
    // The button is redrawn before the switch and the lamp, each of them queueing its own
    // rectangle.
    if (power_button) {
        power_button->redraw_pushbutton_latching(panel_buffer);
        power_button->get_invalid_area(&x, &y, &w, &h);
        queue_panel_rect(x, y, w, h);
    }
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

void EditorCore::control_redraw_button(CPushButtonLatchingObject* b) {
    if (!b) return;
    b->set_control_dirty(false);
    if (!can_redraw()) return;
    b->redraw_pushbutton_latching(panel_buffer);
    int x, y, w, h;
    b->get_invalid_area(&x, &y, &w, &h);
    queue_panel_rect(x, y, w, h);
}

void EditorCore::control_redraw_text_banner() {
    // Closed or not yet drawn: the banner stays dirty for later.
    if (!banner || !can_redraw()) return;
    banner->set_control_dirty(false);
    // The old text is undrawn before the new one is drawn over the same area.
    banner->undraw_banner(panel_buffer);
    banner->draw_banner(panel_buffer);
    int x, y, w, h;
    banner->get_invalid_area(&x, &y, &w, &h);
    queue_panel_rect(x, y, w, h);
}

void EditorCore::control_redraw_ui_size() {
    // The old size is kept so the window can resize from it to the new one.
    const int old_w = geo.width, old_h = geo.height;
    update_geometry();
    // Without an engine only the geometry changes; neither the window nor the host is told.
    if (!engine) return;
    if (win) win->resize(old_w, old_h, geo.width, geo.height);
    // The host is asked for the new size, and an open window is then repainted whole at that size.
    host.request_size(geo.width, geo.height);
    if (win && open_flag) win->invalidate(0, 0, geo.width, geo.height);
}
