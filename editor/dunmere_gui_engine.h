#pragma once
// The process-wide toolkit objects of the Linux plug-in module: one toolkit
// engine, one font engine and one GUI thread that runs the engine's loop for
// every editor in the process. The module's initialiser and finaliser call
// dunmere_gui_start and dunmere_gui_stop.
#include <pthread.h>

class KVX_engine;
class KVX_font_engine;

extern KVX_engine* G_GUI_engine;       // null before the start, after a failed start and after the stop
extern KVX_font_engine* G_FONT_engine; // made on G_GUI_engine
extern pthread_t G_gui_event_thread;

// Creates the engines and starts the GUI thread (joinable). When the thread
// cannot start, logs it and leaves both engines null; audio still works.
void dunmere_gui_start();
// Stops the loop, joins the GUI thread and frees the engines. Safe to call
// when the start failed or never ran.
void dunmere_gui_stop();

// Start routine of the GUI thread: runs the engine's loop until it is stopped.
void* start_ui_thread(void*);

// One line on standard output, flushed at once. The format must be a literal:
// texts from the host or the programs are passed as arguments.
void log_stdout(const char* format, ...) __attribute__((format(printf, 1, 2)));
