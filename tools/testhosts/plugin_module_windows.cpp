// The Windows part of the test hosts' module loader: a DLL opened with
// LoadLibrary, its exports found with GetProcAddress.
#include <windows.h>

#include "tools/testhosts/plugin_module.h"

namespace {

std::string last_error(const char* what) {
    return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

} // namespace

PluginModule::PluginModule(const std::string& path, Mapping mapping) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        error_ = last_error("LoadLibrary");
        return;
    }
    // Pinned: the DLL stays mapped whatever FreeLibrary is called later.
    if (mapping == kStaysMapped) {
        HMODULE pinned = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, path.c_str(), &pinned);
    }
    handle_ = module;
}

PluginModule::~PluginModule() {
    unload();
}

void PluginModule::unload() {
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
    handle_ = nullptr;
}

void PluginModule::take_loaded(const std::string& path) {
    HMODULE module = nullptr;
    if (GetModuleHandleExA(0, path.c_str(), &module))
        handle_ = module;
    else
        error_ = "the module " + path + " is not loaded";
}

void* PluginModule::symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}
