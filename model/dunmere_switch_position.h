#pragma once
// The switch-position conversion, written once for the engine, every plug-in
// binding and every editor. Header-only and free of other project headers, so
// that the EQ engine can use it without depending on anything above it.
//
// A normalised value v (0..1) sits at position (int)(((v x 99) / 100) x n) of
// an n-position switch: single precision, in that order, truncated toward
// zero. An editor control holds c = v x 99 (0..99) and uses the same
// arithmetic from c on, so panel, host texts and engine always agree.

// How a caller treats values outside 0..1. The engine holds them to the
// switch's range (NaN counts as 0); displays take them as given and show
// their out-of-list text for positions outside 0..n-1.
enum DunmereSwitchInput {
    kDunmereSwitchAsGiven,
    kDunmereSwitchClampedToUnit,
};

// Position of a control value 0..99 on an n-position switch; -1 for NaN or a
// value whose position no int holds.
inline int dunmere_control_switch_position(int positions, float control) {
    const float position = control / 100.0f * static_cast<float>(positions);
    if (!(position > -2147483520.0f && position < 2147483520.0f)) return -1;
    return static_cast<int>(position);
}

// Position of a normalised value on an n-position switch.
inline int dunmere_switch_position(int positions, float value, DunmereSwitchInput input = kDunmereSwitchAsGiven) {
    if (input == kDunmereSwitchClampedToUnit) {
        if (!(value >= 0.0f)) value = 0.0f;
        if (value > 1.0f) value = 1.0f;
    }
    return dunmere_control_switch_position(positions, value * 99.0f);
}
