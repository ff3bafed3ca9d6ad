// The per-frame signal path of CLFx. Runs on the audio thread: no allocation,
// no lock, no library call; every helper here is inlined.

#include "eq/CLFx.h"

namespace {

using dunmere_eq_detail::below_flush;

constexpr float kTwoThirds = 0.6666667f;

inline void fade_step(vq_fade* f) {
    if (f->settled) return;
    float c = f->current;
    if (f->target > 0.5f) {
        c = (f->rate_up - c * f->rate_up) + c;
    } else {
        c = -(f->rate_down * c) + c;
    }
    const float diff = c - f->target;
    if ((diff < 0.0f ? -diff : diff) < 0.05f) {
        c = f->target;
        f->settled = true;
    }
    f->current = c;
}

inline bool fade_off(const vq_fade* f) {
    return f->settled && f->current < 0.5f;
}

// Limits the input to +-(50 + 2/3) with a cubic knee of width 1; NaN becomes 0.
inline float soft_clip(float x, const vq_clip_limits* lim) {
    if (x != x) return 0.0f;
    if (x > lim->upper) {
        const float d = x - lim->upper;
        return d <= 1.0f ? lim->upper + (d * d * d / -3.0f + d) : lim->upper + kTwoThirds;
    }
    if (x < lim->lower) {
        const float d = x - lim->lower;
        return d >= -1.0f ? lim->lower + (d * d * d / -3.0f + d) : lim->lower - kTwoThirds;
    }
    return x;
}

inline float saturate(float s) {
    if (s >= 1.0f) return kTwoThirds;
    if (s <= -1.0f) return -kTwoThirds;
    return s - s * s * s / 3.0f;
}

// Scaled saturation, then the DC blocker in double precision.
inline float output_stage(float s, vq_dc_blocker* dc) {
    const double v = static_cast<double>(24.0f * saturate(s));
    float y = static_cast<float>(v - dc->x1 + dc->r * dc->y1);
    if (below_flush(y)) y = 0.0f;
    dc->x1 = v;
    dc->y1 = static_cast<double>(y);
    return y;
}

}  // namespace

void CLFx::vq_prc(float in_left, float in_right, float* out_left, float* out_right) {
    if (below_flush(in_left)) in_left = 0.0f;
    if (below_flush(in_right)) in_right = 0.0f;

    vq_fade* const eq_l = m_fades[0];
    vq_fade* const eq_r = m_fades[1];
    vq_fade* const pw_l = m_fades[2];
    vq_fade* const pw_r = m_fades[3];

    fade_step(eq_l);
    fade_step(eq_r);

    if (fade_off(pw_l) && fade_off(pw_r)) {
        *out_left = in_left;
        *out_right = in_right;
        return;
    }

    const float xl = soft_clip(in_left, m_clip[0]);
    const float xr = soft_clip(in_right, m_clip[1]);

    float sl, sr;
    if (fade_off(eq_l) && fade_off(eq_r)) {
        // EQ out: the filters stay frozen, ramps included.
        sl = xl / 24.0f;
        sr = xr / 24.0f;
    } else {
        const float eql = eq_l->current;
        const float eqr = eq_r->current;
        const float dryl = (1.0f - eql) * xl;
        const float dryr = (1.0f - eqr) * xr;
        const float fl = biquad_run(m_filters[2], biquad_run(m_filters[1], biquad_run(m_filters[0], xl)));
        const float fr = biquad_run(m_filters[5], biquad_run(m_filters[4], biquad_run(m_filters[3], xr)));
        sl = (fl * eql + dryl) / 24.0f;
        sr = (fr * eqr + dryr) / 24.0f;
    }

    const float yl = output_stage(sl, m_dc[0]);
    const float yr = output_stage(sr, m_dc[1]);

    fade_step(pw_l);
    const float pl = pw_l->current;
    const float ol = yl * pl + (1.0f - pl) * xl;
    fade_step(pw_r);
    const float pr = pw_r->current;
    const float or_ = yr * pr + (1.0f - pr) * xr;
    *out_left = ol;
    *out_right = or_;
}
