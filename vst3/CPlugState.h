// CPlugState, the processor's state stream: nine little-endian float32
// normalised values, no header. HostBypass, the last, may be missing.
#pragma once

#include "model/dunmere_rules.h"
#include "sdk/vst3/ibstream.h"

namespace Steinberg {
namespace Vst {

// The engine input each field holds, in stream order: the one statement of
// the order.
constexpr DunmereEngineInput kStateFieldInput[] = {
    kDunmereInputLFPeak, kDunmereInputLFFreq, kDunmereInputMidDip, kDunmereInputMidFreq,    kDunmereInputHFPeak,
    kDunmereInputHFFreq, kDunmereInputPower,  kDunmereInputEffect, kDunmereInputHostSwitch,
};
constexpr int kStateFieldCount = sizeof kStateFieldInput / sizeof kStateFieldInput[0];
// The last field, the host bypass, may be missing from a stream.
constexpr int kStateOptionalField = kStateFieldCount - 1;

// Every engine input is held once, and the one that may be missing is the
// host bypass.
constexpr bool state_fields_fit() {
    if (kStateFieldCount != kDunmereInputCount) return false;
    for (int input = 0; input < kDunmereInputCount; ++input) {
        int held = 0;
        for (DunmereEngineInput field : kStateFieldInput) held += field == input;
        if (held != 1) return false;
    }
    return kStateFieldInput[kStateOptionalField] == kDunmereInputHostSwitch;
}
static_assert(state_fields_fit(), "the state's fields are not each engine input once, with the host bypass last");

struct CPlugState {
    float value[kStateFieldCount];
    bool hasHostBypass;
};

// Hands each value of a state to apply(input, value) in the order the
// processor and the controller take them: HostBypass first, when the state
// has it, then the other fields in stream order.
template <class Apply> void for_each_state_value(const CPlugState& state, Apply apply) {
    if (state.hasHostBypass) apply(kStateFieldInput[kStateOptionalField], state.value[kStateOptionalField]);
    for (int i = 0; i < kStateOptionalField; ++i) apply(kStateFieldInput[i], state.value[i]);
}

// Reads a state. False, with nothing usable, when a read among the fields
// before the optional one fails or returns fewer than 4 bytes.
bool read_cplug_state(IBStream* stream, CPlugState& state);
// Writes all nine fields; write results are not checked.
void write_cplug_state(IBStream* stream, const float (&values)[kStateFieldCount]);

} // namespace Vst
} // namespace Steinberg
