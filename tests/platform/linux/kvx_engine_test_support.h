#pragma once
// Helpers for the engine tests: a look into the window table, a GUI thread
// running the loop, polling with a deadline, and a second X connection.
// gtest before any X header: Xlib's None macro breaks gtest's own headers.
#include <gtest/gtest.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "ui/kvx_engine.h"
#include "platform/linux/kvx_x11_platform.h"

struct KVXEngineProbe {
    static Display* display(KVX_engine& e) { return e.platform->display; }
    static Window x_window(KVX_engine& e, int w) {
        pthread_mutex_lock(&e.table_mutex);
        Window x = kvx_x11_window_id(e.windows[w].native);
        pthread_mutex_unlock(&e.table_mutex);
        return x;
    }
    static bool in_use(KVX_engine& e, int w) {
        pthread_mutex_lock(&e.table_mutex);
        bool u = e.windows[w].in_use;
        pthread_mutex_unlock(&e.table_mutex);
        return u;
    }
    static std::vector<int> active(KVX_engine& e) {
        std::vector<int> v;
        pthread_mutex_lock(&e.table_mutex);
        for (int i = 0; i < KVX_MAX_WINDOWS && e.active_list[i] != -1; ++i) v.push_back(e.active_list[i]);
        pthread_mutex_unlock(&e.table_mutex);
        return v;
    }
    static void size(KVX_engine& e, int w, int* width, int* height) {
        pthread_mutex_lock(&e.table_mutex);
        *width = e.windows[w].width;
        *height = e.windows[w].height;
        pthread_mutex_unlock(&e.table_mutex);
    }
    // Makes every request so far reach the server and its events come back.
    static void sync(KVX_engine& e) {
        pthread_mutex_lock(&e.table_mutex);
        if (e.platform->display) XSync(e.platform->display, False);
        pthread_mutex_unlock(&e.table_mutex);
    }
    // Takes every event that has arrived and dispatches it, as one pass of
    // the loop would; for tests that run no GUI thread.
    static void pump(KVX_engine& e) {
        Display* d = e.platform->display;
        pthread_mutex_lock(&e.table_mutex);
        XSync(d, False);
        int n = XPending(d);
        for (int i = 0; i < n; ++i) {
            XEvent event;
            XNextEvent(d, &event);
            pthread_mutex_unlock(&e.table_mutex);
            dispatch_x_events(&e, &event);
            pthread_mutex_lock(&e.table_mutex);
        }
        pthread_mutex_unlock(&e.table_mutex);
    }
    // The loop holds the run mutex from its start to its end.
    static bool loop_running(KVX_engine& e) {
        if (pthread_mutex_trylock(&e.run_mutex) != 0) return true;
        pthread_mutex_unlock(&e.run_mutex);
        return false;
    }
    // The loop has started serving tasks (run_on_gui_thread hands them over).
    static bool serving_tasks(KVX_engine& e) {
        pthread_mutex_lock(&e.table_mutex);
        bool serving = e.loop_running;
        pthread_mutex_unlock(&e.table_mutex);
        return serving;
    }
    static pthread_mutex_t* display_mutex(KVX_engine& e) { return &e.table_mutex; }
    // The engine's own key-text buffer; read it only while no loop runs.
    static const char* key_text(KVX_engine& e, size_t* size) {
        *size = sizeof e.platform->key_text;
        return e.platform->key_text;
    }
    // The installer's input method gives each window an input context.
    static bool has_input_context(KVX_engine& e, int w) {
        pthread_mutex_lock(&e.table_mutex);
        bool has = e.platform->windows[w].input_context != nullptr;
        pthread_mutex_unlock(&e.table_mutex);
        return has;
    }
};

// Runs KVX_engine::run_engine on a thread of its own, like the plug-in's GUI thread.
class GuiThread {
public:
    // Returns once the loop runs: a stop or close before that would be missed
    // by a loop that starts afterwards (the GUI thread's owner must see to it).
    explicit GuiThread(KVX_engine& e) : engine_(e), thread_([this] { engine_.run_engine(); }) {
        while (!KVXEngineProbe::loop_running(engine_)) std::this_thread::yield();
    }
    ~GuiThread() { stop(); }
    void stop() {
        if (!thread_.joinable()) return;
        engine_.stop_engine();
        thread_.join();
    }
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    std::thread::id id() const { return thread_.get_id(); }

private:
    KVX_engine& engine_;
    std::thread thread_;
};

// The deadline is generous: under sanitizers on a busy two-core machine
// sharing one server, the GUI thread can be seconds late.
inline bool wait_until(const std::function<bool()>& done, int timeout_ms = 15000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

inline void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A second client connection, as another program (or the host) would have.
class OtherClient {
public:
    OtherClient() : d_(XOpenDisplay(nullptr)) {}
    ~OtherClient() {
        if (d_) XCloseDisplay(d_);
    }
    Display* get() const { return d_; }
    Window root() const { return DefaultRootWindow(d_); }
    bool window_exists(Window w) {
        // Walks the root's children: no X error for a missing window.
        Window r, p, *children = nullptr;
        unsigned n = 0;
        XSync(d_, False);
        if (!XQueryTree(d_, root(), &r, &p, &children, &n)) return false;
        bool found = false;
        for (unsigned i = 0; i < n; ++i) found = found || children[i] == w;
        if (children) XFree(children);
        return found;
    }

private:
    Display* d_;
};

#define REQUIRE_X_SERVER()                                                                                             \
    do {                                                                                                               \
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";                                                     \
    } while (0)
