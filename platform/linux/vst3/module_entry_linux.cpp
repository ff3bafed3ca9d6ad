// The Linux module's load and unload entry points, which hosts call around
// GetPluginFactory; they run the module hooks.
#include "sdk/vst3/ftypes.h"
#include "vst3/module_hooks.h"

DUNMERE_VST3_EXPORT bool ModuleEntry(void*) {
    return InitModule();
}
DUNMERE_VST3_EXPORT bool ModuleExit() {
    return DeinitModule();
}
