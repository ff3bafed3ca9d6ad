// The AAX DLL's entry: the process-wide toolkit engines are made when the DLL
// is loaded and freed when it is unloaded, as in the VST2 DLL.
#include <windows.h>

#include "platform/win32/dunmere_windows_engines.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH: dunmere_windows_engines_start(kDunmereWindowsAaxEngine); break;
    case DLL_PROCESS_DETACH:
        // Under the loader lock: nothing here waits for another thread; at
        // process end (reserved set) nothing is torn down.
        if (!reserved) dunmere_windows_engines_stop();
        break;
    default: break;
    }
    return TRUE;
}
