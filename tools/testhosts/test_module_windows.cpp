/*
 * Loads a DLL with LoadLibraryA, keeping the GetLastError code on failure; unload frees it once
 * and nulls the handle, so the destructor after an explicit unload does nothing.
 */
#include "tools/testhosts/test_module.h"

#include <windows.h>

TestModule::TestModule(const std::string& path) {
    handle_ = LoadLibraryA(path.c_str());
    if (handle_ == nullptr) error_ = "LoadLibrary failed with error " + std::to_string(GetLastError());
}

TestModule::~TestModule() {
    unload();
}

void* TestModule::symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

void TestModule::unload() {
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
    handle_ = nullptr;
}
