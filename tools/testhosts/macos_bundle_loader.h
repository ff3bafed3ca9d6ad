// Loads a plug-in bundle as a macOS host does (through CFBundle there; here
// through NSBundle, which our CFBundle stand-in is): the executable is
// loaded, the bundle is known by its identifier, and the exported functions
// are found by name. The bundle stays loaded for the life of the process.
#pragma once

#include <string>

class MacPluginBundle {
public:
    explicit MacPluginBundle(const std::string& path);
    ~MacPluginBundle();
    MacPluginBundle(const MacPluginBundle&) = delete;
    MacPluginBundle& operator=(const MacPluginBundle&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }
    // An exported function of the bundle's executable, or null.
    void* symbol(const char* name) const;
    // The bundle as a CFBundleRef, as bundleEntry receives it.
    void* bundle_ref() const { return bundle_; }

private:
    void* bundle_ = nullptr; // the NSBundle, retained
    void* handle_ = nullptr; // a reference on the loaded executable, for dlsym
    std::string error_;
};
