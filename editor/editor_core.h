#pragma once
// The editor core: the one controller behind every editor of the plug-in.
// It owns the controls, their images, the panel buffer (editor_layout.h), the mirrors
// of the parameter values, the banner text and its countdown, the gestures,
// hit tests, wheel, grip drag and double clicks, program stepping, sizes and
// redraw scheduling. It knows no window system and no plug-in format: it
// talks to the host through EditorHost and to its window through
// EditorWindow, and every difference between the editors is a row of
// EditorProfile.
//
// Threads: the core runs on one thread at a time: the editor's while its
// window is open (the toolkit's GUI thread on X11, the host's UI thread on
// Win32, the main thread on macOS), and its owner's while no window
// callbacks can run (its set-up before an opening, the opening itself, and
// once the window is gone). Changes a host makes on other threads arrive
// through mailbox() and are applied at the update tick. The core moves to
// another thread only at a hand-over: the end of an opening (set_open(true):
// an X11 opening may run on the host's thread before the GUI thread's loop
// starts, and that thread then serves the window), and hand_over(), where
// its window code knows that no callbacks of a window can run (an opening
// begins, or a closed window is gone). Construction and destruction are the
// owner's. Trees built with the thread check (editor_core_thread.h) check
// the rule: the first call after construction or a hand-over binds the core
// to its thread, and any later call but mailbox() and hand_over() from
// another thread stops the process.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "editor/editor_banner.h"
#include "editor/editor_geometry.h"
#include "editor/editor_layout.h"
#include "editor/editor_mailbox.h"
#include "editor/editor_profile.h"

class CBannerObject;
class CFrontPanelObject;
class CLampObject;
class CPushButtonLatchingObject;
class CRotaryControlObject;
class EditorHost;
class EditorWindow;
class KVX_engine;
class KVX_font_engine;
struct kvx_pixbuf;

// Makes one of the editor's images for a toolkit window; null when it cannot.
typedef kvx_pixbuf* (*EditorImageLoader)(EditorImage image, int window);

class EditorCore final : private EditorMailbox::Sink {
public:
    EditorCore(const EditorProfile& profile, EditorHost& host, EditorImageLoader images);
    ~EditorCore();
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;

    const EditorProfile& profile() const;
    // Host changes from any thread.
    EditorMailbox& mailbox() { return box; }

    // ---- Opening and closing ----
    void set_engines(KVX_engine* engine, KVX_font_engine* fonts);
    // The window the core draws in and its toolkit index; null and -1 while closed.
    void set_window(EditorWindow* window, int window_index);
    // Opening ends with set_open(true); until then no window callbacks can
    // run, so the opening may run on its caller's thread.
    void set_open(bool open);
    bool is_open() const;
    // No window callbacks can run now: the core may go to another thread,
    // whose next call binds it. Any thread may call it.
    void hand_over();

    // Sizes. The screen scale and the UI size (ui_size sizing) or the host's
    // size (host_size sizing) decide the geometry.
    void set_screen_scale(float scale);
    void set_ui_size(float size); // 0..1
    float ui_size() const;
    void set_host_size(int width, int height);
    const EditorGeometry& geometry() const;

    // Makes every missing control and image for the window: 0, or -1 when
    // one could not be made.
    int create_gui_objects();
    // Lays the controls out from the mirrors, with the title on the banner.
    void init_editor();
    // Draws the whole panel into the panel buffer (made when missing).
    void draw_editor_window_contents();
    // A panel buffer the window keeps itself (the Cocoa views' panel surface):
    // drawn into from now on, never freed by the core. Null gives the core
    // back its own buffer, made at the next full draw.
    void set_panel_buffer(kvx_pixbuf* buffer);
    void cleanup_gui_objects();
    kvx_pixbuf* panel() const;
    kvx_pixbuf* image(EditorImage i) const;
    // Makes one more image through the core's loader (a window's icon, say).
    kvx_pixbuf* load(EditorImage i, int window_index) const;
    bool grey() const;

    // ---- Host changes on the core's own thread ----
    void drain_mailbox();
    // A mailbox its owner keeps beyond the core's life (host threads post
    // into it while the window may come and go).
    void drain_mailbox(EditorMailbox& from);
    void host_parameter(int parameter, float value);
    void host_grey(bool grey);
    void host_program(int program, bool show);

    // ---- Window events (the core's thread) ----
    // The update tick: host changes, the banner countdown, redraws.
    bool gui_update_handler();
    // Redraws the controls that changed since the last tick now (after host
    // changes made on the core's thread).
    void redraw_dirty();
    // Window pixels; button codes as the window delivers them (the profile
    // names the left button, the right button and the wheel).
    void button_press_handler(int x, int y, int button, uint32_t modifiers = 0);
    void button_release_handler(int x, int y, int button);
    void motion_notify_handler(int x, int y);
    void double_click_handler(int x, int y, int button, uint32_t modifiers = 0);

    // The view family (Cocoa): view points (truncated), the event's own deltas
    // and click count, and the wheel's vertical delta with the device's
    // direction already applied.
    void mouse_down(int x, int y, uint32_t modifiers = 0);
    void mouse_dragged(int x, int y, float delta_x, float delta_y);
    void mouse_up(int click_count);
    void scroll_wheel(int x, int y, float delta_y);
    // A press of the secondary (right) button: where presses are offered to
    // the host, each parameter control under it is offered (the host may show
    // its own menu for it); the editor itself does nothing with the press.
    void secondary_mouse_down(int x, int y, uint32_t modifiers);

    // ---- Reading the state ----
    // The text buffer (what the banner shows next) and what it shows now.
    const char* banner_text() const;
    const char* banner_shown() const;
    int32_t banner_countdown() const;
    int32_t current_program() const;
    bool program_display_awake() const;
    float mirror(int parameter) const;

private:
    friend struct EditorCoreProbe; // tests look at the controls

    // The thread rule (editor_core_thread.h, the core's own sources only):
    // empty unless the core is built with the thread check.
    inline void on_core_thread() const;
    inline void release_core_thread();
    // The thread the core is bound to; none before its first call and after
    // an opening ends. Kept in every build, so the class is the same with
    // the check and without.
    mutable std::atomic<std::thread::id> core_thread{};

    // EditorMailbox::Sink: host changes, applied on the core's thread.
    void parameter_changed(int parameter, float value) override;
    void grey_changed(bool grey) override;
    void program_changed(int program, bool show) override;

    // Controls.
    void free_gui_objects();                         // cleanup_gui_objects, also at destruction
    CRotaryControlObject* knob(int parameter) const; // the bands and the power switch
    bool power_on() const;
    bool has_focus(int parameter) const;      // of the parameter's control
    float control_value(int parameter) const; // 0..99

    // Texts and the banner.
    void write_parameter_text(int parameter);
    void write_text(const char* t, size_t limit);
    void render_banner_text();
    // Shows the text buffer on the banner: countdown from the start, program
    // display asleep. `always`: also while the power is off.
    void control_redraw_parameter_display(bool always = false);
    void revert_text_display1();
    void revert_text_display2();
    void show_program_name(int program, bool always);

    // Edits.
    void edit(int parameter, float control_value);
    void release_gesture();
    void begin(int parameter);
    void end(int parameter);

    // Redraws.
    void signal_gui_update() { update_signal = true; }
    bool can_redraw() const { return panel_buffer && open_flag; }
    void queue_panel_rect(int x, int y, int w, int h);
    void control_redraw_knob(int parameter);
    void control_redraw_power();
    void control_redraw_button(CPushButtonLatchingObject* button);
    void control_redraw_text_banner();
    void control_redraw_ui_size();
    void redraw_dirty_controls();
    void update_geometry();

    // Gestures of the panel family (editor_gestures_panel.cpp).
    void panel_wheel(int px, int py, int step);
    void panel_press_knobs(int px, int py, int button, uint32_t modifiers);
    void panel_press_buttons(int x, int y, int px, int py, int button, uint32_t modifiers);
    bool panel_double_click_knob(int px, int py);
    bool on_a_button(int px, int py) const;
    uint32_t press_modifiers(int button, uint32_t modifiers) const;

    // Gestures of the view family (editor_gestures_view.cpp).
    bool view_press_buttons(int x, int y, int px, int py, uint32_t modifiers);
    void view_press_knobs(int px, int py, uint32_t modifiers);
    void view_double_click();
    void view_grip_drag(float delta_x, float delta_y);
    // The lamp and the POWER button follow the power switch.
    void follow_power_switch();

    // The top-strip buttons (editor_programs.cpp).
    void control_update_status_button();
    bool press_program_button(int px, int py);
    void control_update_program_button(CPushButtonLatchingObject* button, int step);
    void apply_own_program();

    const EditorProfile& prof;
    EditorHost& host;
    EditorImageLoader load_image;
    EditorMailbox box;
    KVX_engine* engine = nullptr;
    KVX_font_engine* fonts = nullptr;
    EditorWindow* win = nullptr;
    int32_t window = -1;
    bool open_flag = false;

    EditorGeometry geo;
    float scale = 1.0f;
    float ui_size_value = 0.0f;
    int32_t host_width = 0, host_height = 0;
    EditorGripDrag grip;

    // Normalised values of parameters 0-7 as last told or edited.
    float mirrors[kDunmereProgramParams];
    bool grey_flag = false;
    bool full_redraw = false;
    bool update_signal = false;

    char text[kBannerBufferSize];
    char shown[kBannerBufferSize] = {};
    int32_t countdown = 0;
    bool program_shown = false;
    int32_t program = 0;

    kvx_pixbuf* panel_buffer = nullptr;
    bool panel_owned = true; // false while the window lends its own buffer
    kvx_pixbuf* images[kEditorImageCount] = {};
    CFrontPanelObject* front_panel = nullptr;
    CPushButtonLatchingObject* bypass_switch = nullptr;
    CRotaryControlObject* knobs[kDunmereBandParamCount] = {};
    CRotaryControlObject* power_switch = nullptr;
    CLampObject* lamp = nullptr;
    CPushButtonLatchingObject* status_button = nullptr;
    CPushButtonLatchingObject* left_button = nullptr;
    CPushButtonLatchingObject* right_button = nullptr;
    CPushButtonLatchingObject* power_button = nullptr;
    CBannerObject* banner = nullptr;
};
