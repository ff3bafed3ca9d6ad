#include "editor/dunmere_gui_engine.h"

#include "editor/editor_kvx_parts.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"

#include <cstdarg>
#include <cstdio>
#include <chrono>
#include <new>
#include <thread>
#include <unistd.h>

KVX_engine* G_GUI_engine = nullptr;
KVX_font_engine* G_FONT_engine = nullptr;
pthread_t G_gui_event_thread;

namespace {
// Whether G_gui_event_thread holds a thread that must be joined.
bool gui_thread_started = false;

// Joins the GUI thread once it has ended, looking every 2 ms for at most `ms`.
bool join_gui_thread_within(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (pthread_tryjoin_np(G_gui_event_thread, nullptr) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void free_engines() {
    delete G_FONT_engine;
    G_FONT_engine = nullptr;
    delete G_GUI_engine;
    G_GUI_engine = nullptr;
}
} // namespace

void* start_ui_thread(void*) {
    G_GUI_engine->run_engine();
    return nullptr;
}

void dunmere_gui_start() {
    if (G_GUI_engine) return;
    try {
        G_GUI_engine = new KVX_engine;
        G_FONT_engine = new KVX_font_engine(G_GUI_engine);
    } catch (const std::bad_alloc&) {
        // Reported below like a thread that cannot start.
    }
    // The thread stays joinable, so the finaliser can wait for it to be gone
    // before the module's code is unmapped.
    if (!G_GUI_engine || !G_FONT_engine ||
        pthread_create(&G_gui_event_thread, nullptr, start_ui_thread, nullptr) != 0) {
        log_stdout("** ERROR ** Dunmere: Unable to create GUI thread :(\n");
        if (G_GUI_engine) G_GUI_engine->close_display_connection();
        free_engines();
        return;
    }
    gui_thread_started = true;
}

void dunmere_gui_stop() {
    usleep(1000);
    if (!G_GUI_engine) return;
    G_GUI_engine->stop_engine();
    if (gui_thread_started) {
        // Called on the GUI thread itself (a host that exits inside a
        // handler's host call runs the finaliser there), which cannot end
        // while it waits for itself: nothing is waited for, and the engines
        // stay with the thread.
        if (pthread_equal(pthread_self(), G_gui_event_thread)) return;
        // A handler that outlasted its editor's teardown may wait for ever in
        // its host call (for a lock the exiting thread holds): then the
        // thread is not waited for. Else the loop ends at its next pass,
        // waited for within the teardown's limit. A thread not joined keeps
        // the engines.
        const int wait_ms = editor_kvx_free_parts_left() ? kEditorTeardownWaitMs : 0;
        if (!join_gui_thread_within(wait_ms)) return;
        gui_thread_started = false;
    }
    // The loop tore every window down as it ended: what editors' teardowns
    // left for handlers that outlasted them goes before the engines it used.
    if (!editor_kvx_free_parts_left()) return;
    free_engines();
}
