// The GUI loop: event dispatch, dirty-rectangle redraws, the GUI-update timer
// and the teardown at stop.
#include <X11/Xatom.h>
#include <string.h>
#include <unistd.h>

#include <cstdlib>

#include "ui/x11/kvx_display_lock.h"
#include "ui/x11/kvx_engine.h"

// Gives the seconds from t1 to t2, borrowing a second when the nanosecond part is negative: 5.9 s
// to 6.1 s gives 0 s + 0.2 s = 0.2. A t2 before t1 comes out negative, either as -1 or as a
// negative fraction, and the double-click test rejects it with t > 0.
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

// For 5.9 s to 7.95 s, this gives 50, not 2050.
int KVX_engine::diff_time(timespec t1, timespec t2) {
    // Nanosecond fields only: time modulo one second.
    long d = t2.tv_nsec - t1.tv_nsec;
    if (d < 0) d += 1000000000L;
    return (int)(d / 1000000L);
}

// Called under the display mutex.
void KVX_engine::begin_unlocked_callback(int window) {
    // wait_for_unlocked_callback reads this pair to learn which window's callback is running
    // outside the lock, and on which thread.
    callback_window = window;
    callback_thread = pthread_self();
}

void KVX_engine::end_unlocked_callback() {
    // The pair is cleared under the lock and then broadcast, so every thread waiting to destroy a
    // window wakes and checks again.
    KVXScopedLock lock(&display_mutex);
    callback_window = -1;
    pthread_cond_broadcast(&callback_done);
}

void KVX_engine::wait_for_unlocked_callback(int window, uint32_t generation) {
    KVXScopedLock lock(&display_mutex);
    // A handle whose window is already gone returns at once. Otherwise closing is set first, so
    // from here on dispatch_x_events, run_redraws and the timer skip the window.
    if (!windows[window].in_use || windows[window].generation != generation) return;
    windows[window].closing = true;
    // A callback that destroys its own window runs on this very thread.
    while (callback_window == window && !pthread_equal(callback_thread, pthread_self()))
        pthread_cond_wait(&callback_done, &display_mutex);
}

// Holds the display mutex while it looks up the entry. For each callback it copies the pointer and
// data, marks the unlocked callback, unlocks, calls, and marks the end. Cases that return after a
// callback skip the final unlock because the mutex is already released; cases that lock again fall
// through to it.
void KVX_engine::dispatch_x_events(XEvent* event) {
    pthread_mutex_lock(&display_mutex);
    int idx = -1;
    switch (event->type) {
    // CreateNotify is looked up by its parent, so a child created inside an engine window reaches
    // that window's create callback. The other structure events name the window itself.
    case CreateNotify: idx = find_window(event->xcreatewindow.parent); break;
    case DestroyNotify: idx = find_window(event->xdestroywindow.window); break;
    case ConfigureNotify: idx = find_window(event->xconfigure.window); break;
    case ReparentNotify: idx = find_window(event->xreparent.window); break;
    case SelectionNotify: idx = find_window(event->xselection.requestor); break;
    default: idx = find_window(event->xany.window); break;
    }
    // Events for unknown windows, or for a window being destroyed, are dropped.
    if (idx < 0 || windows[idx].closing) {
        pthread_mutex_unlock(&display_mutex);
        return;
    }
    kvx_window& w = windows[idx];
    // data is copied now because the entry can be released while a callback runs.
    void* data = w.data;

    switch (event->type) {
    case KeyPress: {
        KeySym keysym = 0;
        char* text = key_text;
        char* long_text = nullptr; // a commit longer than key_text, on the heap
        size_t long_size = 0;
        bool deliver = true;
#ifdef KVX_INSTALLER_ENGINE
        if (w.input_context) {
            Status status = 0;
            XSetICFocus(w.input_context);
            // On XBufferOverflow, the return value is the size needed, not a count of bytes
            // written.
            int n = XmbLookupString(w.input_context, &event->xkey, key_text, 16, &keysym, &status);
            key_text[n < 0 ? 0 : (n > 16 ? 16 : n)] = '\0';
            if (status == XBufferOverflow && n > 0) {
                // The input method committed more than fits: ask again, same
                // event, with room for all of it.
                long_size = (size_t)n + 1;
                long_text = static_cast<char*>(std::calloc(long_size, 1));
                if (long_text) {
                    n = XmbLookupString(w.input_context, &event->xkey, long_text, n, &keysym, &status);
                    long_text[n < 0 ? 0 : (n > (int)long_size - 1 ? (int)long_size - 1 : n)] = '\0';
                    text = long_text;
                }
            }
            switch (status) {
            case XLookupBoth: break;
            case XLookupChars: keysym = NoSymbol; break; // committed text without a key
            case XLookupKeySym: text[0] = '\0'; break;
            default: deliver = false; break; // XLookupNone, or an overflow we could not take
            }
        } else
#endif
        {
            // compose_status carries a dead key or compose sequence over to the next press.
            int n = XLookupString(&event->xkey, key_text, 16, &keysym, &compose_status);
            key_text[n < 0 ? 0 : (n > 16 ? 16 : n)] = '\0';
        }
        kvx_keypress_callback cb = deliver ? w.key_press : nullptr;
        if (cb) {
            unsigned state = event->xkey.state;
            begin_unlocked_callback(idx);
            pthread_mutex_unlock(&display_mutex);
            cb(text, (unsigned)keysym, state, idx, data);
            end_unlocked_callback();
            // The lock is taken again so that key_text, an engine member, is wiped under it before
            // the final unlock.
            pthread_mutex_lock(&display_mutex);
        }
        // Key text may be part of a password: leave none of it behind.
        explicit_bzero(key_text, sizeof key_text);
        if (long_text) {
            explicit_bzero(long_text, long_size);
            std::free(long_text);
        }
        break;
    }
    case ButtonPress: {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        float t = diff_timef(last_press, now);
        const XButtonEvent& b = event->xbutton;
        // This is a button-1 press less than 0.3 s after the previous one. Presses at 1.00 s and
        // 1.20 s give t = 0.2 and go to the double_click callback, not to button_press. With no
        // double_click callback, that press is not delivered at all.
        bool double_click = b.button == 1 && t > 0.0f && t < 0.3f;
        kvx_button_callback cb = double_click ? w.double_click : w.button_press;
        // This is updated on every button-1 press, double or not, so a third quick press counts as
        // another double click.
        if (b.button == 1) last_press = now;
        if (!cb) break;
        begin_unlocked_callback(idx);
        pthread_mutex_unlock(&display_mutex);
        cb(b.x, b.y, double_click ? 1 : (int)b.button, idx, data);
        end_unlocked_callback();
        return;
    }
    case ButtonRelease: {
        kvx_button_callback cb = w.button_release;
        if (!cb) break;
        begin_unlocked_callback(idx);
        pthread_mutex_unlock(&display_mutex);
        cb(event->xbutton.x, event->xbutton.y, (int)event->xbutton.button, idx, data);
        end_unlocked_callback();
        return;
    }
    case MotionNotify: {
        kvx_motion_callback cb = w.motion;
#ifdef KVX_INSTALLER_ENGINE
        // In installer builds, motion events sent with XSendEvent are ignored.
        if (event->xmotion.send_event) break;
#endif
        if (!cb) break;
        begin_unlocked_callback(idx);
        pthread_mutex_unlock(&display_mutex);
        cb(event->xmotion.x, event->xmotion.y, idx, data);
        end_unlocked_callback();
        return;
    }
    case Expose: {
        const XExposeEvent& e = event->xexpose;
        // Expose only records the rectangle; run_redraws calls the expose callback after this
        // batch of events.
        w.dirty.add(KVXRect{e.y, e.x, e.y + e.height, e.x + e.width});
        break;
    }
    case CreateNotify: {
        kvx_create_callback cb = w.create;
        if (!cb) break;
        begin_unlocked_callback(idx);
        pthread_mutex_unlock(&display_mutex);
        // The create callback takes height before width.
        cb(event->xcreatewindow.height, event->xcreatewindow.width, idx, data);
        end_unlocked_callback();
        return;
    }
    case DestroyNotify:
        // Destroyed behind our back (the host destroyed the parent): the
        // window's owner still holds its index and generation.
        release_entry(idx);
        // Only the entry is freed, with no X call and no destroy callback. The owner's generation
        // then no longer matches, so its later destroy call does nothing.
        active_list_remove(idx);
        break;
    case ReparentNotify: {
        kvx_reparent_callback cb = w.reparent;
        if (!cb) break;
        begin_unlocked_callback(idx);
        pthread_mutex_unlock(&display_mutex);
        cb(event->xreparent.x, event->xreparent.y, data);
        end_unlocked_callback();
        return;
    }
    case ConfigureNotify: {
        // The new size is stored before the callback, which receives height before width.
        w.width = event->xconfigure.width;
        w.height = event->xconfigure.height;
        int width = w.width, height = w.height;
        // The generation taken here tells whether the callback destroyed or replaced the window.
        uint32_t generation = w.generation;
        kvx_configure_callback cb = w.configure;
        if (cb) {
            begin_unlocked_callback(idx);
            pthread_mutex_unlock(&display_mutex);
            cb(height, width, idx, data);
            end_unlocked_callback();
            pthread_mutex_lock(&display_mutex);
        }
        // After a resize, the whole window at its new size is queued for redraw.
        if (w.in_use && w.generation == generation) w.dirty.add(KVXRect{0, 0, w.height, w.width});
        break;
    }
    case SelectionNotify: {
        // A refused request (property None) carries no text, and an old
        // reply left on the window must never be handed out again.
        unsigned char* bytes = nullptr;
        const XSelectionEvent& s = event->xselection;
        if (s.property != None && display) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            // Reads up to 10000000 32-bit units and asks Xlib to delete the property once read.
            // Xlib deletes it only when the type matches and nothing is left over, so a property
            // of the wrong type is deleted by hand below.
            int status = XGetWindowProperty(display, s.requestor, s.property, 0, 10000000, True, XA_STRING, &type,
                                            &format, &items, &after, &bytes);
            if (status != Success || type != XA_STRING) {
                if (bytes) XFree(bytes);
                bytes = nullptr;
                if (status == Success) XDeleteProperty(display, s.requestor, s.property);
            }
        }
        // Without a callback, the bytes are freed here. With one, they are handed over, and this
        // function does not free them.
        kvx_selection_callback cb = w.selection;
        if (!cb) {
            if (bytes) XFree(bytes);
            break;
        }
        begin_unlocked_callback(idx);
        pthread_mutex_unlock(&display_mutex);
        cb(bytes, idx, data);
        end_unlocked_callback();
        return;
    }
    case ClientMessage: {
        const XClientMessageEvent& c = event->xclient;
        // Any client message other than WM_DELETE_WINDOW goes to the client_message callback with
        // its first data word.
        if ((Atom)c.data.l[0] != w.delete_atom) {
            kvx_client_message_callback cb = w.client_message;
            if (!cb) break;
            begin_unlocked_callback(idx);
            pthread_mutex_unlock(&display_mutex);
            cb((unsigned long)c.data.l[0], data);
            end_unlocked_callback();
            return;
        }
        // The window manager closes the window: destroy it first, then tell
        // the owner where it was, then free the entry.
        uint32_t generation = w.generation;
        // The position is read without the display mutex. Everything is checked again afterwards,
        // since destroy_kvx_window may have run in the meantime.
        pthread_mutex_unlock(&display_mutex);
        int root_x = 0, root_y = 0;
        kvx_get_KVX_window_position(&root_x, &root_y, idx);
        pthread_mutex_lock(&display_mutex);
        if (!w.in_use || w.generation != generation || w.closing) break;
        // The X window and icon are gone before the destroy callback runs, so the callback
        // receives only the last position, the index and the data.
        XFlush(display);
        release_input_context(w); // the input context goes before its window
        XDestroyWindow(display, w.x_window);
        if (w.icon_pixmap) XFreePixmap(display, w.icon_pixmap);
        w.icon_pixmap = 0;
        kvx_window_destroy_callback cb = w.window_destroy;
        if (cb) {
            begin_unlocked_callback(idx);
            pthread_mutex_unlock(&display_mutex);
            cb(root_x, root_y, idx, data);
            end_unlocked_callback();
            pthread_mutex_lock(&display_mutex);
        }
        // The callback may have destroyed the entry itself, or the slot may now hold a newer
        // window; only the same window is released here.
        if (w.in_use && w.generation == generation) {
            release_entry(idx);
            active_list_remove(idx);
        }
        break;
    }
    default: break;
    }
    pthread_mutex_unlock(&display_mutex);
}

// Works on a copy of the active list taken under the lock. For each window it takes callback_mutex
// before display_mutex, the same order destroy_kvx_window and teardown_windows use. It keeps
// callback_mutex through the expose callbacks, so a destroy from another thread waits for the
// pass.
void KVX_engine::run_redraws() {
    int list[KVX_MAX_WINDOWS];
    {
        KVXScopedLock lock(&display_mutex);
        for (int i = 0; i < KVX_MAX_WINDOWS; ++i) list[i] = active_list[i];
    }
    for (int i = 0; i < KVX_MAX_WINDOWS && list[i] != -1; ++i) {
        int idx = list[i];
        pthread_mutex_lock(&callback_mutex);
        pthread_mutex_lock(&display_mutex);
        kvx_window& w = windows[idx];
        uint32_t generation = w.generation;
        // An expose callback may destroy its window: look again after each one.
        while (w.in_use && !w.closing && w.generation == generation && w.dirty.size() != 0) {
            KVXRect r = w.dirty.pop_back();
            // Rectangles with no width or no height are dropped without a call.
            if (r.left == r.right || r.top == r.bottom) continue;
            kvx_expose_callback cb = w.expose;
            void* data = w.data;
            pthread_mutex_unlock(&display_mutex);
            // Expose callbacks run without the display mutex and without begin_unlocked_callback,
            // so callback_mutex alone guards them.
            if (cb) cb(r.left, r.top, r.right - r.left, r.bottom - r.top, idx, data);
            pthread_mutex_lock(&display_mutex);
        }
        pthread_mutex_unlock(&display_mutex);
        pthread_mutex_unlock(&callback_mutex);
    }
}

// Runs every gui_update callback once the interval has passed, holding callback_mutex throughout.
// With interval 0 the mark follows the clock, so after the timer is enabled again, the first
// period starts from then.
void KVX_engine::run_gui_update_timer(timespec* mark) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    pthread_mutex_lock(&callback_mutex);
    int interval = gui_update_interval.load();
    if (interval == 0) {
        *mark = now;
    } else if (diff_time(*mark, now) > interval) {
        int list[KVX_MAX_WINDOWS];
        {
            KVXScopedLock lock(&display_mutex);
            for (int i = 0; i < KVX_MAX_WINDOWS; ++i) list[i] = active_list[i];
        }
        for (int i = 0; i < KVX_MAX_WINDOWS && list[i] != -1; ++i) {
            int idx = list[i];
            kvx_gui_update_callback cb;
            void* data;
            uint32_t generation;
            {
                KVXScopedLock lock(&display_mutex);
                kvx_window& w = windows[idx];
                // Unused entries, closing entries and entries without an update callback are
                // skipped.
                if (!w.in_use || w.closing || !w.gui_update) continue;
                cb = w.gui_update;
                data = w.data;
                generation = w.generation;
            }
            // A callback that returns false is unregistered.
            if (!cb(data)) {
                KVXScopedLock lock(&display_mutex);
                kvx_window& w = windows[idx];
                // Only when the callback did not replace itself or its window.
                if (w.in_use && w.generation == generation && w.gui_update == cb) w.gui_update = nullptr;
            }
        }
        *mark = now; // the period starts again only when it has fired
    }
    pthread_mutex_unlock(&callback_mutex);
}

// Destroys every window still in use without calling any destroy callback, clears the active list,
// and syncs so that errors arrive inside trap_errors.
void KVX_engine::teardown_windows() {
    pthread_mutex_lock(&callback_mutex);
    pthread_mutex_lock(&display_mutex);
    trap_errors();
    if (display) {
        for (int i = 0; i < KVX_MAX_WINDOWS; ++i) {
            if (!windows[i].in_use) continue;
            release_input_context(windows[i]);
            XDestroyWindow(display, windows[i].x_window);
            release_entry(i);
        }
        for (int i = 0; i < KVX_MAX_WINDOWS; ++i) active_list[i] = -1;
        XSync(display, False);
    }
    untrap_errors();
    pthread_mutex_unlock(&display_mutex);
    pthread_mutex_unlock(&callback_mutex);
}

// Holds run_mutex for its whole run so that close_display_connection can wait for it. Each pass
// handles only the events pending when it starts, fetching each one under the display mutex and
// dispatching it without the mutex. It then redraws, sleeps 1 ms and runs the timer.
void KVX_engine::run_engine() {
    timespec mark;
    clock_gettime(CLOCK_MONOTONIC, &mark);
    pthread_mutex_lock(&run_mutex);
    while (!stop.load()) {
        pthread_mutex_lock(&display_mutex);
        int pending = display ? XPending(display) : 0;
        pthread_mutex_unlock(&display_mutex);
        for (int i = 0; i < pending; ++i) {
            XEvent event;
            pthread_mutex_lock(&display_mutex);
            // The display may have been closed between two events.
            if (!display) {
                pthread_mutex_unlock(&display_mutex);
                break;
            }
            XNextEvent(display, &event);
#ifdef KVX_INSTALLER_ENGINE
            // The input method may consume events it needs, such as key presses during
            // composition; those events are not dispatched.
            bool consumed = XFilterEvent(&event, None);
#else
            bool consumed = false;
#endif
            pthread_mutex_unlock(&display_mutex);
            if (!consumed) dispatch_x_events(&event);
        }
        run_redraws();
        usleep(1000);
        run_gui_update_timer(&mark);
    }
    teardown_windows();
    // The flag is cleared so that the engine can run again.
    stop.store(false);
    pthread_mutex_unlock(&run_mutex);
}
