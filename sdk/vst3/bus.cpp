/*
 * Builds a bus with its name copied in and reports it to the host. The channel count comes from
 * the speaker arrangement for audio buses and from the stored event count for any other media
 * type.
 */
#include "sdk/vst3/bus.h"

#include "sdk/vst3/ustring.h"

namespace Steinberg {
namespace Vst {

Bus::Bus(const TChar* busName, MediaType type, BusType kind, int32 busFlags)
    : mediaType(type), busType(kind), flags(busFlags) {
    str16_copy(name, busName, 128);
}

int32 Bus::getChannelCount() const {
    return mediaType == kAudio ? SpeakerArr::getChannelCount(arrangement) : eventChannels;
}

void Bus::getInfo(BusInfo& info) const {
    info.mediaType = mediaType;
    info.channelCount = getChannelCount();
    str16_copy(info.name, name, 128);
    info.busType = busType;
    info.flags = static_cast<uint32>(flags);
}

} // namespace Vst
} // namespace Steinberg
