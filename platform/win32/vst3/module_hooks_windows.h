// The Windows VST3 module's load and unload hooks (InitModule and
// DeinitModule of vst3/module_hooks.h, behind InitDll and ExitDll): the DLL's
// toolkit engines and the view's Windows editor platform.
#pragma once

#include "vst3/module_hooks.h"
