#pragma once
// One second-order filter section with a built-in linear coefficient ramp,
// and the per-sample recurrence that runs it.

#include <cstdint>

struct biquad {
    // Active coefficients. The feedback pair is stored with the sign that is
    // added: y = b0*x + b1*x1 + b2*x2 + fa1*y1 + fa2*y2.
    float fa1, fa2;
    float b0, b1, b2;
    // State: the last two inputs and outputs.
    float x1, x2, y1, y2;
    // Coefficients of the latest design, reached when the ramp ends.
    float target_fa1, target_fa2, target_b0, target_b1, target_b2;
    // Per-sample increments of the running ramp.
    float step_fa1, step_fa2, step_b0, step_b1, step_b2;
    int32_t ramp_count;  // samples left in the ramp; 0 = no ramp
};

namespace dunmere_eq_detail {
// |v| < 1e-32 compared in double precision, done in single precision: the
// largest float below 1e-32 is the last value that counts as "below".
constexpr float kFlushBelowOrAt = 0x1.9f623cp-107f;
static_assert(static_cast<double>(kFlushBelowOrAt) < 1e-32, "flush bound must lie below 1e-32");
static_assert(static_cast<double>(0x1.9f623ep-107f) >= 1e-32, "next float must not lie below 1e-32");

inline bool below_flush(float v) {
    return (v < 0.0f ? -v : v) <= kFlushBelowOrAt;
}
}  // namespace dunmere_eq_detail

// Runs one sample through the section. The output uses the coefficients in
// force before this sample's ramp step.
inline float biquad_run(biquad* bq, float x) {
    float y = bq->b0 * x + bq->b1 * bq->x1 + bq->b2 * bq->x2 + bq->fa1 * bq->y1 + bq->fa2 * bq->y2;
    if (dunmere_eq_detail::below_flush(y)) y = 0.0f;
    bq->x2 = bq->x1;
    bq->x1 = x;
    bq->y2 = bq->y1;
    bq->y1 = y;
    if (bq->ramp_count > 0) {
        bq->fa1 += bq->step_fa1;
        bq->fa2 += bq->step_fa2;
        bq->b0 += bq->step_b0;
        bq->b1 += bq->step_b1;
        bq->b2 += bq->step_b2;
        if (--bq->ramp_count == 0) {
            // Land exactly on the design, whatever rounding the steps left.
            bq->fa1 = bq->target_fa1;
            bq->fa2 = bq->target_fa2;
            bq->b0 = bq->target_b0;
            bq->b1 = bq->target_b1;
            bq->b2 = bq->target_b2;
        }
    }
    return y;
}
