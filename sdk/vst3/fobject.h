// Reference-counted base object of every class this layer implements.
#pragma once

#include <atomic>

#include "sdk/vst3/funknown.h"

namespace Steinberg {

class FObject : public FUnknown {
public:
    FObject() = default;
    FObject(const FObject&) = delete;
    FObject& operator=(const FObject&) = delete;
    virtual ~FObject() = default;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

    uint32 getRefCount() const { return refCount.load(std::memory_order_relaxed); }

protected:
    // Answers iid with the sub-object p (adding a reference) when they match.
    template <class Interface> static bool answer(const TUID iid, Interface* p, void** obj) {
        if (!iid_equal(iid, Interface::iid)) return false;
        p->addRef();
        *obj = p;
        return true;
    }

private:
    std::atomic<uint32> refCount{1};
};

// A class that reaches FUnknown along several bases forwards the reference
// count of all of them to its FObject.
#define DUNMERE_FOBJECT_REFCOUNT                                                                                       \
    Steinberg::uint32 PLUGIN_API addRef() override {                                                                   \
        return FObject::addRef();                                                                                      \
    }                                                                                                                  \
    Steinberg::uint32 PLUGIN_API release() override {                                                                  \
        return FObject::release();                                                                                     \
    }

} // namespace Steinberg
