// Loads a built AAX module as a host does: opens its executable, finds the
// module's export and has it describe its effects into a collection of the
// test host (aax_test_host.h). The module is never unmapped: one with
// Objective-C code has handed the runtime its selectors and strings, which
// must outlive it.
#pragma once

#include <string>

#include "AAX.h"
#include "tools/testhosts/plugin_module.h"

class AAX_ICollection;

namespace aax_test {

class ModuleLoader {
public:
    // The module's executable (inside a bundle: the file the bundle names).
    explicit ModuleLoader(const std::string& inExecutablePath);
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    bool Loaded() const { return mDescribe != nullptr; }
    // Why loading failed; empty once loaded.
    const std::string& Error() const { return mError; }
    // The module's effects into the collection; AAX_ERROR_NULL_OBJECT when
    // the module is not loaded.
    AAX_Result Describe(AAX_ICollection* ioCollection) const;

private:
    PluginModule mModule;
    AAX_Result(AAX_CALLBACK* mDescribe)(AAX_ICollection*) = nullptr;
    std::string mError;
};

} // namespace aax_test
