// The DLL's entry: it only records the module's handle, which InitDll's
// module hook hands to the toolkit. Nothing here waits or allocates: the
// loader lock is held.
#include <windows.h>

#include "platform/win32/vst3/module_hooks_windows.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) dunmere_vst3_record_module(instance);
    return TRUE;
}
