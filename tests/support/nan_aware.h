#pragma once
// Checks over audio samples that a NaN cannot slip through. std::fmax and
// std::fmin drop a NaN argument (fmax(NaN, 0.3) is 0.3), and a NaN differs
// from every value, so a running maximum built on them, or an inequality,
// passes over a NaN sample as if it were fine.
#include <cmath>

// The larger of a and b; NaN when either is NaN.
inline float max_keeping_nan(float a, float b) {
    return std::isnan(a) || std::isnan(b) ? NAN : std::fmax(a, b);
}

// The smaller of a and b; NaN when either is NaN.
inline float min_keeping_nan(float a, float b) {
    return std::isnan(a) || std::isnan(b) ? NAN : std::fmin(a, b);
}

// A finite sample other than `from`: what an effect that changed the signal
// gives.
inline bool finite_and_changed(float sample, float from) {
    return std::isfinite(sample) && sample != from;
}
