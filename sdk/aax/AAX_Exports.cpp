/*
 * Implements the entry points over an atomic start count. Startup adds one, and shutdown takes one
 * off but never goes below zero. Registration needs at least one start, and unloading is allowed
 * only while no module object is alive.
 */
#include "AAX_Exports.h"

#include <atomic>

#include "AAX_CModuleObject.h"
#include "AAX_Errors.h"

// The module's own effect descriptions.
AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection);

namespace {
std::atomic<int32_t> gStarts{0};
} // namespace

ACFRESULT ACF_API ACFStartup(IACFUnknown*) {
    ++gStarts;
    return ACF_OK;
}

ACFRESULT ACF_API ACFShutdown(IACFUnknown*) {
    int32_t starts = gStarts.load();
    // On failure, compare_exchange_weak reloads starts and the loop retries. The loop stops at
    // zero, so extra shutdowns are ignored.
    while (starts > 0 && !gStarts.compare_exchange_weak(starts, starts - 1)) {}
    return ACF_OK;
}

ACFRESULT ACF_API ACFRegisterPlugin(IACFUnknown*, AAX_ICollection* ioCollection) {
    if (!ioCollection) return AAX_ERROR_NULL_OBJECT;
    if (gStarts.load() == 0) return AAX_ERROR_NOT_INITIALIZED;
    return GetEffectDescriptions(ioCollection);
}

ACFRESULT ACF_API ACFCanUnloadNow(IACFUnknown*) {
    return AAX_CModuleObject::Count() == 0 ? ACF_OK : ACF_FALSE;
}
