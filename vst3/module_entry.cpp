// The module's load and unload entry points that hosts call around
// GetPluginFactory, one pair per platform; each calls the platform's hooks.
#include "sdk/vst3/ftypes.h"
#include "vst3/module_hooks.h"

#if defined(_WIN32)

namespace {
// InitDll calls not yet matched by ExitDll. Hosts call both on their main
// thread; one that loads the module twice (two plug-in scans, a scan and a
// session) keeps the engines until its last ExitDll.
int g_module_users = 0;
} // namespace

DUNMERE_VST3_EXPORT bool InitDll() {
    if (++g_module_users > 1) return true;
    return InitModule();
}
// An ExitDll without a matching InitDll does nothing and says so.
DUNMERE_VST3_EXPORT bool ExitDll() {
    if (g_module_users == 0) return false;
    if (--g_module_users > 0) return true;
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
