#pragma once
// The toolkit window an editor draws in on X11 and Win32: a window of the
// process-wide KVX_engine inside the host's window, its drawable, the expose
// path (the panel scaled or copied into the drawable, then put on the window
// in colour or grey), and the callbacks that feed the editor core. What the
// two window systems do differently is a row of EditorKvxRules.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "editor/editor_window.h"
#include "ui/kvx_engine.h"

class EditorCore;
class EditorHostGate;
class KVX_font_engine;
struct kvx_pixbuf;

struct EditorKvxRules {
    bool reparent;       // made top-level, then reparented into the host's window, once retried
    bool grow_parent;    // the host's window grows and shrinks with the editor
    bool always_stretch; // the panel is resampled also at zoom 1
    int32_t grip;        // the background's grip at scale 1; 0: none
    uint32_t settle_us;  // the host's thread waits this long after opening
};

// X11: reparents, settles for 250 ms. Every editor reports a failed opening
// on standard output.
extern const EditorKvxRules kEditorKvxRulesX11;
// Win32: child windows. The VST2 editor grows the host's window with
// its UI size; the VST3 view always resamples the panel (the host sizes it);
// the AAX editor's background has no grip.
extern const EditorKvxRules kEditorKvxRulesWindowsVst2;
extern const EditorKvxRules kEditorKvxRulesWindowsVst3;
extern const EditorKvxRules kEditorKvxRulesWindowsAax;

// How long an editor's teardown waits for a window whose handler is still
// running elsewhere (editor_kvx_teardown); after that what the handler uses
// is left alive rather than freed under it (editor_kvx_parts.h).
constexpr int kEditorTeardownWaitMs = 10000;

class EditorKvxWindow : public EditorWindow {
public:
    // `gate` is the one the core calls its host through.
    EditorKvxWindow(EditorCore& core, EditorHostGate& gate, const EditorKvxRules& rules);
    ~EditorKvxWindow() override;
    EditorKvxWindow(const EditorKvxWindow&) = delete;
    EditorKvxWindow& operator=(const EditorKvxWindow&) = delete;

    // Sets the core up for an opening (its engines, its sizes, the host's
    // changes so far); runs on the window's thread.
    typedef void (*EditorPrepare)(EditorCore& core, void* data);
    // Opens the editor's window in the host's window, with the core's
    // geometry. Once the last window is gone the core is handed over to the
    // opening: everything that touches it (prepare first, then the window,
    // the controls and the first drawing) runs on the engine's GUI thread
    // while the caller waits, or on the caller's thread where that is the
    // window's thread. True when open.
    bool open(KVX_engine* engine, kvx_native_window parent, const char* title, EditorPrepare prepare = nullptr,
              void* prepare_data = nullptr);
    // Asks for the window to go. The edits its gestures began end on the
    // calling thread, and the core's later calls go nowhere until the next
    // opening (EditorHostGate::close). Never waits for a handler that is
    // running: the window's own thread destroys it once the handler returns.
    void close();
    bool is_open();
    // Waits at most `ms` milliseconds until no callback of a closed window
    // can run any more; false when one still might.
    bool wait_until_gone(int ms);
    // True on the window's own thread while a handler of its engine runs
    // there: a window closed then goes only once that handler has returned.
    bool handler_runs_here() const;
    int window_index() const { return window; }

    // EditorWindow: called by the core on the window's thread.
    void invalidate(int x, int y, int width, int height) override;
    void resize(int old_w, int old_h, int width, int height) override;
    void capture_pointer(bool captured) override;

private:
    // What an opening hands to the window's thread, and its outcome.
    struct Opening {
        EditorKvxWindow* self;
        KVX_engine* engine;
        kvx_native_window parent;
        const char* title;
        EditorPrepare prepare;
        void* prepare_data;
        bool opened;
    };
    static void open_on_window_thread(void* opening);
    bool create_window(const Opening& opening);
    void fail(const char* message);
    void register_callbacks();
    void recreate_drawable();
    void draw_contents();
    void expose(int x, int y, int w, int h);
    void window_destroyed();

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

    EditorCore& core;
    EditorHostGate& gate;
    const EditorKvxRules& rules;
    KVX_engine* engine = nullptr;
    int32_t window = -1;
    uint32_t generation = 0;
    kvx_native_window parent = 0;
    std::atomic<bool> open_flag{false};
    kvx_pixbuf* icon = nullptr;
    kvx_pixmap* drawable = nullptr;
    // Guards the drawable: its re-creation against its transfer to the window.
    std::mutex drawable_mutex;
};
