// CPlugState, the processor's state stream: nine little-endian float32
// normalised values, no header. HostBypass, the last, may be missing.
#pragma once

#include "model/dunmere_rules.h"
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

// The engine input each field holds, in stream order.
constexpr DunmereEngineInput kStateFieldInput[kStateFieldCount] = {
    kDunmereInputLFPeak, kDunmereInputLFFreq, kDunmereInputMidDip, kDunmereInputMidFreq,    kDunmereInputHFPeak,
    kDunmereInputHFFreq, kDunmereInputPower,  kDunmereInputEffect, kDunmereInputHostSwitch,
};
static_assert(kStateFieldInput[kStateHostBypass] == kDunmereInputHostSwitch, "the field that may be missing is last");

struct CPlugState {
    float value[kStateFieldCount];
    bool hasHostBypass;
};

// Hands each value of a state to apply(input, value) in the order the
// processor and the controller take them: HostBypass first, when the state
// has it, then the other fields in stream order.
template <class Apply> void for_each_state_value(const CPlugState& state, Apply apply) {
    if (state.hasHostBypass) apply(kStateFieldInput[kStateHostBypass], state.value[kStateHostBypass]);
    for (int i = 0; i < kStateHostBypass; ++i) apply(kStateFieldInput[i], state.value[i]);
}

// Reads a state. False, with nothing usable, when a read among the first
// eight fields fails or returns fewer than 4 bytes.
bool read_cplug_state(IBStream* stream, CPlugState& state);
// Writes all nine fields; write results are not checked.
void write_cplug_state(IBStream* stream, const float (&values)[kStateFieldCount]);

} // namespace Vst
} // namespace Steinberg
