// Engine life and the window table: construction, the connection, window
// creation and destruction (blocking and requested), callback registration,
// queued redraws.
#include <cstdio>

#include "ui/kvx_engine.h"
#include "ui/kvx_platform.h"
#include "ui/kvx_scoped_lock.h"

namespace {

// A scale that is not a positive number would make the sizes and the 16.16
// inverse meaningless (and their conversion to int undefined): use 1.0.
float usable_scale(float scale) {
    return (scale > 0.0f && scale < 1e6f) ? scale : 1.0f;
}

// Native windows take sizes of 1 to 32767 pixels; anything else is refused.
int window_extent(float scaled) {
    if (!(scaled >= 1.0f)) return 1;
    if (scaled > 32767.0f) return 32767;
    return (int)scaled;
}

} // namespace

KVX_engine::KVX_engine() : KVX_engine(kvx_engine_options{}) {}

KVX_engine::KVX_engine(const char* class_id) : KVX_engine(kvx_engine_options{class_id, false, false}) {}

KVX_engine::KVX_engine(const kvx_engine_options& engine_options)
    : options(engine_options), platform(nullptr), gui_update_interval(0), timer_was_off(true), stop(false),
      destroys_pending(false), last_mouse_x(0.0), last_mouse_y(0.0), view_width(0), view_height(0), scale_cache(0.0f),
      callback_window(-1), callback_depth(0), callback_thread(), loop_running(false), loop_thread(), task_fn(nullptr),
      task_data(nullptr), task_ticket(0), tickets_issued(0), task_taken(false) {
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
        windows[i].generation = 0;
        kvx_window_init(i);
        active_list[i] = -1;
    }
    clock_gettime(CLOCK_MONOTONIC, &last_press);

    pthread_mutex_init(&table_mutex, nullptr);
    pthread_mutex_init(&run_mutex, nullptr);
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
    pthread_mutex_init(&callback_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    pthread_cond_init(&callback_done, nullptr);
    pthread_cond_init(&task_done, nullptr);
    platform = kvx_platform_new(this, options);
}

KVX_engine::~KVX_engine() {
    close_display_connection();
    kvx_platform_delete(platform);
    pthread_cond_destroy(&task_done);
    pthread_cond_destroy(&callback_done);
    pthread_mutex_destroy(&callback_mutex);
    pthread_mutex_destroy(&run_mutex);
    pthread_mutex_destroy(&table_mutex);
    // The dirty lists free their storage with the table.
}

int KVX_engine::open_display_connection() {
    KVXScopedLock lock(&table_mutex);
    if (!kvx_platform_open(platform)) return 0;
    kvx_platform_wake(platform); // a loop waiting without a connection starts to watch it
    return 1;
}

void KVX_engine::stop_engine() {
    stop.store(true);
    kvx_platform_wake(platform);
    if (kvx_platform_get_traits(platform).own_loop) return;
    // No loop of ours serves the windows: they go now, and the connection
    // (Win32: the window class) with them.
    teardown_windows();
    close_display_connection();
}

void KVX_engine::close_display_connection() {
    stop.store(true);
    kvx_platform_wake(platform);
    pthread_mutex_lock(&run_mutex); // waits for a running loop to finish its teardown
    {
        KVXScopedLock lock(&table_mutex);
        if (kvx_platform_is_open(platform)) {
            kvx_platform_trap_errors(platform);
            // Windows the loop never tore down die with the connection; free
            // their entries so a later connection starts with a clean table.
            for (int i = 0; i < KVX_MAX_WINDOWS; ++i)
                if (windows[i].in_use) release_entry(i);
            for (int i = 0; i < KVX_MAX_WINDOWS; ++i) active_list[i] = -1;
            kvx_platform_close(platform);
            kvx_platform_untrap_errors(platform);
        }
    }
    stop.store(false);
    pthread_mutex_unlock(&run_mutex);
}

void KVX_engine::kvx_window_init(int window) {
    if (!valid_index(window)) return;
    kvx_window& w = windows[window];
    w.native = 0;
    w.configure = nullptr;
    w.expose = nullptr;
    w.button_press = nullptr;
    w.button_release = nullptr;
    w.motion = nullptr;
    w.reparent = nullptr;
    w.client_message = nullptr;
    w.create = nullptr;
    w.redraw = nullptr;
    w.double_click = nullptr;
    w.window_destroy = nullptr;
    w.key_press = nullptr;
    w.selection = nullptr;
    w.gui_update = nullptr;
    w.data = nullptr;
    w.scale = 1.0f;
    w.inverse_scale = 65536;
    w.width = 0;
    w.height = 0;
    w.x = 0;
    w.y = 0;
    w.in_use = false;
    w.closing = false;
    w.destroy_pending = false;
    KVXRegionContainer empty;
    w.dirty.swap(empty); // the old storage goes with `empty`
}

int KVX_engine::find_window(kvx_native_window native) const {
    if (!native) return -1;
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i)
        if (windows[i].in_use && windows[i].native == native) return i;
    return -1;
}

void KVX_engine::active_list_add(int window) {
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
        if (active_list[i] == -1) {
            active_list[i] = window;
            return;
        }
    }
}

void KVX_engine::active_list_remove(int window) {
    int out = 0;
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i)
        if (active_list[i] != -1 && active_list[i] != window) active_list[out++] = active_list[i];
    while (out < KVX_MAX_WINDOWS) active_list[out++] = -1;
}

void KVX_engine::release_entry(int window) {
    kvx_platform_release_window(platform, window);
    kvx_window_init(window);
}

int KVX_engine::create_new_kvx_window(int x, int y, int width, int height, float scale, void* data) {
    KVXNativeLock lock(&table_mutex, platform);
    return create_window_locked(0, x, y, width, height, false, scale, data);
}

int KVX_engine::create_new_kvx_window(int x, int y, int width, int height, bool white, float scale, void* data) {
    KVXNativeLock lock(&table_mutex, platform);
    return create_window_locked(0, x, y, width, height, white, scale, data);
}

int KVX_engine::create_new_kvx_child_window(kvx_native_window parent, int x, int y, int width, int height, float scale,
                                            void* data) {
    if (!parent) return -1;
    KVXNativeLock lock(&table_mutex, platform);
    return create_window_locked(parent, x, y, width, height, false, scale, data);
}

int KVX_engine::create_window_locked(kvx_native_window parent, int x, int y, int width, int height, bool white,
                                     float scale, void* data) {
    if (!kvx_platform_is_open(platform)) return -1;
    scale = usable_scale(scale);
    int w = window_extent((float)width * scale + 0.5f);
    int h = window_extent((float)height * scale + 0.5f);

    int slot = -1;
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
        if (!windows[i].in_use) {
            slot = i;
            break;
        }
    }
    // A full table makes no native window at all, so none can be left behind.
    if (slot < 0) return -1;

    kvx_window_init(slot);
    kvx_native_window native = kvx_platform_create_window(platform, slot, parent, x, y, w, h, white);
    if (!native) {
        kvx_platform_release_window(platform, slot);
        return -1;
    }
    active_list_add(slot);
    kvx_window& e = windows[slot];
    e.native = native;
    e.in_use = true;
    e.x = x;
    e.y = y;
    e.scale = scale;
    e.width = w;
    e.height = h;
    e.data = data;
    e.inverse_scale = (int32_t)((1.0f / scale) * 65536.0f);
    e.generation++;
    return slot;
}

uint32_t KVX_engine::kvx_window_generation(int window) {
    if (!valid_index(window)) return 0;
    KVXScopedLock lock(&table_mutex);
    return windows[window].generation;
}

bool KVX_engine::kvx_window_alive(int window, uint32_t generation) {
    if (!valid_index(window)) return false;
    KVXScopedLock lock(&table_mutex);
    return windows[window].in_use && windows[window].generation == generation;
}

kvx_native_window KVX_engine::kvx_window_native_handle(int window) {
    if (!valid_index(window)) return 0;
    KVXScopedLock lock(&table_mutex);
    return windows[window].native;
}

int KVX_engine::destroy_kvx_window(int window) {
    if (!valid_index(window)) return 0;
    return destroy_kvx_window(window, kvx_window_generation(window));
}

int KVX_engine::destroy_kvx_window(int window, uint32_t generation) {
    if (!valid_index(window)) return 0;
    kvx_platform_keep_module_if_reachable();
    // First let a mouse, key or configure callback of this window that runs on
    // the GUI thread finish: its owner frees the data once we return. No
    // engine lock is held meanwhile, so the callback may use the engine.
    wait_for_unlocked_callback(window, generation);

    // From inside an expose or GUI-update callback this thread holds the
    // callback mutex already: the error-checking mutex says so instead of
    // blocking, and we go on without it.
    bool locked = pthread_mutex_lock(&callback_mutex) == 0;
    int code;
    {
        KVXNativeLock lock(&table_mutex, platform);
        code = destroy_window_locked(window, generation);
    }
    if (locked) pthread_mutex_unlock(&callback_mutex);
    return code;
}

void KVX_engine::request_destroy_kvx_window(int window, uint32_t generation) {
    if (!valid_index(window)) return;
    kvx_platform_keep_module_if_reachable();
    // The callback mutex is free only while no expose or GUI-update callback
    // runs; taken, it keeps them from starting while we look.
    const bool locked = pthread_mutex_trylock(&callback_mutex) == 0;
    {
        KVXNativeLock lock(&table_mutex, platform);
        kvx_window& w = windows[window];
        if (!w.in_use || w.generation != generation) {
            // gone already
        } else if (locked && callback_window != window) {
            destroy_window_locked(window, generation);
        } else {
            // A callback of the window runs: the GUI thread finishes the job
            // once it has returned.
            w.closing = true;
            w.destroy_pending = true;
            destroys_pending.store(true);
            kvx_platform_wake(platform);
        }
    }
    if (locked) pthread_mutex_unlock(&callback_mutex);
}

void KVX_engine::run_pending_destroys() {
    if (!destroys_pending.exchange(false)) return;
    // From inside an expose or GUI-update callback the callback mutex is ours
    // already; the destroys wait for the loop's next pass.
    if (pthread_mutex_trylock(&callback_mutex) != 0) {
        destroys_pending.store(true);
        return;
    }
    {
        KVXNativeLock lock(&table_mutex, platform);
        for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
            kvx_window& w = windows[i];
            if (!w.in_use || !w.destroy_pending) continue;
            if (callback_window == i) {
                destroys_pending.store(true); // still inside its callback
                continue;
            }
            destroy_window_locked(i, w.generation);
        }
    }
    pthread_mutex_unlock(&callback_mutex);
}

int KVX_engine::destroy_window_locked(int window, uint32_t generation) {
    if (!kvx_platform_is_open(platform)) return 0;
    kvx_platform_trap_errors(platform);
    kvx_window& w = windows[window];
    if (w.in_use && w.generation == generation) {
        kvx_platform_destroy_window(platform, window, w.native);
        release_entry(window);
        active_list_remove(window);
    }
    kvx_platform_sync(platform);
    return kvx_platform_untrap_errors(platform);
}

void KVX_engine::set_kvx_window_scale_factor(int window, float scale) {
    if (!valid_index(window)) return;
    scale = usable_scale(scale);
    KVXScopedLock lock(&table_mutex);
    windows[window].scale = scale;
    windows[window].inverse_scale = (int32_t)((1.0f / scale) * 65536.0f);
}

void KVX_engine::set_gui_update_interval(int ms) {
    gui_update_interval.store(ms);
    kvx_platform_wake(platform); // the loop's next deadline moves
}

void KVX_engine::kvx_queue_redraw(int window, int x, int y, int width, int height) {
    KVXNativeLock lock(&table_mutex, platform);
    if (!kvx_platform_is_open(platform) || !live(window)) return;
    kvx_platform_invalidate(platform, windows[window].native, x, y, width, height);
}

// Registration: stores the pointer under the table mutex, so the GUI thread
// never reads a half-written table. Indexes outside the table are ignored.
#define KVX_REGISTER(function, type, field)                                                                            \
    void KVX_engine::function(int window, type cb) {                                                                   \
        if (!valid_index(window)) return;                                                                              \
        KVXScopedLock lock(&table_mutex);                                                                              \
        windows[window].field = cb;                                                                                    \
    }

KVX_REGISTER(register_configure_callback, kvx_configure_callback, configure)
KVX_REGISTER(register_expose_callback, kvx_expose_callback, expose)
KVX_REGISTER(register_button_press_callback, kvx_button_callback, button_press)
KVX_REGISTER(register_button_release_callback, kvx_button_callback, button_release)
KVX_REGISTER(register_motion_notify_callback, kvx_motion_callback, motion)
KVX_REGISTER(register_reparent_callback, kvx_reparent_callback, reparent)
KVX_REGISTER(register_client_message_callback, kvx_client_message_callback, client_message)
KVX_REGISTER(register_create_callback, kvx_create_callback, create)
KVX_REGISTER(register_redraw_callback, kvx_redraw_callback, redraw)
KVX_REGISTER(register_double_click_callback, kvx_button_callback, double_click)
KVX_REGISTER(register_window_destroy_callback, kvx_window_destroy_callback, window_destroy)
KVX_REGISTER(register_keypress_callback, kvx_keypress_callback, key_press)
KVX_REGISTER(register_selection_callback, kvx_selection_callback, selection)

#undef KVX_REGISTER

void KVX_engine::register_gui_update_callback(int window, kvx_gui_update_callback cb) {
    if (!valid_index(window)) return;
    KVXScopedLock lock(&table_mutex);
    kvx_window& w = windows[window];
    w.gui_update = cb;
    // Windows with timers of their own start (or restart) theirs now.
    if (w.in_use && kvx_platform_is_open(platform))
        kvx_platform_gui_update_registered(platform, window, w.native, gui_update_interval.load(), cb != nullptr);
}
