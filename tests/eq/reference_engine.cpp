/*
 * Models the CLFx engine frame by frame. An inner CLFx holds only the parameter and switch
 * targets, which are read back through CLFxProbe. The smoothed band values, the biquad sections
 * (three bands per channel), a DC blocker per channel and four fades are kept here. recalc runs
 * once per block: it steps each band towards its target, starts coefficient ramps over the block
 * length, and starts fades when a switch changes. prc then processes one stereo frame. init sets
 * the fade rates from m_fs, so after srate they change only on init, clear or the next switch
 * change.
 */
#include "reference_engine.h"

#include <cmath>

#include "clfx_probe.h"
#include "eq/CLFx_design.h"

namespace {

float parameter_step(float target, float current, int* moved) {
    return CLFx::parameter_interp(target, current, moved);
}

void fade_step(ReferenceEngine::fade& f) {
    if (f.settled) return;
    if (f.target > 0.5f) {
        // Each frame covers a fixed fraction of the remaining distance, an exponential approach.
        // With rate 3/(k fs), about e^-3 ≈ 0.05 of the distance remains after k seconds, which is
        // the threshold where the fade snaps and settles. Example: 50 ms at 48 kHz is 2400 frames
        // at 0.00125 each.
        f.current = (f.up - f.current * f.up) + f.current;
    } else {
        f.current = -(f.down * f.current) + f.current;
    }
    if (std::fabs(f.current - f.target) < 0.05) {
        f.current = f.target;
        f.settled = true;
    }
}

bool fully_off(const ReferenceEngine::fade& a, const ReferenceEngine::fade& b) {
    // A fade still moving down does not count as off; both channels' fades must have settled at 0.
    return a.settled && a.current < 0.5f && b.settled && b.current < 0.5f;
}

float rate(float k, float fs) {
    // Clamped at 1 so a fade cannot overshoot when k fs is below 3.
    float r = 3.0f * (1.0f / (k * fs));
    return r > 1.0f ? 1.0f : r;
}

float run(ReferenceEngine::section& s, float x) {
    // The feedback terms are added, so fa1 and fa2 carry the feedback sign themselves.
    float y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 + s.fa1 * s.y1 + s.fa2 * s.y2;
    if (std::fabs(static_cast<double>(y)) < 1e-32) y = 0.0f;
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    if (s.ramp > 0) {
        s.fa1 += s.s_fa1;
        s.fa2 += s.s_fa2;
        s.b0 += s.s_b0;
        s.b1 += s.s_b1;
        s.b2 += s.s_b2;
        // After the last step the targets are copied in, so rounding accumulated from the
        // per-frame steps leaves no drift.
        if (--s.ramp == 0) {
            s.fa1 = s.t_fa1;
            s.fa2 = s.t_fa2;
            s.b0 = s.t_b0;
            s.b1 = s.t_b1;
            s.b2 = s.t_b2;
        }
    }
    return y;
}

float clip(float x) {
    const float upper = 50.0f, lower = -50.0f;
    if (std::isnan(x)) return 0.0f;
    if (x > upper) {
        const float d = x - upper;
        // Within one unit past ±50 a cubic knee d - d³/3 applies, with slope 1 at the limit;
        // beyond that the output is flat at 2/3 past the limit.
        return d <= 1.0f ? upper + (d * d * d / (-3.0f) + d) : upper + 0.6666667f;
    }
    if (x < lower) {
        const float d = x - lower;
        return d >= -1.0f ? lower + (d * d * d / (-3.0f) + d) : lower - 0.6666667f;
    }
    return x;
}

float sat(float s) {
    if (s >= 1.0f) return 0.6666667f;
    if (s <= -1.0f) return -0.6666667f;
    return s - s * s * s / 3.0f;
}

float output_stage(float s, ReferenceEngine::dc& d) {
    // The factor 24 undoes prc's division by 24.
    const float v = 24.0f * sat(s);
    const double X = static_cast<double>(v);
    // A one-pole DC blocker evaluated in double; y1 stores the flushed float result, not the
    // double.
    const double Y = X - d.x1 + d.r * d.y1;
    float y = static_cast<float>(Y);
    if (std::fabs(static_cast<double>(y)) < 1e-32) y = 0.0f;
    d.x1 = X;
    d.y1 = static_cast<double>(y);
    return y;
}

} // namespace

ReferenceEngine::ReferenceEngine() {
    init();
}

void ReferenceEngine::srate(float fs) {
    m_targets.vq_srate(fs);
    m_fs = CLFxProbe{m_targets}.sample_rate();
}

void ReferenceEngine::design(int b, bool at_once, int n) {
    const band& v = m_current[b];
    // The last argument is true for bands 0 and 2 and false for band 1; sections are indexed ch *
    // 3 + b.
    const peak_coefficients c = peak_design(v.freq, v.gain, v.q, m_fs, b != 1);
    for (int ch = 0; ch < 2; ++ch) {
        section& s = m_filters[ch * 3 + b];
        s.t_fa1 = c.fa1;
        s.t_fa2 = c.fa2;
        s.t_b0 = c.b0;
        s.t_b1 = c.b1;
        s.t_b2 = c.b2;
        if (at_once) {
            s.fa1 = c.fa1;
            s.fa2 = c.fa2;
            s.b0 = c.b0;
            s.b1 = c.b1;
            s.b2 = c.b2;
            s.ramp = 0;
        } else {
            const float steps = static_cast<float>(n);
            // A ramp adds these steps once per frame for n frames, moving from the coefficients in
            // use to the new design.
            s.s_fa1 = (c.fa1 - s.fa1) / steps;
            s.s_fa2 = (c.fa2 - s.fa2) / steps;
            s.s_b0 = (c.b0 - s.b0) / steps;
            s.s_b1 = (c.b1 - s.b1) / steps;
            s.s_b2 = (c.b2 - s.b2) / steps;
            s.ramp = n;
        }
    }
}

void ReferenceEngine::init_flts() {
    CLFxProbe p{m_targets};
    // Copies the targets without smoothing, so changes made while fully off arrive at once; it
    // also resets both switch states to the requested ones.
    for (int b = 0; b < 3; ++b) m_current[b] = {p.target_gain(b), p.target_freq(b), p.target_q(b)};
    m_eq_state = p.eq_requested();
    m_power_state = p.power_requested();
    for (int b = 0; b < 3; ++b) design(b, true, 0);
    // Example: at 48 kHz, r = 1 - 95/48000 ≈ 0.99802; rates below 95 Hz would make it negative, so
    // it is clamped at 0.
    float r = 1.0f - 95.0f / m_fs;
    if (r < 0.0f) r = 0.0f;
    for (dc& d : m_dc) d = {0.0, 0.0, static_cast<double>(r)};
}

void ReferenceEngine::init() {
    init_flts();
    const float eq_rate = rate(0.05f, m_fs);
    for (int i = 0; i < 2; ++i) {
        const float v = m_eq_state ? 1.0f : 0.0f;
        m_fades[i] = {eq_rate, eq_rate, v, v, true};
        const float w = m_power_state ? 1.0f : 0.0f;
        m_fades[2 + i] = {rate(1.5f, m_fs), rate(0.25f, m_fs), w, w, true};
    }
}

void ReferenceEngine::clear() {
    for (section& s : m_filters) s = section{};
    for (dc& d : m_dc) d = dc{};
    init();
}

void ReferenceEngine::recalc(int n) {
    CLFxProbe p{m_targets};
    for (int b = 0; b < 3; ++b) {
        int moved = 0;
        // The three parameters share one moved flag, so a step in any of them redesigns the band
        // with a ramp over n frames.
        m_current[b].gain = parameter_step(p.target_gain(b), m_current[b].gain, &moved);
        m_current[b].freq = parameter_step(p.target_freq(b), m_current[b].freq, &moved);
        m_current[b].q = parameter_step(p.target_q(b), m_current[b].q, &moved);
        if (moved != 0) design(b, false, n);
    }
    // Both states are captured first because init_flts rewrites both of them; the second switch
    // must still be compared against its old state.
    const bool eq_before = m_eq_state, power_before = m_power_state;
    const bool eq_request = p.eq_requested(), power_request = p.power_requested();
    if (eq_request != eq_before) {
        // Only a return from fully off redesigns the bands; a reversal mid-fade just retargets the
        // fades from their current values.
        if (eq_request && fully_off(m_fades[0], m_fades[1])) init_flts();
        m_eq_state = eq_request;
        for (int i = 0; i < 2; ++i) {
            m_fades[i].up = m_fades[i].down = rate(0.05f, m_fs);
            m_fades[i].target = eq_request ? 1.0f : 0.0f;
            m_fades[i].settled = false;
        }
    }
    if (power_request != power_before) {
        if (power_request && fully_off(m_fades[2], m_fades[3])) init_flts();
        m_power_state = power_request;
        for (int i = 2; i < 4; ++i) {
            m_fades[i].up = rate(1.5f, m_fs);
            m_fades[i].down = rate(0.25f, m_fs);
            m_fades[i].target = power_request ? 1.0f : 0.0f;
            m_fades[i].settled = false;
        }
    }
}

void ReferenceEngine::prc(float in_left, float in_right, float* out_left, float* out_right) {
    float in[2] = {in_left, in_right};
    for (float& x : in)
        if (std::fabs(static_cast<double>(x)) < 1e-32) x = 0.0f;
    // The EQ fades advance before the bypass check, so they keep moving while power is fully off.
    fade_step(m_fades[0]);
    fade_step(m_fades[1]);
    // Fully off, the flushed inputs pass through bit for bit, and no filter or DC state changes.
    if (fully_off(m_fades[2], m_fades[3])) {
        *out_left = in[0];
        *out_right = in[1];
        return;
    }
    const float x[2] = {clip(in[0]), clip(in[1])};
    float s[2];
    // With EQ fully out the filters do not run, so their history and any pending ramp stay frozen.
    if (fully_off(m_fades[0], m_fades[1])) {
        for (int ch = 0; ch < 2; ++ch) s[ch] = x[ch] / 24.0f;
    } else {
        for (int ch = 0; ch < 2; ++ch) {
            const float eq = m_fades[ch].current;
            const float dry = (1.0f - eq) * x[ch];
            const float f = run(m_filters[ch * 3 + 2], run(m_filters[ch * 3 + 1], run(m_filters[ch * 3], x[ch])));
            s[ch] = (f * eq + dry) / 24.0f;
        }
    }
    float out[2];
    for (int ch = 0; ch < 2; ++ch) {
        const float y = output_stage(s[ch], m_dc[ch]);
        fade_step(m_fades[2 + ch]);
        const float pw = m_fades[2 + ch].current;
        // Each channel's power fade advances after its output stage and blends with the clipped
        // input, not the raw one.
        out[ch] = y * pw + (1.0f - pw) * x[ch];
    }
    *out_left = out[0];
    *out_right = out[1];
}
