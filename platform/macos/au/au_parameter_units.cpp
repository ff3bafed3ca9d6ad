/*
 * Maps the editor's normalised values to the Audio Unit's units and back, picking the mapping by
 * the parameter's kind in kDunmereParams; both functions use the same cases, and an index outside
 * the table gives NaN.
 */
#include "platform/macos/au/au_parameter_units.h"

#include <cmath>

#include "model/dunmere_parameters.h"

float au_value_of_fraction(int parameter, float f) {
    if (parameter < 0 || parameter >= kDunmereParamCount) return NAN;
    switch (kDunmereParams[parameter].kind) {
    case kDunmereKindAmount: return dunmere_amount(f);
    case kDunmereKindFrequency:
        return static_cast<float>(dunmere_switch_position(kDunmereParams[parameter].positions, f));
    // Two-state kinds count a fraction above 0.5 as set; for effect that is inverted, so f = 1
    // sends 0 and f = 0.2 sends 1.
    case kDunmereKindEffect: return f > 0.5f ? 0.0f : 1.0f; // the AU's 1 is effect out
    case kDunmereKindPower: return f > 0.5f ? 1.0f : 0.0f;
    // UI size 0..1 shifts to 1..2: f = 0.5 sends 1.5.
    case kDunmereKindUISize: return f + 1.0f;
    }
    // A kind the switch does not name passes through unchanged.
    return f;
}

float au_fraction_of_value(int parameter, float v) {
    if (parameter < 0 || parameter >= kDunmereParamCount || std::isnan(v)) return NAN;
    switch (kDunmereParams[parameter].kind) {
    case kDunmereKindAmount: return v / 10.0f;
    case kDunmereKindFrequency: {
        const int n = kDunmereParams[parameter].positions;
        // The position is held to 0..n-1, then truncated: with n = 5, v = 7.3 becomes 4 and v =
        // 2.9 becomes 2.
        const float held = std::fmin(std::fmax(v, 0.0f), static_cast<float>(n - 1));
        return dunmere_position_value(static_cast<int>(held), n);
    }
    case kDunmereKindEffect: return v > 0.5f ? 0.0f : 1.0f;
    case kDunmereKindPower: return v > 0.5f ? 1.0f : 0.0f;
    case kDunmereKindUISize: return v - 1.0f;
    }
    return v;
}
