/*
 * Keeps an atomic count of live module objects: each construction, copies included, adds one, and
 * each destruction takes one off.
 */
#include "AAX_CModuleObject.h"

#include <atomic>

namespace {
std::atomic<int32_t> gModuleObjects{0};
} // namespace

AAX_CModuleObject::AAX_CModuleObject() {
    ++gModuleObjects;
}

AAX_CModuleObject::AAX_CModuleObject(const AAX_CModuleObject&) {
    ++gModuleObjects;
}

AAX_CModuleObject::~AAX_CModuleObject() {
    --gModuleObjects;
}

int32_t AAX_CModuleObject::Count() {
    return gModuleObjects.load();
}
