// The module's load and unload entry points that hosts call around
// GetPluginFactory, one pair per platform; each calls the platform's hooks.
#include "sdk/vst3/ftypes.h"
#include "vst3/module_hooks.h"

#if defined(_WIN32)

DUNMERE_VST3_EXPORT bool InitDll() {
    return InitModule();
}
DUNMERE_VST3_EXPORT bool ExitDll() {
    return DeinitModule();
}

#elif defined(__APPLE__) || defined(DUNMERE_VST3_MACOS_BUNDLE)

DUNMERE_VST3_EXPORT bool bundleEntry(void*) {
    return InitModule();
}
DUNMERE_VST3_EXPORT bool bundleExit() {
    return DeinitModule();
}

#else

DUNMERE_VST3_EXPORT bool ModuleEntry(void*) {
    return InitModule();
}
DUNMERE_VST3_EXPORT bool ModuleExit() {
    return DeinitModule();
}

#endif
