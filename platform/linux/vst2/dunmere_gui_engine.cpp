#include "editor/dunmere_gui_engine.h"

#include "editor/editor_kvx_parts.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <unistd.h>

KVX_engine* G_GUI_engine = nullptr;
KVX_font_engine* G_FONT_engine = nullptr;
pthread_t G_gui_event_thread;

namespace {
// Whether G_gui_event_thread holds a thread that must be joined.
bool gui_thread_started = false;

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
        pthread_join(G_gui_event_thread, nullptr);
        gui_thread_started = false;
    }
    // The loop tore every window down as it ended: what editors' teardowns
    // left for handlers that outlasted them goes before the engines it used.
    if (!editor_kvx_free_parts_left()) return;
    free_engines();
}
