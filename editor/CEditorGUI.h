#pragma once
// The plug-in's editor on X11: the 828 x 161 front panel drawn into a window
// of the process-wide toolkit engine, reparented into the host's window and
// scaled by the UI size and the screen's scale factor.
//
// Threads and locks. The host's threads call open, close, getRect and the
// plug-in's updates (setParameter, setProgram, setHostEffEnable); the GUI
// thread runs the window callbacks. Two locks of the editor's own:
// - state_mutex guards the controls, the banner (its text buffer and pixels),
//   the mirrors, the countdown and the program fields. It is never held while
//   the editor calls the plug-in, because the plug-in calls setParameter with
//   its own parameter lock held (order: parameter lock, then state_mutex).
// - drawable_mutex guards the window drawable: its re-creation against its
//   transfer to the window.
// The panel buffer and the window geometry belong to the GUI thread once the
// window is open; open() sets them up before any callback is registered.
#include "editor/editor_banner.h"
#include "editor/editor_geometry.h"
#include "editor/editor_layout.h"
#include "sdk/vst2/AEffEditor.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CBannerObject;
class CFrontPanelObject;
class CLampObject;
class CPushButtonLatchingObject;
class CRotaryControlObject;
struct kvx_pixbuf;
struct kvx_pixmap;

class CEditorGUI : public AEffEditor {
public:
    explicit CEditorGUI(AudioEffect* effect);
    ~CEditorGUI() override;
    CEditorGUI(const CEditorGUI&) = delete;
    CEditorGUI& operator=(const CEditorGUI&) = delete;

    AudioEffect* getEffect() override { return effect; }
    bool getRect(ERect** rect) override;
    // True when the editor window is open afterwards.
    bool open(void* parent) override;
    void close() override;

    // From the plug-in, on the caller's thread.
    void setParameter(int index, float value);
    void setProgram(int program);
    void set_plugin_name(char* name);
    void setHostEffEnable(float enable);

    bool is_editor_open() const { return open_flag.load(); }

private:
    friend struct CEditorGUIProbe; // tests drive the handlers without a GUI thread

    // Opening and closing.
    void start_editor(unsigned long parent_window);
    void start_editor_main();
    void stop_editor();
    int create_gui_objects();
    void cleanup_gui_objects();
    void init_editor();
    void apply_knob_layout(CRotaryControlObject* knob, EditorControl control, float value);
    void apply_button_layout(CPushButtonLatchingObject* button, EditorControl control, float value);

    // Host updates (state_mutex held by the callers).
    void control_update_knob(int parameter, float v);
    void control_update_bypass_switch(float v);
    void control_update_power(float v);
    void control_update_ui_size(float v);
    void write_knob_text(int parameter);
    void parameter_show_power();

    // Banner (state_mutex held).
    void control_redraw_parameter_display();
    void revert_text_display1();
    void revert_text_display2();
    void render_banner_text();
    void show_program_name();
    void fetch_program_name(char (&name)[256]) const;

    // GUI thread.
    void signal_gui_update() { update_signal.store(true); }
    bool gui_update_handler();
    void expose_handler(int x, int y, int w, int h);
    void NeedsRedrawInRect(int x, int y, int w, int h);
    void queue_panel_rect(int x, int y, int w, int h);
    void draw_editor_window_contents();
    void recreate_window_drawable();
    void control_redraw_ui_size();
    void resizeParentWindow(int dw, int dh);
    // Redraws (state_mutex held).
    void control_redraw_knob(EditorControl control);
    void control_redraw_power();
    void control_redraw_bypass_switch();
    void control_redraw_button(CPushButtonLatchingObject* button);
    void control_redraw_text_banner();
    bool can_redraw() const;

    // Mouse (GUI thread).
    void button_press_handler(int x, int y, int button);
    void button_release_handler(int x, int y, int button);
    void motion_notify_handler(int x, int y);
    void double_click_handler(int x, int y, int button);
    void control_update_status_button();
    void control_update_program_button(CPushButtonLatchingObject* button, int step);
    void wheel_step(int px, int py, int step);
    bool knob_hit(EditorControl control, int px, int py); // takes the state lock

    CRotaryControlObject* knob_for(EditorControl control) const;
    void update_geometry(float ui_size);

    // Window callbacks: trampolines to the handlers above.
    static void static_button_press_callback(int x, int y, int button, int window, void* data);
    static void static_button_release_callback(int x, int y, int button, int window, void* data);
    static void static_motion_notify_callback(int x, int y, int window, void* data);
    static void static_double_click_callback(int x, int y, int button, int window, void* data);
    static void static_expose_callback(int x, int y, int w, int h, int window, void* data);
    static bool static_gui_update_callback(void* data);
    static void static_config_notify_callback(int height, int width, int window, void* data);
    static void static_reparent_callback(int x, int y, void* data);
    static void static_client_message_callback(unsigned long message, void* data);
    static void static_create_callback(int height, int width, int window, void* data);
    static void static_window_destroy_callback(int root_x, int root_y, int window, void* data);

    ERect rect{0, 0, 161, 828};
    int32_t window = -1;
    uint32_t window_generation = 0;
    unsigned long parent = 0;
    std::atomic<bool> update_signal{false};
    std::atomic<bool> open_flag{false};
    int32_t banner_countdown = 0;
    EditorGeometry geometry;
    EditorGripDrag grip;
    bool program_name_shown = false;
    std::atomic<bool> grey{false};
    std::atomic<bool> full_redraw_requested{false};
    int32_t current_program = 0;
    float scale = 1.0f;
    float size_factor_x = 1.0f, size_factor_y = 1.0f;
    // Normalised parameter values as the plug-in last told them.
    float mirror[kEditorGestureParams];
    float ui_size = 0.0f;

    kvx_pixmap* window_drawable = nullptr;
    kvx_pixbuf* panel_buffer = nullptr;
    CFrontPanelObject* front_panel = nullptr;
    CPushButtonLatchingObject* bypass_switch = nullptr;
    CRotaryControlObject* lf_peak = nullptr;
    CRotaryControlObject* lf_freq = nullptr;
    CRotaryControlObject* mid_dip = nullptr;
    CRotaryControlObject* mid_freq = nullptr;
    CRotaryControlObject* hf_peak = nullptr;
    CRotaryControlObject* hf_freq = nullptr;
    CRotaryControlObject* power_switch = nullptr;
    CLampObject* lamp = nullptr;
    CPushButtonLatchingObject* status_button = nullptr;
    CPushButtonLatchingObject* left_button = nullptr;
    CPushButtonLatchingObject* right_button = nullptr;
    CBannerObject* banner = nullptr;
    kvx_pixbuf* images[kEditorImageCount] = {};

    char plugin_name[256];
    char banner_text[kBannerBufferSize];
    std::mutex state_mutex;
    std::mutex drawable_mutex;
    std::mutex open_mutex; // one open or close at a time
};
