#include "tools/testhosts/plugin_module.h"

#include <dlfcn.h>

namespace {

std::string dl_error(const char* fallback) {
    const char* why = dlerror();
    return why ? why : fallback;
}

} // namespace

PluginModule::PluginModule(const std::string& path, Mapping mapping) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | (mapping == kStaysMapped ? RTLD_NODELETE : 0));
    if (handle_ == nullptr) error_ = dl_error("dlopen failed");
}

PluginModule::~PluginModule() {
    unload();
}

void PluginModule::unload() {
    if (handle_ != nullptr) dlclose(handle_); // a module that stays mapped only loses this reference
    handle_ = nullptr;
}

void PluginModule::take_loaded(const std::string& path) {
    // Finds only what is loaded already (glibc wants RTLD_LAZY beside RTLD_NOLOAD).
    handle_ = dlopen(path.c_str(), RTLD_NOLOAD | RTLD_LAZY);
    if (handle_ == nullptr) error_ = "the executable " + path + " is not loaded";
}

void* PluginModule::symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}
