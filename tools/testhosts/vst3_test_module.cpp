// Where a VST 3 host finds the module's binary inside the bundle, and which
// entry points it calls around GetPluginFactory, per platform.
#include "tools/testhosts/vst3_test_host.h"

#include <cstdlib>

#if !defined(_WIN32)
#include <sys/utsname.h>
#endif

namespace vst3test {

namespace {

// The tree's bundle, or another build of it that DUNMERE_VST3_TEST_BUNDLE
// names (a test tree's build with the editor core's thread check).
std::string bundle() {
    const char* other = std::getenv("DUNMERE_VST3_TEST_BUNDLE");
    return other && *other ? other : DUNMERE_VST3_BUNDLE;
}

#if defined(_WIN32)

// <bundle>/Contents/<x86_64-win or x86-win>/<bundle stem>.vst3, the DLL itself.
std::string binary_path() {
#if defined(_WIN64)
    const char* folder = "/Contents/x86_64-win/";
#else
    const char* folder = "/Contents/x86-win/";
#endif
    return bundle() + folder + DUNMERE_VST3_BINARY;
}

bool bind_entry_points(Module& m) {
    auto init = m.library->function<bool (*)()>("InitDll");
    auto exit = m.library->function<bool (*)()>("ExitDll");
    if (!init || !exit) return false;
    m.init = init;
    m.exit = exit;
    return true;
}

#else

// <bundle>/Contents/<machine>-linux/<bundle stem>.so.
std::string binary_path() {
    utsname machine{};
    uname(&machine);
    return bundle() + "/Contents/" + machine.machine + "-linux/" + DUNMERE_VST3_BINARY;
}

bool bind_entry_points(Module& m) {
    auto entry = m.library->function<bool (*)(void*)>("ModuleEntry");
    auto exit = m.library->function<bool (*)()>("ModuleExit");
    m.setEditorPlatform = m.library->function<void (*)(const CPlugEditorPlatform*)>("DunmereSetEditorPlatform");
    if (!entry || !exit || !m.setEditorPlatform) return false;
    void* handle = m.library->handle();
    m.init = [entry, handle] { return entry(handle); };
    m.exit = exit;
    return true;
}

#endif

} // namespace

std::unique_ptr<Module> load_module(std::string* error) {
    auto m = std::make_unique<Module>();
    m->path = binary_path();
    m->library = std::make_unique<PluginModule>(m->path);
    if (!m->library->loaded()) {
        *error = "cannot load " + m->path + ": " + m->library->error();
        return nullptr;
    }
    m->getFactory = m->library->function<IPluginFactory*(PLUGIN_API*)()>("GetPluginFactory");
    if (!m->getFactory || !bind_entry_points(*m)) {
        *error = m->path + " misses an entry point";
        return nullptr;
    }
    return m;
}

} // namespace vst3test
