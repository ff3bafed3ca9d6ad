// Calls the loaded plug-in through raw vtable slots, the numbers a host
// compiled against the binary interface uses, not through our headers.
#include <gtest/gtest.h>

#include "tools/testhosts/vst3_test_host.h"

namespace vst3test {
namespace {

// Slots are called with the interface's own convention (__stdcall on 32-bit
// Windows), as a host does.
template <class R, class... Args> R call_slot(void* object, int slot, Args... args) {
    void** vtable = *static_cast<void***>(object);
    return reinterpret_cast<R(PLUGIN_API*)(void*, Args...)>(vtable[slot])(object, args...);
}

TEST(Vst3AbiSlots, MethodsSitInTheirSlots) {
    PluginPair plug;
    Ref<IPluginFactory> f = factory();
    EXPECT_EQ((call_slot<int32>(f.get(), 4)), 2); // countClasses

    IComponent* c = plug.component.get();
    EXPECT_EQ((call_slot<int32>(c, 7, int32(kEvent), int32(kInput))), 1); // getBusCount
    TUID cid;
    EXPECT_EQ((call_slot<tresult>(c, 5, static_cast<char*>(cid))), kResultTrue); // getControllerClassId
    EXPECT_TRUE(kControllerCid.equals(cid));

    IAudioProcessor* p = plug.processor.get();
    EXPECT_EQ((call_slot<tresult>(p, 5, int32(kSample64))), kResultFalse); // canProcessSampleSize
    SpeakerArrangement arr = 0;
    EXPECT_EQ((call_slot<tresult>(p, 4, int32(kOutput), int32(0), &arr)), kResultTrue); // getBusArrangement
    EXPECT_EQ(arr, SpeakerArr::kStereo);

    IEditController* e = plug.controller.get();
    EXPECT_EQ((call_slot<int32>(e, 8)), 10);                             // getParameterCount
    EXPECT_EQ((call_slot<tresult>(e, 15, ParamID(3), 0.25)), kResultOk); // setParamNormalized
    EXPECT_EQ((call_slot<ParamValue>(e, 14, ParamID(3))), 0.25);         // getParamNormalized

    auto units = query<IUnitInfo>(e);
    EXPECT_EQ((call_slot<int32>(units.get(), 3)), 1); // getUnitCount
    EXPECT_EQ((call_slot<int32>(units.get(), 5)), 1); // getProgramListCount
    auto midi = query<IMidiMapping>(e);
    ParamID id = 99;
    EXPECT_EQ((call_slot<tresult>(midi.get(), 3, int32(0), int16(0), int16(7), &id)), kResultTrue);
    EXPECT_EQ(id, 0u);

    Ref<IPlugView> view(e->createView("editor"));
    ViewRect r{0, 0, 1, 1};
    EXPECT_EQ((call_slot<tresult>(view.get(), 14, &r)), kResultTrue); // checkSizeConstraint
    EXPECT_EQ(r.right, 868);
    EXPECT_EQ((call_slot<tresult>(view.get(), 9, &r)), kResultOk); // getSize
    EXPECT_EQ((call_slot<tresult>(view.get(), 13)), kResultTrue);  // canResize
}

} // namespace
} // namespace vst3test
