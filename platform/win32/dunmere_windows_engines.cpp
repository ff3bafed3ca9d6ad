/*
 * Owns the DLL's two process-wide toolkit engines: start makes them once, stop frees them, and the
 * DllMain helper calls these at attach and detach. The font engine is built on the GUI engine, so
 * both exist or neither does.
 */
#include "platform/win32/dunmere_windows_engines.h"

#include <new>

#include "editor/dunmere_gui_engine.h"
#include "editor/editor_kvx_parts.h"
#include "ui/kvx_font_engine.h"

KVX_engine* G_GUI_engine = nullptr;
KVX_font_engine* G_FONT_engine = nullptr;

const kvx_engine_options kDunmereWindowsVst2Engine = {"4CFE23A1123D", false, false};
const kvx_engine_options kDunmereWindowsAaxEngine = {"9FC49B672E6F", true, true};
const kvx_engine_options kDunmereWindowsVst3Engine = {"5E9B87197C0B", false, false};

bool dunmere_windows_engines_start(const kvx_engine_options& options) {
    // A second start keeps what exists and reports true only when the font engine exists too.
    if (G_GUI_engine) return G_FONT_engine != nullptr;
    G_GUI_engine = new (std::nothrow) KVX_engine(options);
    if (G_GUI_engine) G_FONT_engine = new (std::nothrow) KVX_font_engine(G_GUI_engine, kvx_windows_font_style);
    // Covers both a failed GUI allocation and a failed font engine; deleting a null pointer does
    // nothing.
    if (!G_FONT_engine) {
        // Without both the editors stay closed; audio still works.
        delete G_GUI_engine;
        G_GUI_engine = nullptr;
    }
    return G_GUI_engine != nullptr;
}

void dunmere_windows_engines_stop() {
    // The engine is stopped first, and the font engine, made from the GUI engine, is freed before
    // it.
    if (G_GUI_engine) G_GUI_engine->stop_engine();
    delete G_FONT_engine;
    delete G_GUI_engine;
    G_FONT_engine = nullptr;
    G_GUI_engine = nullptr;
}

BOOL dunmere_windows_engines_dll_main(const kvx_engine_options& options, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH: dunmere_windows_engines_start(options); break;
    case DLL_PROCESS_DETACH:
        // What editors' teardowns left for handlers that outlasted them goes
        // first; while a handler may still run, the engines stay too.
        if (!reserved && editor_kvx_free_parts_left()) dunmere_windows_engines_stop();
        break;
    default: break;
    }
    // The load is never refused, even when the engines could not be made.
    return TRUE;
}
