// The root interface every VST 3 interface derives from.
#pragma once

#include "sdk/vst3/ftypes.h"

namespace Steinberg {

// Interfaces are plain abstract classes: no data, no destructor, no
// overloads, methods in the binary interface's slot order.
struct FUnknown {
    static constexpr UID iid = make_uid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
    virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
    virtual uint32 PLUGIN_API addRef() = 0;
    virtual uint32 PLUGIN_API release() = 0;
};

} // namespace Steinberg
