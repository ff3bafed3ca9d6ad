// The AAX DLL's entry: the process-wide toolkit engines are made when the DLL
// is loaded and freed when it is unloaded, as in the VST2 DLL.
#include <windows.h>

#include "platform/win32/dunmere_windows_engines.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    return dunmere_windows_engines_dll_main(kDunmereWindowsAaxEngine, reason, reserved);
}
