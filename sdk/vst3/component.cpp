/*
 * Keeps four bus lists, audio and event in each direction, holding buses through unique_ptr so
 * that clearing a list destroys them. Each add method builds a bus, sets its arrangement or event
 * channel count and its active state from kDefaultActive, appends it, and returns a pointer that
 * stays valid until its list is cleared. Every host query for count, info or activation goes
 * through getBusList or getBus, so an unknown type, direction or index gives 0 or
 * kInvalidArgument. terminate clears all buses before the base releases the host context.
 */
#include "sdk/vst3/component.h"

#include <cstring>

namespace Steinberg {
namespace Vst {

Component::Component() = default;

tresult PLUGIN_API Component::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if (answer<IComponent>(iid, this, obj)) return kResultOk;
    // IPluginBase is handed out through the IComponent base pointer.
    if (answer<IPluginBase>(iid, static_cast<IComponent*>(this), obj)) return kResultOk;
    return ComponentBase::queryInterface(iid, obj);
}

tresult PLUGIN_API Component::initialize(FUnknown* context) {
    return ComponentBase::initialize(context);
}

tresult PLUGIN_API Component::terminate() {
    removeAllBusses();
    return ComponentBase::terminate();
}

void Component::setControllerClass(const UID& cid) {
    controllerClass = cid;
    hasControllerClass = true;
}

tresult PLUGIN_API Component::getControllerClassId(TUID classId) {
    // Without a controller class the answer is kResultFalse, even for a null classId.
    if (!hasControllerClass) return kResultFalse;
    if (classId == nullptr) return kInvalidArgument;
    std::memcpy(classId, controllerClass.data(), sizeof(TUID));
    return kResultTrue;
}

tresult PLUGIN_API Component::setIoMode(IoMode) {
    return kNotImplemented;
}

BusList* Component::getBusList(MediaType type, BusDirection dir) {
    // For example, kAudio with kInput gives audioInputs; any other direction value gives null.
    if (type == kAudio) return dir == kInput ? &audioInputs : dir == kOutput ? &audioOutputs : nullptr;
    if (type == kEvent) return dir == kInput ? &eventInputs : dir == kOutput ? &eventOutputs : nullptr;
    return nullptr;
}

Bus* Component::getBus(MediaType type, BusDirection dir, int32 index) {
    BusList* list = getBusList(type, dir);
    // An index of -1, or one equal to the list size, gives null.
    if (list == nullptr || index < 0 || index >= static_cast<int32>(list->size())) return nullptr;
    return (*list)[static_cast<size_t>(index)].get();
}

int32 PLUGIN_API Component::getBusCount(MediaType type, BusDirection dir) {
    BusList* list = getBusList(type, dir);
    return list != nullptr ? static_cast<int32>(list->size()) : 0;
}

tresult PLUGIN_API Component::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) {
    Bus* bus = getBus(type, dir, index);
    if (bus == nullptr) return kInvalidArgument;
    bus->getInfo(info);
    // Bus::getInfo leaves the direction to its caller, so it is filled here.
    info.direction = dir;
    return kResultTrue;
}

tresult PLUGIN_API Component::getRoutingInfo(RoutingInfo&, RoutingInfo&) {
    return kNotImplemented;
}

tresult PLUGIN_API Component::activateBus(MediaType type, BusDirection dir, int32 index, TBool state) {
    Bus* bus = getBus(type, dir, index);
    if (bus == nullptr) return kInvalidArgument;
    // Any non-zero TBool counts as active.
    bus->setActive(state != 0);
    return kResultTrue;
}

tresult PLUGIN_API Component::setActive(TBool) {
    return kResultOk;
}
tresult PLUGIN_API Component::setState(IBStream*) {
    return kNotImplemented;
}
tresult PLUGIN_API Component::getState(IBStream*) {
    return kNotImplemented;
}

Bus* Component::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType type, int32 flags) {
    auto bus = std::make_unique<Bus>(name, kAudio, type, flags);
    bus->setArrangement(arr);
    // For example, flags of 0 leave the new bus inactive.
    bus->setActive((flags & BusInfo::kDefaultActive) != 0);
    audioInputs.push_back(std::move(bus));
    return audioInputs.back().get();
}

Bus* Component::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType type, int32 flags) {
    auto bus = std::make_unique<Bus>(name, kAudio, type, flags);
    bus->setArrangement(arr);
    bus->setActive((flags & BusInfo::kDefaultActive) != 0);
    audioOutputs.push_back(std::move(bus));
    return audioOutputs.back().get();
}

Bus* Component::addEventInput(const TChar* name, int32 channels, BusType type, int32 flags) {
    auto bus = std::make_unique<Bus>(name, kEvent, type, flags);
    bus->setEventChannelCount(channels);
    bus->setActive((flags & BusInfo::kDefaultActive) != 0);
    eventInputs.push_back(std::move(bus));
    return eventInputs.back().get();
}

void Component::removeAudioBusses() {
    audioInputs.clear();
    audioOutputs.clear();
}

void Component::removeAllBusses() {
    removeAudioBusses();
    eventInputs.clear();
    eventOutputs.clear();
}

} // namespace Vst
} // namespace Steinberg
