/*
 * Maps the module once and looks up its describe export. It keeps a reason when the file or the
 * export is missing. Describe forwards to that export.
 */
#include "tools/testhosts/aax_module_loader.h"

#include "AAX_Errors.h"
#include "AAX_ModuleExport.h"

namespace aax_test {

ModuleLoader::ModuleLoader(const std::string& inExecutablePath)
    : mModule(inExecutablePath, PluginModule::kStaysMapped) {
    mDescribe = mModule.function<AAX_DescribeModuleProc>(AAX_MODULE_DESCRIBE_SYMBOL);
    // When the open itself fails, its error takes precedence over a missing export.
    if (!mModule.loaded())
        mError = mModule.error();
    else if (!mDescribe)
        mError = std::string("no ") + AAX_MODULE_DESCRIBE_SYMBOL + " in " + inExecutablePath;
}

AAX_Result ModuleLoader::Describe(AAX_ICollection* ioCollection) const {
    return mDescribe ? mDescribe(ioCollection) : AAX_ERROR_NULL_OBJECT;
}

} // namespace aax_test
