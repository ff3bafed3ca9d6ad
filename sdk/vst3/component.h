// The processor-side component: buses, controller class and activation.
#pragma once

#include "sdk/vst3/bus.h"
#include "sdk/vst3/componentbase.h"
#include "sdk/vst3/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

// The processor-side component: adds four bus lists and a controller class ID to the shared
// ComponentBase.
class Component : public ComponentBase, public IComponent {
public:
    Component();

    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;

    tresult PLUGIN_API getControllerClassId(TUID classId) override;
    tresult PLUGIN_API setIoMode(IoMode mode) override;
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
    tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
    tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
    tresult PLUGIN_API setActive(TBool state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;

    void setControllerClass(const UID& cid);

    // By default the new bus is a main bus and starts active. The returned pointer is owned by the
    // component.
    Bus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType type = kMain,
                       int32 flags = BusInfo::kDefaultActive);
    Bus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType type = kMain,
                        int32 flags = BusInfo::kDefaultActive);
    // Event inputs default to 16 channels.
    Bus* addEventInput(const TChar* name, int32 channels = 16, BusType type = kMain,
                       int32 flags = BusInfo::kDefaultActive);
    void removeAudioBusses();
    void removeAllBusses();

    // The bus list of a media type and direction, or null.
    BusList* getBusList(MediaType type, BusDirection dir);
    // Null for an unknown type or direction, or an index outside 0 to count minus 1.
    Bus* getBus(MediaType type, BusDirection dir, int32 index);

private:
    UID controllerClass{};
    // controllerClass means something only after setControllerClass has set this flag.
    bool hasControllerClass = false;
    // Each list owns its buses; clearing it destroys them.
    BusList audioInputs;
    BusList audioOutputs;
    BusList eventInputs;
    BusList eventOutputs;
};

} // namespace Vst
} // namespace Steinberg
