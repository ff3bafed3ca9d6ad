// Host application, messages, attribute lists and connection points.
#pragma once

#include "sdk/vst3/funknown.h"

namespace Steinberg {
namespace Vst {

using String128 = TChar[128];

// Typed values keyed by C-string ids. getString's limit is in bytes, not TChar units, so a full
// String128 needs 256.
struct IAttributeList : FUnknown {
    using AttrID = const char*;
    static constexpr UID iid = make_uid(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);
    virtual tresult PLUGIN_API setInt(AttrID id, int64 value) = 0;
    virtual tresult PLUGIN_API getInt(AttrID id, int64& value) = 0;
    virtual tresult PLUGIN_API setFloat(AttrID id, double value) = 0;
    virtual tresult PLUGIN_API getFloat(AttrID id, double& value) = 0;
    virtual tresult PLUGIN_API setString(AttrID id, const TChar* string) = 0;
    virtual tresult PLUGIN_API getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;
    virtual tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
    virtual tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;
};

// A message is an id plus an attribute list, and it is passed to the other side through
// IConnectionPoint::notify.
struct IMessage : FUnknown {
    static constexpr UID iid = make_uid(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);
    virtual FIDString PLUGIN_API getMessageID() = 0;
    virtual void PLUGIN_API setMessageID(FIDString id) = 0;
    virtual IAttributeList* PLUGIN_API getAttributes() = 0;
};

// connect pairs this point with another. After that, notify hands the peer an IMessage.
struct IConnectionPoint : FUnknown {
    static constexpr UID iid = make_uid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
    virtual tresult PLUGIN_API connect(IConnectionPoint* other) = 0;
    virtual tresult PLUGIN_API disconnect(IConnectionPoint* other) = 0;
    virtual tresult PLUGIN_API notify(IMessage* message) = 0;
};

// The host's own services: its name into a String128, and createInstance, which fills obj with an
// object for the given class and interface ids.
struct IHostApplication : FUnknown {
    static constexpr UID iid = make_uid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
    virtual tresult PLUGIN_API getName(String128 name) = 0;
    virtual tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) = 0;
};

} // namespace Vst
} // namespace Steinberg
