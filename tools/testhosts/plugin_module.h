// The test hosts' one module loader: a plug-in module loaded as a host loads
// it, its exports found by name. It opens a module file with dlopen (a Linux
// module, or the executable inside a bundle; plugin_module.cpp) or with
// LoadLibrary (a Windows DLL; plugin_module_windows.cpp); the macOS part
// (plugin_bundle_macos.h) loads a bundle the way a macOS host does first.
#pragma once

#include <string>

class PluginModule {
public:
    // Stays mapped: the module is never unmapped, not even after the close
    // (one whose Objective-C code has handed the runtime its classes,
    // selectors and strings must outlive them).
    enum Mapping { kUnmappedAtClose, kStaysMapped };

    // A module file with its own symbols (as two plug-ins in one host), bound at once.
    explicit PluginModule(const std::string& path, Mapping mapping = kUnmappedAtClose);
    virtual ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why loading failed; empty once loaded.
    const std::string& error() const { return error_; }
    // An exported symbol, or null (also when the module is not loaded).
    void* symbol(const char* name) const;
    template <typename Function> Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }
    void* handle() const { return handle_; }
    // Closes the module now, as a host unloading a plug-in; later symbols are null.
    void unload();

protected:
    // For a module that a platform's loader has loaded already: takes one
    // more reference on it (the path of its executable), or keeps the error.
    PluginModule() = default;
    void take_loaded(const std::string& path);
    void fail(const std::string& why) { error_ = why; }

private:
    void* handle_ = nullptr;
    std::string error_;
};
