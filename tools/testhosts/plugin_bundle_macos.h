// The macOS part of the test hosts' module loader: a plug-in bundle loaded
// as a macOS host loads it (through CFBundle there; here through NSBundle,
// which our CFBundle stand-in is): the executable is loaded, the bundle is
// known by its identifier, then the exports are found by name as for any
// module. The bundle stays loaded for the life of the process.
#pragma once

#include "tools/testhosts/plugin_module.h"

class MacPluginBundle : public PluginModule {
public:
    explicit MacPluginBundle(const std::string& bundle_path);
    ~MacPluginBundle() override;

    // The bundle as a CFBundleRef, as bundleEntry receives it.
    void* bundle_ref() const { return bundle_; }

private:
    void* bundle_ = nullptr; // the NSBundle, retained
};
