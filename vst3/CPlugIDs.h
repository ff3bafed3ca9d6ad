// Class ids and parameter ids of the VST3 plug-in.
#pragma once

#include "sdk/vst3/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

constexpr UID CPlugProcessorUID = make_uid(0xD7B3BCE7, 0xED864603, 0x8EBAD56F, 0x10785645);
constexpr UID CPlugControllerUID = make_uid(0x3B8D19DC, 0x83DD4569, 0x96707596, 0xE806D54F);

enum CPlugParamID : ParamID {
    kParamLFPeak = 0,
    kParamLFFreq = 1,
    kParamMidDip = 2,
    kParamMidFreq = 3,
    kParamHFPeak = 4,
    kParamHFFreq = 5,
    kParamBypass = 6, // the effect in/out switch: 1 = effect in
    kParamPower = 7,
    kParamPreset = 8,
    kParamHostBypass = 97,
    // Not parameters: the channel through which editor views report their
    // width and height in pixels to the controller.
    kViewWidthId = 98,
    kViewHeightId = 99
};

} // namespace Vst
} // namespace Steinberg
