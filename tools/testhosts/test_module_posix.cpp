/*
 * Loads a module with dlopen, binding all symbols at once and keeping them out of the global
 * namespace; dlerror's text, or a fallback, becomes the error.
 */
#include "tools/testhosts/test_module.h"

#include <dlfcn.h>

TestModule::TestModule(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error_ = why != nullptr ? why : "dlopen failed";
    }
}

TestModule::~TestModule() {
    unload();
}

void* TestModule::symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

void TestModule::unload() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
}
