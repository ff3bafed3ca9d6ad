// The Windows module's load and unload entry points, which hosts call around
// GetPluginFactory; they run the module hooks.
#include "sdk/vst3/ftypes.h"
#include "vst3/module_hooks.h"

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
