// Entry points of the Windows VST2 DLL: DllMain makes the process-wide
// toolkit engines when the DLL is loaded and frees them when it is unloaded;
// VSTPluginMain (exported also as "main", Dunmere.def) makes a plug-in.
#include <windows.h>

#include "platform/win32/dunmere_windows_engines.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "vst2/CPlug.h"

extern "C" AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster);

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    return dunmere_windows_engines_dll_main(kDunmereWindowsVst2Engine, reason, reserved);
}

AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster) {
    // A host that does not answer the version call gets no plug-in.
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    // A failed construction frees what it built; the host only sees null.
    try {
        CPlug* plug = new CPlug(audioMaster, kDunmereVst2Windows);
        return plug->getAeffect();
    } catch (...) {
        return nullptr;
    }
}
