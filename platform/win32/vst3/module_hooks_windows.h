// The Windows VST3 module's load and unload hooks (InitModule and
// DeinitModule of vst3/module_hooks.h, behind InitDll and ExitDll) and the
// module handle the DLL's entry records for them.
#pragma once

#include <windows.h>

#include "vst3/module_hooks.h"

// Called by DllMain at process attach.
void dunmere_vst3_record_module(HINSTANCE instance);
