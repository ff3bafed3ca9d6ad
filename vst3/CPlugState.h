// CPlugState, the processor's state stream: nine little-endian float32
// normalised values, no header. HostBypass, the last, may be missing.
#pragma once

#include "sdk/vst3/ibstream.h"

namespace Steinberg {
namespace Vst {

enum CPlugStateField {
    kStateLFPeak,
    kStateLFFreq,
    kStateMidDip,
    kStateMidFreq,
    kStateHFPeak,
    kStateHFFreq,
    kStatePower,
    kStateBypass,
    kStateHostBypass,
    kStateFieldCount
};

constexpr int32 kStateMinBytes = 4 * kStateHostBypass; // 32
constexpr int32 kStateBytes = 4 * kStateFieldCount;    // 36

struct CPlugState {
    float value[kStateFieldCount];
    bool hasHostBypass;
};

// Reads a state. False, with nothing usable, when a read among the first
// eight fields fails or returns fewer than 4 bytes.
bool read_cplug_state(IBStream* stream, CPlugState& state);
// Writes all nine fields; write results are not checked.
void write_cplug_state(IBStream* stream, const float (&values)[kStateFieldCount]);

} // namespace Vst
} // namespace Steinberg
