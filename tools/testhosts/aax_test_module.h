// An AAX module as a host reaches it: loaded with the platform's loader
// (dlopen, or LoadLibrary on Windows), started, asked for its effects and shut
// down through the ACF entry points of its module entry. The same for the
// tree's test module, the Windows DLL and the executable of a macOS bundle.
#pragma once

#include <memory>
#include <string>

#include "AAX_Exports.h"
#include "tools/testhosts/aax_test_host.h"
#include "tools/testhosts/plugin_module.h"

namespace aax_test {

class Module {
public:
    // Loads the module and starts it; Error() says why when that failed. A
    // module with Objective-C code stays mapped: the runtime keeps its
    // selectors and strings.
    explicit Module(const std::string& inPath, PluginModule::Mapping inMapping = PluginModule::kUnmappedAtClose);
    ~Module(); // shuts the module down and unloads it, when still loaded
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    bool Started() const { return mStarted; }
    const std::string& Error() const { return mError; }
    PluginModule& Library() { return *mLibrary; }

    // The module's effects into the collection (ACFRegisterPlugin).
    AAX_Result Register(Collection& ioCollection) const;
    ACFRESULT CanUnloadNow() const;
    // Shuts the module down and unloads it now, as a host closing a session.
    void Unload();

private:
    std::unique_ptr<PluginModule> mLibrary;
    // Pointers of the entry points' own types: __stdcall on 32-bit Windows.
    decltype(&ACFStartup) mStartup = nullptr;
    decltype(&ACFShutdown) mShutdown = nullptr;
    decltype(&ACFRegisterPlugin) mRegister = nullptr;
    decltype(&ACFCanUnloadNow) mCanUnload = nullptr;
    bool mStarted = false;
    std::string mError;
};

} // namespace aax_test
