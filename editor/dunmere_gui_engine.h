#pragma once
// The process-wide toolkit objects of a plug-in module: one toolkit engine
// and one font engine for every editor in the process. The Linux module
// (platform/linux/vst2/) adds one GUI thread that runs the engine's loop; its
// initialiser and finaliser call dunmere_gui_start and dunmere_gui_stop. The
// Windows DLLs make theirs in platform/win32/dunmere_windows_engines.
#include <pthread.h>

class KVX_engine;
class KVX_font_engine;

extern KVX_engine* G_GUI_engine;       // null before the start, after a failed start and after the stop
extern KVX_font_engine* G_FONT_engine; // made on G_GUI_engine
extern pthread_t G_gui_event_thread;

// Creates the engines and starts the GUI thread (joinable). When the thread
// cannot start, logs it and leaves both engines null; audio still works.
void dunmere_gui_start();
// Stops the loop, joins the GUI thread and frees what editors' teardowns left
// (editor_kvx_free_parts_left), then the engines. Never waits without a
// limit: the thread is waited for within kEditorTeardownWaitMs, and not at
// all while a handler that outlasted its editor's teardown may still run in
// it (a process that exits then exits), nor when called on the GUI thread
// itself; a thread not joined keeps the engines. Safe to call when the start
// failed or never ran.
void dunmere_gui_stop();

// Start routine of the GUI thread: runs the engine's loop until it is stopped.
void* start_ui_thread(void*);

#include "editor/dunmere_log.h" // every start-up failure is one line
