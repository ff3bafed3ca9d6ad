#include "platform/win32/vst3/module_hooks_windows.h"

#include "editor/dunmere_gui_engine.h"
#include "platform/win32/dunmere_windows_engines.h"
#include "platform/win32/vst3/vst3_editor_windows.h"

// Once per process: a second call finds the engines made. Without them no
// editor opens, and sizes are negotiated at scale 1; loading still succeeds.
bool InitModule() {
    dunmere_windows_engines_start(kDunmereWindowsVst3Engine);
    Steinberg::Vst::set_editor_platform(dunmere_vst3_windows_platform());
    return true;
}

// Editors whose views the host still holds let their windows go first, so
// no window of the engine outlives it and no later call of a view reaches it.
// A window whose handler never returned keeps the engines alive.
bool DeinitModule() {
    if (G_GUI_engine && !dunmere_vst3_windows_detach_editors()) return true;
    dunmere_windows_engines_stop();
    return true;
}
