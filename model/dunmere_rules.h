#pragma once
// How each binding turns its values into the engine's switches, the values it
// starts with, and the fixed answers that differ between builds of one format.
#include "model/dunmere_parameters.h"
#include "model/dunmere_programs.h"

// What drives the engine: parameters 0-7 and the host's own switch (VST2
// setBypass, the VST3 host bypass, the AAX master bypass).
enum DunmereEngineInput : int {
    kDunmereInputLFPeak = kDunmereParamLFPeak,
    kDunmereInputLFFreq = kDunmereParamLFFreq,
    kDunmereInputMidDip = kDunmereParamMidDip,
    kDunmereInputMidFreq = kDunmereParamMidFreq,
    kDunmereInputHFPeak = kDunmereParamHFPeak,
    kDunmereInputHFFreq = kDunmereParamHFFreq,
    kDunmereInputEffect = kDunmereParamEffect,
    kDunmereInputPower = kDunmereParamPower,
    kDunmereInputHostSwitch = kDunmereProgramParams,
    kDunmereInputCount,
};

// What 1 means on the host's switch.
enum DunmereHostSwitch : int {
    kDunmereHostEnables,  // VST2: 1 lets the effect run
    kDunmereHostBypasses, // VST3, AAX: 1 bypasses it
};

// How the EQ-in product is compared with one half.
enum DunmereThreshold : int {
    kDunmereAboveHalf,
    kDunmereAtLeastHalf,
};

// The normalised values a binding starts with, by DunmereEngineInput: each
// parameter's start value (dunmere_start_value) with the binding's power,
// and the host's switch.
struct DunmereBindingStart {
    float power;
    float host_switch;
    constexpr float operator[](int input) const {
        return input == kDunmereInputHostSwitch ? host_switch : dunmere_start_value(input, power);
    }
};

struct DunmereBinding {
    DunmereHostSwitch host_switch;
    DunmereThreshold eq_in_threshold;
    DunmereBindingStart start;
};

// VST2 on Linux and Windows: EQ in when effect x host enable > 0.5; power on.
inline constexpr DunmereBinding kDunmereVst2Binding = {kDunmereHostEnables, kDunmereAboveHalf, {1.0f, 1.0f}};
// VST2 on macOS: the same rule, power off at start.
inline constexpr DunmereBinding kDunmereVst2MacBinding = {kDunmereHostEnables, kDunmereAboveHalf, {0.0f, 1.0f}};
// VST3: EQ in when clamp(Bypass) x (1 - clamp(HostBypass)) > 0.5; power on.
inline constexpr DunmereBinding kDunmereVst3Binding = {kDunmereHostBypasses, kDunmereAboveHalf, {1.0f, 0.0f}};
// AAX: EQ in when the master bypass is off and EQIn >= 0.5; power off at start.
inline constexpr DunmereBinding kDunmereAaxBinding = {kDunmereHostBypasses, kDunmereAtLeastHalf, {0.0f, 0.0f}};

// The engine's EQ-in switch of a binding, from the effect switch and the
// host's switch (both normalised; held to 0..1 here).
bool dunmere_eq_in(const DunmereBinding& binding, float effect, float host_switch);
// The engine's power switch: on above one half, in every binding.
inline bool dunmere_power_on(float power) {
    return power > 0.5f;
}

// Fixed answers and programs of one VST2 build.
struct DunmereVst2Build {
    const DunmereBinding* binding;
    const DunmereProgramSet* programs;
    int vendor_version;
    const char* product;
    // canDo "hasCockosViewAsConfig": when set, this line goes to standard
    // output each time the host asks, and the answer is
    // kDunmereCockosViewAsConfig; null: the build does not know the string.
    const char* cockos_view_notice;
};

// The answer to canDo "hasCockosViewAsConfig" (zero-extended by the dispatcher).
constexpr unsigned kDunmereCockosViewAsConfig = 0xbeef0000u;

extern const DunmereVst2Build kDunmereVst2Linux;
extern const DunmereVst2Build kDunmereVst2Windows;
extern const DunmereVst2Build kDunmereVst2Mac;
