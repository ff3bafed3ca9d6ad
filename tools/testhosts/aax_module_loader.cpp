#include "tools/testhosts/aax_module_loader.h"

#include <dlfcn.h>

#include "AAX_Errors.h"
#include "AAX_ModuleExport.h"

namespace aax_test {

ModuleLoader::ModuleLoader(const std::string& inExecutablePath) {
    // Each module keeps its own symbols, as two plug-ins in one host do. A
    // module stays mapped once opened: one with Objective-C code has handed
    // the runtime its selectors and strings, which must outlive it.
    mHandle = dlopen(inExecutablePath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!mHandle) {
        const char* why = dlerror();
        mError = why ? why : "dlopen failed";
        return;
    }
    mDescribe = reinterpret_cast<AAX_DescribeModuleProc>(dlsym(mHandle, AAX_MODULE_DESCRIBE_SYMBOL));
    if (!mDescribe) mError = std::string("no ") + AAX_MODULE_DESCRIBE_SYMBOL + " in " + inExecutablePath;
}

ModuleLoader::~ModuleLoader() {
    if (mHandle) dlclose(mHandle);
}

AAX_Result ModuleLoader::Describe(AAX_ICollection* ioCollection) const {
    return mDescribe ? mDescribe(ioCollection) : AAX_ERROR_NULL_OBJECT;
}

} // namespace aax_test
