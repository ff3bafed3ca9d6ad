// A DLL carrying the Win32 toolkit the way the plug-ins do, for the tests of
// several modules in one process: each loaded copy has its own engine, which
// opens one window in a given parent and counts the presses it gets.
#include <windows.h>

#include "ui/kvx_engine.h"

namespace {

KVX_engine* g_engine = nullptr;
int g_presses = 0;
int g_window = -1;

} // namespace

extern "C" int __cdecl probe_open(const char* class_id, HWND parent) {
    if (!g_engine) g_engine = new KVX_engine(class_id);
    g_engine->open_display_connection();
    g_window =
        g_engine->create_new_kvx_child_window(reinterpret_cast<kvx_native_window>(parent), 0, 0, 50, 50, 1.0f, nullptr);
    if (g_window >= 0) {
        g_engine->register_button_press_callback(g_window, [](int, int, int, int, void*) { ++g_presses; });
        g_engine->show_kvx_window(g_window);
    }
    return g_window;
}

extern "C" HWND __cdecl probe_window() {
    return g_engine ? reinterpret_cast<HWND>(g_engine->kvx_window_native_handle(g_window)) : nullptr;
}

extern "C" int __cdecl probe_presses() {
    return g_presses;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && !reserved && g_engine) {
        g_engine->stop_engine();
        delete g_engine;
        g_engine = nullptr;
    }
    return TRUE;
}
