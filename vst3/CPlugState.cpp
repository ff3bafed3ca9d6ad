/*
 * Reads and writes the processor state as headerless little-endian float32 fields, assembling
 * bytes by hand so the layout does not depend on the machine's byte order.
 */
#include "vst3/CPlugState.h"

#include <cstring>

namespace Steinberg {
namespace Vst {

namespace {

bool read_field(IBStream* stream, float& value) {
    uint8 bytes[4] = {};
    int32 got = 0;
    if (stream->read(bytes, 4, &got) != kResultOk || got != 4) return false;
    // Byte 0 is least significant, so the bytes 00 00 80 3F give the bits 0x3F800000, the float
    // 1.0.
    const uint32 bits = static_cast<uint32>(bytes[0]) | static_cast<uint32>(bytes[1]) << 8 |
                        static_cast<uint32>(bytes[2]) << 16 | static_cast<uint32>(bytes[3]) << 24;
    std::memcpy(&value, &bits, 4);
    return true;
}

} // namespace

bool read_cplug_state(IBStream* stream, CPlugState& state) {
    if (stream == nullptr) return false;
    // Fields go into a local copy, so a failed read leaves the caller's state untouched.
    CPlugState read{};
    for (int i = 0; i < kStateOptionalField; ++i)
        if (!read_field(stream, read.value[i])) return false;
    // A failed or short read here only clears hasHostBypass.
    read.hasHostBypass = read_field(stream, read.value[kStateOptionalField]);
    state = read;
    return true;
}

void write_cplug_state(IBStream* stream, const float (&values)[kStateFieldCount]) {
    if (stream == nullptr) return;
    for (float value : values) {
        uint32 bits = 0;
        std::memcpy(&bits, &value, 4);
        uint8 bytes[4] = {static_cast<uint8>(bits), static_cast<uint8>(bits >> 8), static_cast<uint8>(bits >> 16),
                          static_cast<uint8>(bits >> 24)};
        stream->write(bytes, 4, nullptr);
    }
}

} // namespace Vst
} // namespace Steinberg
