// A plug-in module as a test host loads it: the platform's loader (dlopen on
// Linux, LoadLibrary on Windows) behind one small class, so the host logic
// above it is the same on every platform.
#pragma once

#include <string>

class TestModule {
public:
    // Loads the module at path; loaded() tells whether it worked.
    explicit TestModule(const std::string& path);
    ~TestModule(); // unloads it when still loaded
    TestModule(const TestModule&) = delete;
    TestModule& operator=(const TestModule&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why loading failed, or empty.
    const std::string& error() const { return error_; }
    // The platform's handle of the loaded module (what a Linux VST3 module's
    // ModuleEntry receives); null when not loaded.
    void* handle() const { return handle_; }
    // The exported symbol, or null.
    void* symbol(const char* name) const;
    // The exported function of that type, or null.
    template <class F> F function(const char* name) const { return reinterpret_cast<F>(symbol(name)); }
    // Unloads the module now (a host unloading a plug-in); later symbols are null.
    void unload();

private:
    void* handle_ = nullptr;
    std::string error_;
};
