// Class ids and parameter ids of the VST3 plug-in. Ids 0-7 are the model's
// parameter indexes (DunmereParam; 6, titled "Bypass", is the effect switch);
// the ids below are those that differ.
#pragma once

#include "model/dunmere_rules.h"
#include "sdk/vst3/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

constexpr UID CPlugProcessorUID = make_uid(0xD7B3BCE7, 0xED864603, 0x8EBAD56F, 0x10785645);
constexpr UID CPlugControllerUID = make_uid(0x3B8D19DC, 0x83DD4569, 0x96707596, 0xE806D54F);

enum CPlugParamID : ParamID {
    kParamPreset = 8,
    kParamHostBypass = 97,
    // Not parameters: the channel through which editor views report their
    // width and height in pixels to the controller.
    kViewWidthId = 98,
    kViewHeightId = 99
};

// The engine input a parameter id drives; -1 for ids the processor ignores.
constexpr int cplug_engine_input(ParamID id) {
    return id < static_cast<ParamID>(kDunmereProgramParams) ? static_cast<int>(id)
           : id == kParamHostBypass                         ? static_cast<int>(kDunmereInputHostSwitch)
                                                            : -1;
}
// The parameter id that drives an engine input.
constexpr ParamID cplug_param_id(DunmereEngineInput input) {
    return input == kDunmereInputHostSwitch ? static_cast<ParamID>(kParamHostBypass) : static_cast<ParamID>(input);
}

} // namespace Vst
} // namespace Steinberg
