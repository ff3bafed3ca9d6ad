#pragma once
// The process-wide toolkit objects of a Windows plug-in DLL: one KVX_engine
// and one KVX_font_engine (the Windows font), made when the DLL is attached
// (the VST3 DLL: at InitDll) and freed when it is detached (ExitDll). The
// editors reach them as G_GUI_engine and G_FONT_engine
// (editor/dunmere_gui_engine.h). Each DLL names its engine with a row below:
// its window class is "<class id>-UI".
#include <windows.h>

#include "ui/kvx_engine.h"

extern const kvx_engine_options kDunmereWindowsVst2Engine; // "4CFE23A1123D"
// "9FC49B672E6F": never scaled, right-button presses reach the editor.
extern const kvx_engine_options kDunmereWindowsAaxEngine;
extern const kvx_engine_options kDunmereWindowsVst3Engine; // "5E9B87197C0B"

// Makes the two engines unless they exist; true when they exist afterwards.
// It only allocates: safe in DllMain.
bool dunmere_windows_engines_start(const kvx_engine_options& options);

// Stops the engine (the windows of the calling thread destroyed, no other
// thread waited for) and frees both; the pointers are cleared in any case.
void dunmere_windows_engines_stop();

// A DLL's DllMain for these engines: made at DLL_PROCESS_ATTACH, freed at
// DLL_PROCESS_DETACH after what editors' teardowns left for handlers that
// outlasted them (editor_kvx_free_parts_left), and kept while parts are left
// whose windows have not gone. That runs under the loader lock, so nothing
// waits for another thread. A teardown that gave up pinned the DLL: its detach
// then comes only at the process's end, with `reserved` set, when the other
// threads were stopped wherever they were, maybe holding the engine's locks,
// so nothing is torn down then (the process's end frees it all).
BOOL dunmere_windows_engines_dll_main(const kvx_engine_options& options, DWORD reason, LPVOID reserved);
