// The per-frame signal path of CLFx. Runs on the audio thread: no allocation,
// no lock, no library call; every helper here is inlined. The left and right
// channels run side by side in lanes 0 and 1 (see CLFx_lanes.h), each lane
// with exactly the single-precision steps of one channel.

#include "eq/CLFx.h"
#include "eq/CLFx_lanes.h"
#include "eq/CLFx_stages.h"

namespace {

using namespace eq_lanes;
using namespace eq_stages;

// |v| < 1e-32 compared in double precision is |v| <= the largest float below
// 1e-32, which needs no conversion.
constexpr float kFlushBelowOrAt = 0x1.9f623cp-107f;
static_assert(static_cast<double>(kFlushBelowOrAt) < 1e-32, "flush bound must lie below 1e-32");
static_assert(static_cast<double>(0x1.9f623ep-107f) >= 1e-32, "next float must not lie below 1e-32");

// Values below 1e-32 in magnitude become 0; NaN stays as it is. The test is
// a branch, not a blend, so the filter recurrences do not wait on it.
inline f4 flush(f4 y) {
    const mask4 tiny = less_equal(abs(y), splat(kFlushBelowOrAt));
    if (any_lr(tiny)) y = zero_where(tiny, y);
    return y;
}

inline f4 soft_clip(f4 x, const vq_clip_limits* lim) {
    // Both samples within the limits (NaN is not): nothing to do.
    if (all_lr(both(less_equal(load(lim->lower), x), less_equal(x, load(lim->upper))))) return x;
    return pair(soft_clip_one(lane0(x), lim->upper[0], lim->lower[0]),
                soft_clip_one(lane1(x), lim->upper[1], lim->lower[1]));
}

inline f4 saturate(f4 s) {
    if (all_lr(less(abs(s), splat(1.0f)))) return s - s * s * s / splat(3.0f);
    return pair(saturate_one(lane0(s)), saturate_one(lane1(s)));
}

// One sample through a band's section in both channels. The output uses the
// coefficients in force before this sample's ramp step.
inline f4 biquad_run(biquad* bq, f4 x) {
    const f4 y = flush(load(bq->b0) * x + load(bq->b1) * load(bq->x1) + load(bq->b2) * load(bq->x2) +
                       load(bq->fa1) * load(bq->y1) + load(bq->fa2) * load(bq->y2));
    store(bq->x2, load(bq->x1));
    store(bq->x1, x);
    store(bq->y2, load(bq->y1));
    store(bq->y1, y);
    if (bq->ramp_count > 0) {
        store(bq->fa1, load(bq->fa1) + load(bq->step_fa1));
        store(bq->fa2, load(bq->fa2) + load(bq->step_fa2));
        store(bq->b0, load(bq->b0) + load(bq->step_b0));
        store(bq->b1, load(bq->b1) + load(bq->step_b1));
        store(bq->b2, load(bq->b2) + load(bq->step_b2));
        if (--bq->ramp_count == 0) {
            // Land exactly on the design, whatever rounding the steps left.
            store(bq->fa1, splat(bq->target_fa1));
            store(bq->fa2, splat(bq->target_fa2));
            store(bq->b0, splat(bq->target_b0));
            store(bq->b1, splat(bq->target_b1));
            store(bq->b2, splat(bq->target_b2));
        }
    }
    return y;
}

} // namespace

void CLFx::vq_prc(float in_left, float in_right, float* out_left, float* out_right) {
    const f4 in = flush(pair(in_left, in_right));

    // While every fade is settled, stepping them changes nothing and the path
    // is known; only frames with a fade under way step and test them.
    const bool fading = m_frame_path == kPathFading;
    if (fading) {
        fade_step(m_fades[0]);
        fade_step(m_fades[1]);
    }
    const int32_t path = fading ? path_of(m_fades) : m_frame_path;

    if (path == kPathPowerOff) {
        // Power fully off: the inputs pass as they are, NaN included.
        *out_left = lane0(in);
        *out_right = lane1(in);
        if (fading && all_settled(m_fades)) m_frame_path = path_of(m_fades);
        return;
    }

    const f4 x = soft_clip(in, m_clip);

    f4 s;
    if (path == kPathEqOut) {
        // EQ out: the filters stay frozen, ramps included.
        s = x / splat(24.0f);
    } else {
        const f4 eq = pair(m_fades[0]->current, m_fades[1]->current);
        const f4 dry = (splat(1.0f) - eq) * x;
        const f4 wet = biquad_run(m_filters[2], biquad_run(m_filters[1], biquad_run(m_filters[0], x))) * eq;
        s = (wet + dry) / splat(24.0f);
    }

    // Scaled saturation, then the DC blocker in double precision.
    const d2 v = widen(splat(24.0f) * saturate(s));
    const f4 y = flush(narrow(v - load(m_dc->x1) + load(m_dc->r) * load(m_dc->y1)));
    store(m_dc->x1, v);
    store(m_dc->y1, widen(y));

    if (fading) {
        fade_step(m_fades[2]);
        fade_step(m_fades[3]);
        if (all_settled(m_fades)) m_frame_path = path_of(m_fades);
    }
    const f4 p = pair(m_fades[2]->current, m_fades[3]->current);
    const f4 out = y * p + (splat(1.0f) - p) * x;
    *out_left = lane0(out);
    *out_right = lane1(out);
}
