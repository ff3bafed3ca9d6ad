// The GUI loop: neutral event dispatch with double-click timing, deferred
// destroys, dirty-rectangle redraws, the GUI-update timer, the wait for the
// next event or tick, and the teardown at stop.
#include <cstdlib>

#include "ui/kvx_callback_scope.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_platform.h"
#include "ui/kvx_scoped_lock.h"

namespace {

// The innermost callback running on this thread.
thread_local const KVXCallbackScope* t_innermost_callback = nullptr;

// Longest time between two button-1 presses that still makes a double click.
constexpr float kDoubleClickSeconds = 0.3f;

long elapsed_ns_modulo_second(const timespec& t1, const timespec& t2) {
    long d = t2.tv_nsec - t1.tv_nsec;
    if (d < 0) d += 1000000000L;
    return d;
}

} // namespace

KVXCallbackScope::KVXCallbackScope(const KVX_engine* e) : engine(e), outer(t_innermost_callback) {
    t_innermost_callback = this;
}

KVXCallbackScope::~KVXCallbackScope() {
    t_innermost_callback = outer;
}

bool KVXCallbackScope::open_for(const KVX_engine* e) {
    for (const KVXCallbackScope* s = t_innermost_callback; s; s = s->outer)
        if (s->engine == e) return true;
    return false;
}

bool KVX_engine::callback_runs_on_this_thread() const {
    return KVXCallbackScope::open_for(this);
}

float KVX_engine::diff_timef(timespec t1, timespec t2) {
    long d = t2.tv_nsec - t1.tv_nsec;
    long s = (long)(t2.tv_sec - t1.tv_sec);
    if (d < 0) {
        d += 1000000000L;
        s -= 1;
    } else if (s < 0) {
        return -1.0f;
    }
    return (float)s + (float)d / 1e9f;
}

int KVX_engine::diff_time(timespec t1, timespec t2) {
    // Nanosecond fields only: time modulo one second.
    return (int)(elapsed_ns_modulo_second(t1, t2) / 1000000L);
}

// Called under the table mutex. A callback that runs inside another (the
// window system called back on the same thread) keeps the outer one's mark.
void KVX_engine::begin_unlocked_callback(int window) {
    if (callback_depth++ > 0) return;
    callback_window = window;
    callback_thread = pthread_self();
}

void KVX_engine::end_unlocked_callback() {
    {
        KVXScopedLock lock(&table_mutex);
        if (--callback_depth > 0) return;
        callback_window = -1;
        pthread_cond_broadcast(&callback_done);
    }
    // A destroy requested while the callback ran goes ahead now.
    run_pending_destroys();
}

void KVX_engine::wait_for_unlocked_callback(int window, uint32_t generation) {
    KVXScopedLock lock(&table_mutex);
    if (!windows[window].in_use || windows[window].generation != generation) return;
    windows[window].closing = true;
    // A callback that destroys its own window runs on this very thread.
    while (callback_window == window && !pthread_equal(callback_thread, pthread_self()))
        pthread_cond_wait(&callback_done, &table_mutex);
}

void KVX_engine::dispatch_event(const kvx_event& ev) {
    pthread_mutex_lock(&table_mutex);
    const int idx = ev.window;
    if (!live(idx) || windows[idx].generation != ev.generation || windows[idx].closing) {
        pthread_mutex_unlock(&table_mutex);
        if (ev.type == kvx_event_type::selection) free_clipboard_data(ev.bytes);
        // A close asked for from another thread just after a callback had
        // returned goes ahead at the window's next message.
        run_pending_destroys();
        return;
    }
    kvx_window& w = windows[idx];
    void* data = w.data;

    // Runs a callback with no engine lock held, marked as running for destroy.
    auto unlocked = [&](auto call) {
        begin_unlocked_callback(idx);
        pthread_mutex_unlock(&table_mutex);
        {
            KVXCallbackScope running(this);
            call();
        }
        end_unlocked_callback();
        pthread_mutex_lock(&table_mutex);
    };

    switch (ev.type) {
    case kvx_event_type::key_press: {
        kvx_keypress_callback cb = w.key_press;
        if (cb) unlocked([&] { cb(ev.text, ev.keysym, ev.state, idx, data); });
        break;
    }
    case kvx_event_type::button_press: {
        bool double_click = false;
        if (!kvx_platform_get_traits(platform).native_double_clicks) {
            timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            float t = diff_timef(last_press, now);
            double_click = ev.button == 1 && t > 0.0f && t < kDoubleClickSeconds;
            if (ev.button == 1) last_press = now;
        }
        kvx_button_callback cb = double_click ? w.double_click : w.button_press;
        if (cb) unlocked([&] { cb(ev.x, ev.y, double_click ? 1 : ev.button, idx, data); });
        break;
    }
    case kvx_event_type::double_click: {
        kvx_button_callback cb = w.double_click;
        if (cb) unlocked([&] { cb(ev.x, ev.y, ev.button, idx, data); });
        break;
    }
    case kvx_event_type::wheel_step: {
        // A window without a press callback takes no wheel; the release
        // follows only while the window is still the same one.
        kvx_button_callback press = w.button_press;
        if (!press) break;
        unlocked([&] { press(ev.x, ev.y, ev.button, idx, data); });
        if (!w.in_use || w.generation != ev.generation || w.closing) break;
        kvx_button_callback release = w.button_release;
        if (release) unlocked([&] { release(ev.x, ev.y, ev.release_button, idx, data); });
        break;
    }
    case kvx_event_type::paint:
    case kvx_event_type::tick:
        // Locked callbacks: the callback mutex is taken before the table mutex.
        pthread_mutex_unlock(&table_mutex);
        run_locked_callback_now(ev);
        return;
    case kvx_event_type::button_release: {
        kvx_button_callback cb = w.button_release;
        if (cb) unlocked([&] { cb(ev.x, ev.y, ev.button, idx, data); });
        break;
    }
    case kvx_event_type::motion: {
        kvx_motion_callback cb = w.motion;
        if (cb) unlocked([&] { cb(ev.x, ev.y, idx, data); });
        break;
    }
    case kvx_event_type::expose: w.dirty.add(KVXRect{ev.y, ev.x, ev.y + ev.height, ev.x + ev.width}); break;
    case kvx_event_type::create: {
        kvx_create_callback cb = w.create;
        if (cb) unlocked([&] { cb(ev.height, ev.width, idx, data); });
        break;
    }
    case kvx_event_type::native_gone:
        // Destroyed behind our back (the host destroyed the parent): the
        // window's owner still holds its index and generation.
        release_entry(idx);
        active_list_remove(idx);
        break;
    case kvx_event_type::reparent: {
        kvx_reparent_callback cb = w.reparent;
        if (cb) unlocked([&] { cb(ev.x, ev.y, data); });
        break;
    }
    case kvx_event_type::configure: {
        w.width = ev.width;
        w.height = ev.height;
        int width = w.width, height = w.height;
        kvx_configure_callback cb = w.configure;
        if (cb) unlocked([&] { cb(height, width, idx, data); });
        if (w.in_use && w.generation == ev.generation) w.dirty.add(KVXRect{0, 0, w.height, w.width});
        break;
    }
    case kvx_event_type::selection: {
        kvx_selection_callback cb = w.selection;
        if (cb)
            unlocked([&] { cb(ev.bytes, idx, data); });
        else
            free_clipboard_data(ev.bytes);
        break;
    }
    case kvx_event_type::client_message: {
        kvx_client_message_callback cb = w.client_message;
        if (cb) unlocked([&] { cb(ev.message, data); });
        break;
    }
    case kvx_event_type::close_request: {
        // The user closes the window: destroy it first, then tell the owner
        // where it was, then free the entry.
        kvx_platform_destroy_window(platform, idx, w.native);
        kvx_platform_after_native_calls(platform);
        kvx_window_destroy_callback cb = w.window_destroy;
        if (cb) unlocked([&] { cb(ev.x, ev.y, idx, data); });
        if (w.in_use && w.generation == ev.generation) {
            release_entry(idx);
            active_list_remove(idx);
        }
        break;
    }
    }
    pthread_mutex_unlock(&table_mutex);
}

void KVX_engine::run_locked_callback_now(const kvx_event& ev) {
    const bool paint = ev.type == kvx_event_type::paint;
    if (paint && (ev.width <= 0 || ev.height <= 0)) return;
    // From inside an expose or GUI-update callback of this thread (the window
    // system called back synchronously) the callback mutex is ours already.
    const bool locked = pthread_mutex_lock(&callback_mutex) == 0;
    kvx_expose_callback expose = nullptr;
    kvx_gui_update_callback tick = nullptr;
    void* data = nullptr;
    {
        KVXScopedLock lock(&table_mutex);
        const kvx_window& w = windows[ev.window];
        if (w.in_use && !w.closing && w.generation == ev.generation) {
            expose = w.expose;
            tick = w.gui_update;
            data = w.data;
        }
    }
    {
        KVXCallbackScope running(this);
        if (paint && expose) expose(ev.x, ev.y, ev.width, ev.height, ev.window, data);
        // A window's own timer keeps calling its callback whatever it returns.
        if (!paint && tick) (void)tick(data);
    }
    if (!locked) return; // an outer callback of this thread runs them when it returns
    pthread_mutex_unlock(&callback_mutex);
    // A close asked for from another thread while the callback ran goes ahead
    // now: where the host dispatches the messages no engine loop would run it.
    run_pending_destroys();
}

void KVX_engine::run_redraws() {
    int list[KVX_MAX_WINDOWS];
    {
        KVXScopedLock lock(&table_mutex);
        for (int i = 0; i < KVX_MAX_WINDOWS; ++i) list[i] = active_list[i];
    }
    for (int i = 0; i < KVX_MAX_WINDOWS && list[i] != -1; ++i) {
        int idx = list[i];
        pthread_mutex_lock(&callback_mutex);
        pthread_mutex_lock(&table_mutex);
        kvx_window& w = windows[idx];
        uint32_t generation = w.generation;
        // An expose callback may destroy its window: look again after each one.
        while (w.in_use && !w.closing && w.generation == generation && w.dirty.size() != 0) {
            KVXRect r = w.dirty.pop_back();
            if (r.left == r.right || r.top == r.bottom) continue;
            kvx_expose_callback cb = w.expose;
            void* data = w.data;
            pthread_mutex_unlock(&table_mutex);
            if (cb) {
                KVXCallbackScope running(this);
                cb(r.left, r.top, r.right - r.left, r.bottom - r.top, idx, data);
            }
            pthread_mutex_lock(&table_mutex);
        }
        pthread_mutex_unlock(&table_mutex);
        pthread_mutex_unlock(&callback_mutex);
    }
}

void KVX_engine::run_gui_update_timer(timespec* mark) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    pthread_mutex_lock(&callback_mutex);
    int interval = gui_update_interval.load();
    if (interval == 0 || timer_was_off) {
        // The period starts when the timer is switched on.
        *mark = now;
        timer_was_off = interval == 0;
    } else if (diff_time(*mark, now) > interval) {
        int list[KVX_MAX_WINDOWS];
        {
            KVXScopedLock lock(&table_mutex);
            for (int i = 0; i < KVX_MAX_WINDOWS; ++i) list[i] = active_list[i];
        }
        for (int i = 0; i < KVX_MAX_WINDOWS && list[i] != -1; ++i) {
            int idx = list[i];
            kvx_gui_update_callback cb;
            void* data;
            uint32_t generation;
            {
                KVXScopedLock lock(&table_mutex);
                kvx_window& w = windows[idx];
                if (!w.in_use || w.closing || !w.gui_update) continue;
                cb = w.gui_update;
                data = w.data;
                generation = w.generation;
            }
            bool keep;
            {
                KVXCallbackScope running(this);
                keep = cb(data);
            }
            if (!keep) {
                KVXScopedLock lock(&table_mutex);
                kvx_window& w = windows[idx];
                // Only when the callback did not replace itself or its window.
                if (w.in_use && w.generation == generation && w.gui_update == cb) w.gui_update = nullptr;
            }
        }
        *mark = now; // the period starts again only when it has fired
    }
    pthread_mutex_unlock(&callback_mutex);
}

int KVX_engine::gui_update_wait_ms(const timespec& mark) {
    const int interval = gui_update_interval.load();
    if (interval == 0) return -1;
    if (timer_was_off) return 0; // the period starts at the next timer step
    // A negative interval fires at every pass: keep the passes 1 ms apart.
    if (interval < 0) return 1;
    // The timer measures time modulo one second: 1000 ms or more never fire.
    if (interval >= 1000) return -1;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // A tick is due once diff_time exceeds the interval, that is once a whole
    // (interval + 1) milliseconds have passed.
    const long due_ns = (long)(interval + 1) * 1000000L;
    const long elapsed = elapsed_ns_modulo_second(mark, now);
    if (elapsed >= due_ns) return 0;
    return (int)((due_ns - elapsed + 999999L) / 1000000L);
}

void KVX_engine::teardown_windows() {
    // From inside an expose or GUI-update callback the callback mutex is ours.
    const bool locked = pthread_mutex_lock(&callback_mutex) == 0;
    pthread_mutex_lock(&table_mutex);
    kvx_platform_trap_errors(platform);
    if (kvx_platform_is_open(platform)) {
        for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
            if (!windows[i].in_use) continue;
            kvx_platform_destroy_window(platform, i, windows[i].native);
            release_entry(i);
        }
        for (int i = 0; i < KVX_MAX_WINDOWS; ++i) active_list[i] = -1;
        kvx_platform_sync(platform);
    }
    kvx_platform_untrap_errors(platform);
    pthread_mutex_unlock(&table_mutex);
    if (locked) pthread_mutex_unlock(&callback_mutex);
}

void KVX_engine::run_engine() {
    timespec mark;
    clock_gettime(CLOCK_MONOTONIC, &mark);
    pthread_mutex_lock(&run_mutex);
    {
        KVXScopedLock lock(&table_mutex);
        kvx_platform_set_loop_thread(platform, true);
        loop_running = true;
        loop_thread = pthread_self();
    }
    timer_was_off = true;
    while (!stop.load()) {
        kvx_platform_process_events(platform, &table_mutex, this);
        run_pending_destroys();
        run_gui_task();
        run_redraws();
        run_gui_update_timer(&mark);
        if (stop.load()) break;
        // Sleep until an event, a wake-up (a redraw request, a destroy, a stop
        // or a timer change from another thread) or the next tick.
        kvx_platform_wait(platform, &table_mutex, gui_update_wait_ms(mark));
    }
    teardown_windows();
    {
        KVXScopedLock lock(&table_mutex);
        kvx_platform_set_loop_thread(platform, false);
        // A task still waiting for the loop is withdrawn by its caller.
        loop_running = false;
        pthread_cond_broadcast(&task_done);
    }
    stop.store(false);
    pthread_mutex_unlock(&run_mutex);
}
