/*
 * Wraps an AAX module for tests: the constructor loads the library, resolves the four ACF entry
 * points and calls ACFStartup, stopping at the first failure with its reason in mError. Register
 * answers AAX_ERROR_NOT_INITIALIZED and CanUnloadNow answers ACF_OK when their entry point is
 * null. Unload clears every entry point before closing the library, so later calls take those
 * fallbacks.
 */
#include "tools/testhosts/aax_test_module.h"

#include "AAX_Errors.h"

namespace aax_test {

Module::Module(const std::string& inPath, PluginModule::Mapping inMapping)
    : mLibrary(std::make_unique<PluginModule>(inPath, inMapping)) {
    if (!mLibrary->loaded()) {
        mError = "cannot load " + inPath + ": " + mLibrary->error();
        return;
    }
    mStartup = mLibrary->function<decltype(&ACFStartup)>("ACFStartup");
    mShutdown = mLibrary->function<decltype(&ACFShutdown)>("ACFShutdown");
    mRegister = mLibrary->function<decltype(&ACFRegisterPlugin)>("ACFRegisterPlugin");
    mCanUnload = mLibrary->function<decltype(&ACFCanUnloadNow)>("ACFCanUnloadNow");
    if (!mStartup || !mShutdown || !mRegister || !mCanUnload) {
        mError = inPath + " misses an ACF entry point";
        return;
    }
    if (mStartup(nullptr) != ACF_OK) {
        mError = "ACFStartup failed";
        return;
    }
    mStarted = true;
}

Module::~Module() {
    Unload();
}

AAX_Result Module::Register(Collection& ioCollection) const {
    return mRegister ? mRegister(nullptr, &ioCollection) : AAX_ERROR_NOT_INITIALIZED;
}

ACFRESULT Module::CanUnloadNow() const {
    return mCanUnload ? mCanUnload(nullptr) : ACF_OK;
}

void Module::Unload() {
    // mStarted makes ACFShutdown run only after a successful startup, and at most once across
    // Unload and the destructor.
    if (mStarted) mShutdown(nullptr);
    mStarted = false;
    mStartup = nullptr;
    mShutdown = nullptr;
    mRegister = nullptr;
    mCanUnload = nullptr;
    mLibrary->unload();
}

} // namespace aax_test
