/*
 * Decides whether the EQ is in from the effect value and the host's switch under a binding's
 * rules, and defines the three VST2 builds.
 */
#include "model/dunmere_rules.h"

bool dunmere_eq_in(const DunmereBinding& binding, float effect, float host_switch) {
    const float host = dunmere_clamp_unit(host_switch);
    // A host switch that enables counts as given; otherwise it is inverted, so 1 turns the EQ out.
    const float factor = binding.host_switch == kDunmereHostEnables ? host : 1.0f - host;
    const float product = dunmere_clamp_unit(effect) * factor;
    // The rules differ only at exactly 0.5: effect 1 with factor 0.5 is in under >= and out under
    // >.
    return binding.eq_in_threshold == kDunmereAboveHalf ? product > 0.5f : product >= 0.5f;
}

const DunmereVst2Build kDunmereVst2Linux = {&kDunmereVst2Binding, &kDunmereVst2Programs, 2011, "Stereo Program EQ",
                                            nullptr};
const DunmereVst2Build kDunmereVst2Windows = {&kDunmereVst2Binding, &kDunmereVst2WindowsPrograms, 2010,
                                              "Stereo Program EQ", nullptr};
const DunmereVst2Build kDunmereVst2Mac = {&kDunmereVst2MacBinding, &kDunmereVst2MacPrograms, 2010,
                                          "Stereo Mid Range EQ", "** INFO ** Dunmere Using Cocoa UI for 32Bit"};
