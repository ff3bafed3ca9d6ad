// CEditorGUI: construction, opening and closing, the controls and images,
// and the layout pass.
#include "editor/CEditorGUI.h"

#include "editor/dunmere_gui_engine.h"
#include "resources/dunmere_images.h"
#include "sdk/vst2/AudioEffectX.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_front_panel.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <unistd.h>

namespace {

// The built-in image of each table entry.
const uint8_t* const kImageData[kEditorImageCount] = {
    dunmere_bypass_switch_image,    dunmere_peak_knob_image,     dunmere_knob_5_position_image,
    dunmere_knob_11_position_image, dunmere_lamp_image,          dunmere_power_switch_image,
    dunmere_front_panel_image,      dunmere_status_button_image, dunmere_left_button_image,
    dunmere_right_button_image,     dunmere_window_icon_image,
};

// After start_editor_main, start_editor waits 250 ms, whether or not the open succeeded.
constexpr useconds_t kOpenSettleMicros = 250000;
// Wait between the two reparent attempts in start_editor_main.
constexpr useconds_t kReparentRetryMicros = 100000;

} // namespace

// Every mirrored parameter starts at 0 except power and effect, which start at 1. The geometry
// starts at UI size 0 and scale 1, until start_editor_main recomputes it with the screen's scale.
CEditorGUI::CEditorGUI(AudioEffect* effect) : AEffEditor(effect) {
    for (float& m : mirror) m = 0.0f;
    mirror[kEditorParamPower] = 1.0f;
    mirror[kEditorParamEffect] = 1.0f;
    geometry = editor_geometry(0.0f, 1.0f);
    editor_copy_text(kEditorPluginName, plugin_name, sizeof plugin_name);
    editor_title_text(kEditorBannerTexts, banner_text, kBannerTitleLimit);
}

// The window is destroyed before the objects are freed, so no callback on the GUI thread can reach
// a deleted control.
CEditorGUI::~CEditorGUI() {
    stop_editor();
    cleanup_gui_objects();
}

// open_mutex serialises open against close. The host handle goes through uintptr_t to unsigned
// long. A call while already open does nothing and returns true; otherwise the result is whether
// this attempt succeeded.
bool CEditorGUI::open(void* parent_window) {
    std::lock_guard<std::mutex> lock(open_mutex);
    if (!open_flag.load()) start_editor(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent_window)));
    return open_flag.load();
}

void CEditorGUI::close() {
    std::lock_guard<std::mutex> lock(open_mutex);
    stop_editor();
}

void CEditorGUI::start_editor(unsigned long parent_window) {
    parent = parent_window;
    start_editor_main();
    usleep(kOpenSettleMicros);
}

// exchange lets only the call that finds the flag set destroy the window. Repeated calls do
// nothing, as do calls after static_window_destroy_callback has cleared the flag.
void CEditorGUI::stop_editor() {
    // The engine waits for a callback of this window that is still running
    // on the GUI thread, so nothing of ours runs there once this returns. The
    // generation keeps a slot that the window manager freed and another
    // editor reused out of reach.
    if (open_flag.exchange(false) && G_GUI_engine) G_GUI_engine->destroy_kvx_window(window, window_generation);
}

void CEditorGUI::start_editor_main() {
    KVX_engine* e = G_GUI_engine;
    // Cleared first, so every early return below leaves the editor reported as closed.
    open_flag.store(false);
    if (!e) {
        log_stdout("** ERROR ** Dunmere: GUI Engine is not running or was not started\n");
        return;
    }
    if (!e->open_display_connection()) {
        log_stdout("** ERROR ** Dunmere: Unable to connect to X server\n");
        return;
    }
    const float screen_scale = e->get_optimum_scale_factor();
    // Without an effect the UI size is 0.
    const float plugin_ui_size = effect ? effect->getParameter(kEditorParamUISize) : 0.0f;
    char title[sizeof plugin_name];
    {
        // scale, ui_size and geometry change under state_mutex. The title is copied to a local
        // buffer so the window calls below run without the lock.
        std::lock_guard<std::mutex> lock(state_mutex);
        scale = screen_scale;
        control_update_ui_size(plugin_ui_size);
        update_geometry(ui_size);
        editor_copy_text(plugin_name, title, sizeof title);
    }
    const int w = geometry.width;
    const int h = geometry.height;

    // this is passed as the callback data that each static callback casts back. A negative id
    // means no window was made.
    window = e->create_new_kvx_window(0, 0, w, h, 1.0f, this);
    if (window < 0) {
        log_stdout("** ERROR ** Dunmere: Could not create GUI window\n");
        return;
    }
    // The generation is stored for stop_editor's destroy call.
    window_generation = e->kvx_window_generation(window);
    e->set_kvx_window_scale_factor(window, 1.0f);
    // Minimum, maximum and base all the same: the window manager cannot resize it.
    e->set_kvx_window_size_policy(w, h, w, h, 0, 0, 0, 0, window);
    // A writable char array is passed, not a string literal.
    char window_class[] = "tarnwave-ui";
    e->set_kvx_window_class(window_class, window);
    // The icon is made once and kept across opens; create_gui_objects skips it for that reason.
    if (!images[kImageWindowIcon])
        images[kImageWindowIcon] = KVX_engine::kvx_pixbuf_new_from_inline(kImageData[kImageWindowIcon], window);
    if (images[kImageWindowIcon]) e->set_kvx_window_icon(images[kImageWindowIcon], window);
    e->set_kvx_window_title(window, title);
    e->set_kvx_window_type_wm_utility(window);
    e->select_kvx_input_events(window);

    if (create_gui_objects() < 0) {
        log_stdout("** ERROR ** Dunmere: Unable to allocate memory for GUI objects\n");
        // The slot goes back to the engine: a failed open holds no window.
        e->destroy_kvx_window(window, window_generation);
        return;
    }
    // Controls are set up and drawn before any callback is registered.
    init_editor();
    draw_editor_window_contents();

    e->register_button_press_callback(window, static_button_press_callback);
    e->register_button_release_callback(window, static_button_release_callback);
    e->register_motion_notify_callback(window, static_motion_notify_callback);
    e->register_configure_callback(window, static_config_notify_callback);
    e->register_expose_callback(window, static_expose_callback);
    e->register_reparent_callback(window, static_reparent_callback);
    e->register_client_message_callback(window, static_client_message_callback);
    e->register_create_callback(window, static_create_callback);
    e->register_window_destroy_callback(window, static_window_destroy_callback);
    e->register_redraw_callback(window, nullptr);
    e->register_double_click_callback(window, static_double_click_callback);
    e->register_gui_update_callback(window, static_gui_update_callback);
    // Ticks every 50 ms drive gui_update_handler through static_gui_update_callback.
    e->set_gui_update_interval(50);

    // A non-zero return is a failure. There are at most two attempts, each failure followed by a
    // 100 ms wait, and the window is shown even if both fail.
    if (e->reparent_kvx_window_to_SYS_window(window, static_cast<kvx_native_window>(parent), 0, 0) != 0) {
        log_stdout("** INFO ** Dunmere: Host suplied window was not valid - retrying\n");
        usleep(kReparentRetryMicros);
        if (e->reparent_kvx_window_to_SYS_window(window, static_cast<kvx_native_window>(parent), 0, 0) != 0) {
            log_stdout("** INFO ** Dunmere: Host suplied window was not valid - retrying\n");
            usleep(kReparentRetryMicros);
        }
    }
    e->show_kvx_window(window);
    // Set last, so open reports success only once the window is shown.
    open_flag.store(true);
}

// Only missing objects are made, so a reopen reuses the controls from an earlier open. nothrow
// leaves a member null when allocation fails. Returns 0 only when every object, every image except
// the icon, and the panel buffer exist, and -1 otherwise.
int CEditorGUI::create_gui_objects() {
    KVX_engine* e = G_GUI_engine;
    std::lock_guard<std::mutex> lock(state_mutex);
    if (!front_panel) front_panel = new (std::nothrow) CFrontPanelObject(e);
    if (!bypass_switch) bypass_switch = new (std::nothrow) CPushButtonLatchingObject(e);
    CRotaryControlObject** knobs[] = {&lf_peak, &lf_freq, &mid_dip, &mid_freq, &hf_peak, &hf_freq};
    for (CRotaryControlObject** knob : knobs)
        if (!*knob) *knob = new (std::nothrow) CRotaryControlObject(e);
    if (!lamp) lamp = new (std::nothrow) CLampObject(e);
    if (!power_switch) power_switch = new (std::nothrow) CRotaryControlObject(e);
    CPushButtonLatchingObject** buttons[] = {&status_button, &left_button, &right_button};
    for (CPushButtonLatchingObject** button : buttons)
        if (!*button) *button = new (std::nothrow) CPushButtonLatchingObject(e);
    if (!banner) banner = new (std::nothrow) CBannerObject(e, G_FONT_engine);

    for (int i = 0; i < kEditorImageCount; ++i) {
        if (i == kImageWindowIcon) continue; // made and set by the opening itself
        // Images kept from an earlier open are moved to the new window instead of being decoded
        // again.
        if (images[i])
            KVX_engine::kvx_pixbuf_reparent(images[i], window);
        else
            images[i] = KVX_engine::kvx_pixbuf_new_from_inline(kImageData[i], window);
    }
    // The panel buffer keeps the window it was first made for.
    if (!panel_buffer)
        panel_buffer = KVX_engine::kvx_pixbuf_new_with_allocation(kEditorPanelWidth, kEditorPanelHeight, window);

    // The knob and button arrays are reused, so every member listed in them is checked.
    bool complete = front_panel && bypass_switch && lamp && power_switch && banner && panel_buffer;
    for (CRotaryControlObject** knob : knobs) complete = complete && *knob;
    for (CPushButtonLatchingObject** button : buttons) complete = complete && *button;
    for (int i = 0; i < kEditorImageCount; ++i) complete = complete && (i == kImageWindowIcon || images[i]);
    return complete ? 0 : -1;
}

// delete on null does nothing, so this is fine after a partial create_gui_objects. Every pointer
// is reset so a later create makes new objects.
void CEditorGUI::cleanup_gui_objects() {
    std::lock_guard<std::mutex> lock(state_mutex);
    delete front_panel;
    delete bypass_switch;
    delete lf_peak;
    delete lf_freq;
    delete mid_dip;
    delete mid_freq;
    delete hf_peak;
    delete hf_freq;
    delete power_switch;
    delete lamp;
    delete status_button;
    delete left_button;
    delete right_button;
    delete banner; // frees its own pixels
    front_panel = nullptr;
    bypass_switch = nullptr;
    lf_peak = lf_freq = mid_dip = mid_freq = hf_peak = hf_freq = power_switch = nullptr;
    lamp = nullptr;
    status_button = left_button = right_button = nullptr;
    banner = nullptr;
    for (kvx_pixbuf*& image : images) {
        if (image) KVX_engine::kvx_pixbuf_destroy(image);
        image = nullptr;
    }
    {
        // drawable_mutex is taken here while state_mutex is held.
        std::lock_guard<std::mutex> drawable_lock(drawable_mutex);
        // The pixmap is destroyed only while the engine exists, but the pointer is cleared either
        // way.
        if (window_drawable && G_GUI_engine) G_GUI_engine->kvx_pixmap_destroy(window_drawable);
        window_drawable = nullptr;
    }
    if (panel_buffer) KVX_engine::kvx_pixbuf_destroy_with_allocation(panel_buffer);
    panel_buffer = nullptr;
}

// Copies the control's table entry onto the knob, with the value set after the geometry.
// init_editor passes values scaled from 0..1 to 0..99.
void CEditorGUI::apply_knob_layout(CRotaryControlObject* knob, EditorControl control, float value) {
    const EditorControlLayout& l = kEditorLayout[control];
    knob->set_front_panel_pixbuf(images[kImageFrontPanel]);
    knob->set_rotary_control_pixbuf(images[l.image]);
    knob->set_rotary_control_size_x(l.size_x);
    knob->set_rotary_control_size_y(l.size_y);
    knob->set_rotary_control_pos_x(l.pos_x);
    knob->set_rotary_control_pos_y(l.pos_y);
    knob->set_rotary_control_pad_left(l.pad_left);
    knob->set_rotary_control_pad_right(l.pad_right);
    knob->set_rotary_control_pad_top(l.pad_top);
    knob->set_rotary_control_pad_bottom(l.pad_bottom);
    knob->set_rotary_control_nframes(l.nframes);
    knob->set_rotary_control_focus_x(l.focus_x);
    knob->set_rotary_control_focus_y(l.focus_y);
    knob->set_offset_x(l.offset_x);
    knob->set_offset_y(l.offset_y);
    knob->enable_inertia(l.inertia);
    knob->set_rotary_control_has_focus(false);
    knob->set_rotary_control_value(value);
}

void CEditorGUI::apply_button_layout(CPushButtonLatchingObject* button, EditorControl control, float value) {
    const EditorControlLayout& l = kEditorLayout[control];
    button->set_front_panel_pixbuf(images[kImageFrontPanel]);
    button->set_pushbutton_latching_pixbuf(images[l.image]);
    button->set_pushbutton_latching_size_x(l.size_x);
    button->set_pushbutton_latching_size_y(l.size_y);
    button->set_pushbutton_latching_pos_x(l.pos_x);
    button->set_pushbutton_latching_pos_y(l.pos_y);
    button->set_pushbutton_latching_pad_left(l.pad_left);
    button->set_pushbutton_latching_pad_right(l.pad_right);
    button->set_pushbutton_latching_pad_top(l.pad_top);
    button->set_pushbutton_latching_pad_bottom(l.pad_bottom);
    button->set_pushbutton_latching_nframes(l.nframes);
    button->set_pushbutton_latching_focus_x(l.focus_x);
    button->set_pushbutton_latching_focus_y(l.focus_y);
    button->set_offset_x(l.offset_x);
    button->set_offset_y(l.offset_y);
    button->set_pushbutton_latching_has_focus(false);
    button->set_pushbutton_latching_value(value);
}

// The power switch is a rotary control too. Any control without a knob gives null.
CRotaryControlObject* CEditorGUI::knob_for(EditorControl control) const {
    switch (control) {
    case kControlLFPeak: return lf_peak;
    case kControlLFFreq: return lf_freq;
    case kControlMidDip: return mid_dip;
    case kControlMidFreq: return mid_freq;
    case kControlHFPeak: return hf_peak;
    case kControlHFFreq: return hf_freq;
    case kControlPowerSwitch: return power_switch;
    default: return nullptr;
    }
}

// Members are used without null checks, so create_gui_objects must have returned 0 first. Mirrored
// values are scaled by 99; power at 1.0 becomes lamp value 99, and each knob reads the mirror slot
// named by its table entry's parameter.
void CEditorGUI::init_editor() {
    std::lock_guard<std::mutex> lock(state_mutex);
    const EditorControlLayout& panel = kEditorLayout[kControlFrontPanel];
    front_panel->set_front_panel_pixbuf(images[kImageFrontPanel]);
    front_panel->set_front_panel_width(panel.size_x);
    front_panel->set_front_panel_height(panel.size_y);
    front_panel->set_front_panel_offset_x(panel.offset_x);
    front_panel->set_front_panel_offset_y(panel.offset_y);

    apply_button_layout(bypass_switch, kControlBypassSwitch, mirror[kEditorParamEffect] * 99.0f);
    for (EditorControl control : kEditorKnobOrder) {
        const int parameter = kEditorLayout[control].parameter;
        apply_knob_layout(knob_for(control), control, mirror[parameter] * 99.0f);
    }

    const EditorControlLayout& l = kEditorLayout[kControlLamp];
    lamp->set_front_panel_pixbuf(images[kImageFrontPanel]);
    lamp->set_lamp_pixbuf(images[l.image]);
    lamp->set_lamp_size_x(l.size_x);
    lamp->set_lamp_size_y(l.size_y);
    lamp->set_lamp_pos_x(l.pos_x);
    lamp->set_lamp_pos_y(l.pos_y);
    lamp->set_lamp_pad_left(l.pad_left);
    lamp->set_lamp_pad_right(l.pad_right);
    lamp->set_lamp_pad_top(l.pad_top);
    lamp->set_lamp_pad_bottom(l.pad_bottom);
    lamp->set_lamp_nframes(l.nframes);
    lamp->set_lamp_focus_x(l.focus_x);
    lamp->set_lamp_focus_y(l.focus_y);
    lamp->set_offset_x(l.offset_x);
    lamp->set_offset_y(l.offset_y);
    lamp->set_lamp_has_focus(false);
    lamp->set_lamp_value(mirror[kEditorParamPower] * 99.0f);

    // The three latching buttons always start at 0, not from the mirror.
    apply_button_layout(status_button, kControlStatusButton, 0.0f);
    apply_button_layout(left_button, kControlLeftButton, 0.0f);
    apply_button_layout(right_button, kControlRightButton, 0.0f);

    editor_title_text(kEditorBannerTexts, banner_text, kBannerTitleLimit);
    const EditorControlLayout& b = kEditorLayout[kControlBanner];
    banner->set_front_panel_pixbuf(images[kImageFrontPanel]);
    banner->set_value(kEditorBannerStyle.scroll);
    banner->set_x_pos(b.pos_x);
    banner->set_y_pos(b.pos_y);
    banner->set_x_size(b.size_x);
    banner->set_y_size(b.size_y);
    banner->set_offset_x(b.offset_x);
    banner->set_offset_y(b.offset_y);
    banner->set_max_chars(kEditorBannerStyle.max_chars);
    banner->set_bold(kEditorBannerStyle.bold);
    banner->enable_frame(kEditorBannerStyle.frame);
    banner->set_banner_has_focus(false);
    // init_banner runs after every setting above, then the text is rendered and the countdown
    // restarts from the timing table's start value.
    banner->init_banner(window);
    render_banner_text();
    banner_countdown = kEditorBannerTiming50ms.start;
}

// Both axes take geometry.u, so the editor scales uniformly.
void CEditorGUI::update_geometry(float size) {
    geometry = editor_geometry(size, scale);
    size_factor_x = size_factor_y = geometry.u;
}

// ---- Window callbacks ----

void CEditorGUI::static_button_press_callback(int x, int y, int button, int, void* data) {
    // data is the CEditorGUI given to create_new_kvx_window.
    static_cast<CEditorGUI*>(data)->button_press_handler(x, y, button);
}

void CEditorGUI::static_button_release_callback(int x, int y, int button, int, void* data) {
    static_cast<CEditorGUI*>(data)->button_release_handler(x, y, button);
}

void CEditorGUI::static_motion_notify_callback(int x, int y, int, void* data) {
    static_cast<CEditorGUI*>(data)->motion_notify_handler(x, y);
}

void CEditorGUI::static_double_click_callback(int x, int y, int button, int, void* data) {
    static_cast<CEditorGUI*>(data)->double_click_handler(x, y, button);
}

void CEditorGUI::static_expose_callback(int x, int y, int w, int h, int, void* data) {
    static_cast<CEditorGUI*>(data)->expose_handler(x, y, w, h);
}

// Always returns true after running the handler.
bool CEditorGUI::static_gui_update_callback(void* data) {
    static_cast<CEditorGUI*>(data)->gui_update_handler();
    return true;
}

// Configure, reparent, client-message and create events are ignored.
void CEditorGUI::static_config_notify_callback(int, int, int, void*) {}
void CEditorGUI::static_reparent_callback(int, int, void*) {}
void CEditorGUI::static_client_message_callback(unsigned long, void*) {}
void CEditorGUI::static_create_callback(int, int, int, void*) {}

// Only the flag is cleared, so a later stop_editor does not destroy the window again. The objects
// stay for reuse or for the destructor.
void CEditorGUI::static_window_destroy_callback(int, int, int, void* data) {
    // The window manager closed the window; the engine has freed it.
    static_cast<CEditorGUI*>(data)->open_flag.store(false);
}
