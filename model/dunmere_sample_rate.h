#pragma once
// The sample rates the EQ's band design can serve: every binding refuses any
// other rate and keeps the one it had.

// The highest rate accepted. Each band's peak is normalised by 1 + W^2 + A,
// W = tan(pi f / fs). For the lowest band frequency, 200 Hz, W^2 shrinks with
// the rate until it no longer registers against that 1 in single precision:
// from 3,639,609.5 Hz (W^2 near 2^-25), the square root of 2 times this
// bound, some settings' poles leave the unit circle: those filters are
// unstable, although noise through every setting (4096 frames each) still
// stays finite there. The bound keeps tan's argument, pi 200 / fs, at
// 2^-12 or more (W^2 at least 2^-24), which leaves a margin below that for
// every band setting and every setting on the way between two.
constexpr float kDunmereMaxSampleRate = static_cast<float>(200.0 * 3.14159265358979323846 * 4096.0);

// Finite, above 0 and at most the bound (NaN fails every comparison).
inline bool dunmere_sample_rate_usable(float fs) {
    return fs > 0.0f && fs <= kDunmereMaxSampleRate;
}
