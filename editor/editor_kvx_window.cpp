#include "editor/editor_kvx_window.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "editor/dunmere_log.h"
#include "editor/editor_core.h"
#include "editor/editor_host_gate.h"

namespace {

constexpr useconds_t kReparentRetryMicros = 100000;
// How long the host's thread waits for the GUI thread to take the opening.
constexpr int kOpenWaitMs = 2000;

} // namespace

const EditorKvxRules kEditorKvxRulesX11 = {
    /*reparent*/ true,
    /*grow_parent*/ false,
    /*always_stretch*/ false,
    /*grip*/ 20,
    /*settle_us*/ 250000,
};

const EditorKvxRules kEditorKvxRulesWindowsVst2 = {
    /*reparent*/ false,
    /*grow_parent*/ true,
    /*always_stretch*/ false,
    /*grip*/ 20,
    /*settle_us*/ 0,
};

const EditorKvxRules kEditorKvxRulesWindowsVst3 = {
    /*reparent*/ false,
    /*grow_parent*/ false,
    /*always_stretch*/ true,
    /*grip*/ 20,
    /*settle_us*/ 0,
};

const EditorKvxRules kEditorKvxRulesWindowsAax = {
    /*reparent*/ false,
    /*grow_parent*/ false,
    /*always_stretch*/ false,
    /*grip*/ 0,
    /*settle_us*/ 0,
};

EditorKvxWindow::EditorKvxWindow(EditorCore& c, EditorHostGate& g, const EditorKvxRules& r)
    : core(c), gate(g), rules(r) {}

EditorKvxWindow::~EditorKvxWindow() {
    if (drawable && engine) engine->kvx_pixmap_destroy(drawable);
    if (icon) KVX_engine::kvx_pixbuf_destroy(icon);
}

void EditorKvxWindow::fail(const char* message) {
    log_stdout("%s", message);
}

bool EditorKvxWindow::is_open() {
    return open_flag.load() && engine && engine->kvx_window_alive(window, generation);
}

bool EditorKvxWindow::open(KVX_engine* e, kvx_native_window host_window, const char* title, EditorPrepare prepare,
                           void* prepare_data) {
    if (is_open()) return true;
    // A window the host destroyed behind our back, or one still closing.
    if (!wait_until_gone(2000)) return false;
    open_flag.store(false);
    gate.reopen();
    // No callback of a window runs any more: the opening's thread may differ
    // from the last window's (or from the thread that set the core up).
    core.hand_over();
    if (!e) {
        fail("** ERROR ** Dunmere: GUI Engine is not running or was not started\n");
        return false;
    }
    if (!e->open_display_connection()) {
        fail("** ERROR ** Dunmere: Unable to connect to X server\n");
        return false;
    }
    // The core, its controls and the font engine belong to the window's
    // thread: everything that touches them runs there, while this thread
    // waits. A GUI thread that does not get to it in time fails the open.
    Opening opening{this, e, host_window, title, prepare, prepare_data, false};
    if (!e->run_on_gui_thread(open_on_window_thread, &opening, kOpenWaitMs)) {
        fail("** ERROR ** Dunmere: GUI thread did not open the editor\n");
        return false;
    }
    if (!opening.opened) return false;

    if (rules.reparent && e->embed_kvx_window(window, parent, 0, 0) != 0) {
        fail("** INFO ** Dunmere: Host suplied window was not valid - retrying\n");
        usleep(kReparentRetryMicros);
        if (e->embed_kvx_window(window, parent, 0, 0) != 0) {
            fail("** INFO ** Dunmere: Host suplied window was not valid - retrying\n");
            usleep(kReparentRetryMicros);
        }
    }
    open_flag.store(true);
    e->show_kvx_window(window);
    if (rules.settle_us) usleep(rules.settle_us);
    return true;
}

void EditorKvxWindow::open_on_window_thread(void* data) {
    Opening& o = *static_cast<Opening*>(data);
    o.opened = o.self->create_window(o);
}

bool EditorKvxWindow::create_window(const Opening& o) {
    KVX_engine* e = o.engine;
    core.set_open(false);
    core.set_window(nullptr, -1);
    if (o.prepare) o.prepare(core, o.prepare_data);
    if (drawable && engine) engine->kvx_pixmap_destroy(drawable);
    drawable = nullptr;
    engine = e;
    parent = o.parent;
    core.set_screen_scale(e->get_optimum_scale_factor());
    const EditorGeometry& g = core.geometry();
    const int w = g.width, h = g.height;

    window = rules.reparent ? e->create_new_kvx_window(0, 0, w, h, 1.0f, this)
                            : e->create_new_kvx_child_window(parent, 0, 0, w, h, 1.0f, this);
    if (window < 0) {
        fail("** ERROR ** Dunmere: Could not create GUI window\n");
        return false;
    }
    generation = e->kvx_window_generation(window);
    e->set_kvx_window_scale_factor(window, 1.0f);
    // Minimum, maximum and base all the same: the window manager cannot resize it.
    e->set_kvx_window_size_policy(w, h, w, h, 0, 0, 0, 0, window);
    char window_class[] = "tarnwave-ui";
    e->set_kvx_window_class(window_class, window);
    if (!icon) icon = core.load(kImageWindowIcon, window);
    if (icon) e->set_kvx_window_icon(icon, window);
    e->set_kvx_window_title(window, o.title);
    e->set_kvx_window_type_wm_utility(window);
    e->select_kvx_input_events(window);

    core.set_window(this, window);
    if (core.create_gui_objects() < 0) {
        fail("** ERROR ** Dunmere: Unable to allocate memory for GUI objects\n");
        // The slot goes back to the engine: a failed open holds no window.
        e->destroy_kvx_window(window, generation);
        core.set_window(nullptr, -1);
        return false;
    }
    core.init_editor();
    draw_contents();
    core.set_open(true);
    register_callbacks();
    return true;
}

void EditorKvxWindow::register_callbacks() {
    engine->set_gui_update_interval(50);
    engine->register_button_press_callback(window, static_button_press_callback);
    engine->register_button_release_callback(window, static_button_release_callback);
    engine->register_motion_notify_callback(window, static_motion_notify_callback);
    engine->register_configure_callback(window, static_config_notify_callback);
    engine->register_expose_callback(window, static_expose_callback);
    engine->register_reparent_callback(window, static_reparent_callback);
    engine->register_client_message_callback(window, static_client_message_callback);
    engine->register_create_callback(window, static_create_callback);
    engine->register_window_destroy_callback(window, static_window_destroy_callback);
    engine->register_redraw_callback(window, nullptr);
    engine->register_double_click_callback(window, static_double_click_callback);
    // Last: on Win32 this starts the window's timer.
    engine->register_gui_update_callback(window, static_gui_update_callback);
}

void EditorKvxWindow::close() {
    // The release that would end the gestures' edits never comes: they end
    // here, and a handler still running reaches the host no more.
    gate.close();
    // The generation keeps a slot that the host or the window manager freed,
    // and another editor reused, out of reach.
    if (open_flag.exchange(false) && engine) engine->request_destroy_kvx_window(window, generation);
}

bool EditorKvxWindow::handler_runs_here() const {
    return engine && engine->callback_runs_on_this_thread();
}

bool EditorKvxWindow::wait_until_gone(int ms) {
    if (!engine || window < 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (engine->kvx_window_alive(window, generation)) {
        if (open_flag.load()) return true; // still ours and open
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// ---- Drawing ----

void EditorKvxWindow::recreate_drawable() {
    if (drawable) engine->kvx_pixmap_destroy(drawable);
    const EditorGeometry& g = core.geometry();
    const float s = g.scale;
    drawable = engine->kvx_pixmap_create_fixed(g.width, g.height, 112, 112, 112,
                                               static_cast<int>(static_cast<float>(rules.grip) * s),
                                               static_cast<int>(s), static_cast<int>(8.0f * s), static_cast<int>(s));
}

void EditorKvxWindow::draw_contents() {
    {
        std::lock_guard<std::mutex> lock(drawable_mutex);
        recreate_drawable();
    }
    core.draw_editor_window_contents();
}

void EditorKvxWindow::expose(int x, int y, int w, int h) {
    const kvx_pixbuf* panel = core.panel();
    if (!engine || !panel) return;
    const EditorGeometry& g = core.geometry();
    std::lock_guard<std::mutex> lock(drawable_mutex);
    if (!drawable) return;
    if (rules.always_stretch || g.zoom > 1.0f || g.panel_x != 0 || g.panel_y != 0)
        engine->kvx_stretch_blit_pixbuf_CATROM2(panel, drawable, x, y, w, h, g.panel_x, g.panel_y, g.zoom);
    else
        engine->kvx_blit_pixbuf_fixed(drawable, panel, x, y, x, y, w, h);
    if (core.grey())
        engine->kvx_draw_kvx_drawable_mono(window, drawable, x, y, x, y, w, h, g.scale);
    else
        engine->kvx_draw_kvx_drawable(window, drawable, x, y, x, y, w, h);
}

void EditorKvxWindow::invalidate(int x, int y, int width, int height) {
    if (engine && window >= 0) engine->kvx_queue_redraw(window, x, y, width, height);
}

void EditorKvxWindow::resize(int old_w, int old_h, int width, int height) {
    if (!engine) return;
    {
        std::lock_guard<std::mutex> lock(drawable_mutex);
        if (!drawable) return;
        engine->kvx_window_resize(window, width, height);
        recreate_drawable();
    }
    // The host's window grows or shrinks by as much as the editor did.
    if (rules.grow_parent) engine->kvx_resize_native_window_by(parent, width - old_w, height - old_h);
}

void EditorKvxWindow::capture_pointer(bool captured) {
    if (!engine) return;
    if (captured)
        engine->kvx_window_grab(window);
    else
        engine->kvx_window_ungrab();
}

void EditorKvxWindow::window_destroyed() {
    // The window manager closed the window; the engine has freed it.
    open_flag.store(false);
    core.set_open(false);
}

// ---- Window callbacks: trampolines onto the core ----

void EditorKvxWindow::static_button_press_callback(int x, int y, int button, int, void* data) {
    EditorKvxWindow* self = static_cast<EditorKvxWindow*>(data);
    self->core.button_press_handler(x, y, button, self->engine->kvx_modifier_flags());
}

void EditorKvxWindow::static_button_release_callback(int x, int y, int button, int, void* data) {
    static_cast<EditorKvxWindow*>(data)->core.button_release_handler(x, y, button);
}

void EditorKvxWindow::static_motion_notify_callback(int x, int y, int, void* data) {
    static_cast<EditorKvxWindow*>(data)->core.motion_notify_handler(x, y);
}

void EditorKvxWindow::static_double_click_callback(int x, int y, int button, int, void* data) {
    EditorKvxWindow* self = static_cast<EditorKvxWindow*>(data);
    self->core.double_click_handler(x, y, button, self->engine->kvx_modifier_flags());
}

void EditorKvxWindow::static_expose_callback(int x, int y, int w, int h, int, void* data) {
    static_cast<EditorKvxWindow*>(data)->expose(x, y, w, h);
}

bool EditorKvxWindow::static_gui_update_callback(void* data) {
    static_cast<EditorKvxWindow*>(data)->core.gui_update_handler();
    return true;
}

void EditorKvxWindow::static_config_notify_callback(int, int, int, void*) {}
void EditorKvxWindow::static_reparent_callback(int, int, void*) {}
void EditorKvxWindow::static_client_message_callback(unsigned long, void*) {}
void EditorKvxWindow::static_create_callback(int, int, int, void*) {}

void EditorKvxWindow::static_window_destroy_callback(int, int, int, void* data) {
    static_cast<EditorKvxWindow*>(data)->window_destroyed();
}
