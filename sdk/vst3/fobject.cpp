/*
 * Reference counting for FObject: the count starts at one, release deletes the object at zero, and
 * queryInterface answers only FUnknown, setting obj to null otherwise.
 */
#include "sdk/vst3/fobject.h"

namespace Steinberg {

tresult PLUGIN_API FObject::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if (answer<FUnknown>(iid, static_cast<FUnknown*>(this), obj)) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API FObject::addRef() {
    return refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 PLUGIN_API FObject::release() {
    const uint32 left = refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

} // namespace Steinberg
