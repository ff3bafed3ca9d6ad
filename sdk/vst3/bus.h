// Audio and event buses of a component.
#pragma once

#include <memory>
#include <vector>

#include "sdk/vst3/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

// One bus: name, media type, kind and flags are fixed at construction, while active state,
// arrangement and event channel count change later. Only the field matching the media type feeds
// getChannelCount.
class Bus {
public:
    Bus(const TChar* name, MediaType mediaType, BusType busType, int32 flags);

    // Fills everything but the direction.
    void getInfo(BusInfo& info) const;
    const TChar* getName() const { return name; }
    MediaType getMediaType() const { return mediaType; }
    bool isActive() const { return active; }
    void setActive(bool state) { active = state; }
    SpeakerArrangement getArrangement() const { return arrangement; }
    void setArrangement(SpeakerArrangement arr) { arrangement = arr; }
    int32 getChannelCount() const;
    void setEventChannelCount(int32 count) { eventChannels = count; }

private:
    String128 name;
    MediaType mediaType;
    BusType busType;
    int32 flags;
    // Starts inactive; Component's add methods set it from the kDefaultActive flag.
    bool active = false;
    SpeakerArrangement arrangement = SpeakerArr::kEmpty; // audio buses
    int32 eventChannels = 0;                             // event buses
};

using BusList = std::vector<std::unique_ptr<Bus>>;

} // namespace Vst
} // namespace Steinberg
