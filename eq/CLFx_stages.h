#pragma once
// The scalar stages of the per-frame path: switch fades, the input soft clip
// and the output saturation, each for one channel's sample.

#include <cmath>
#include <cstdint>

#include "eq/CLFx.h"

namespace eq_stages {

constexpr float kTwoThirds = 0.6666667f;

// One sample of a switch fade: exponential toward the target, snapping to it
// once within 0.05.
inline void fade_step(vq_fade* f) {
    if (f->settled) return;
    float c = f->current;
    if (f->target > 0.5f) {
        c = (f->rate_up - c * f->rate_up) + c;
    } else {
        c = -(f->rate_down * c) + c;
    }
    if (std::fabs(c - f->target) < 0.05f) {
        c = f->target;
        f->settled = true;
    }
    f->current = c;
}

inline bool fade_off(const vq_fade* f) {
    return f->settled && f->current < 0.5f;
}

// What a frame does, decided by the four fades (EQ-in left, right, power
// left, right): pass the input through once power is fully off, skip the
// filters once the EQ is fully out, else run the full path.
enum frame_path : int32_t { kPathFull, kPathEqOut, kPathPowerOff, kPathFading };

inline frame_path path_of(vq_fade* const fades[4]) {
    if (fade_off(fades[2]) && fade_off(fades[3])) return kPathPowerOff;
    if (fade_off(fades[0]) && fade_off(fades[1])) return kPathEqOut;
    return kPathFull;
}

inline bool all_settled(vq_fade* const fades[4]) {
    return fades[0]->settled && fades[1]->settled && fades[2]->settled && fades[3]->settled;
}

// Limits one sample to +-(50 + 2/3) with a cubic knee of width 1; NaN becomes 0.
inline float soft_clip_one(float x, float upper, float lower) {
    if (x != x) return 0.0f;
    if (x > upper) {
        const float d = x - upper;
        return d <= 1.0f ? upper + (d * d * d / -3.0f + d) : upper + kTwoThirds;
    }
    if (x < lower) {
        const float d = x - lower;
        return d >= -1.0f ? lower + (d * d * d / -3.0f + d) : lower - kTwoThirds;
    }
    return x;
}

// Cubic saturation, flat at +-2/3 from +-1 on.
inline float saturate_one(float s) {
    if (s >= 1.0f) return kTwoThirds;
    if (s <= -1.0f) return -kTwoThirds;
    return s - s * s * s / 3.0f;
}

} // namespace eq_stages
