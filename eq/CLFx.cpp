// CLFx lifecycle (construction, sample rate, initialisation, clearing) and the
// block-rate smoothing of band values and switches.

#include "eq/CLFx.h"

#include <cmath>
#include <cstring>

#include "eq/CLFx_design.h"
#include "eq/CLFx_stages.h"

namespace {

// Fade rates above 1 would overshoot and diverge; they only occur at sample
// rates far below any audio rate, where the fade becomes a step instead.
float fade_rate(float seconds, float fs) {
    const float r = 3.0f * (1.0f / (seconds * fs));
    return r > 1.0f ? 1.0f : r;
}

void set_fade(vq_fade* f, float rate_up, float rate_down, bool on) {
    f->rate_up = rate_up;
    f->rate_down = rate_down;
    f->current = f->target = on ? 1.0f : 0.0f;
    f->settled = true;
}

void start_fade(vq_fade* f, float rate_up, float rate_down, bool on) {
    f->rate_up = rate_up;
    f->rate_down = rate_down;
    f->target = on ? 1.0f : 0.0f;
    f->settled = false;
}

bool fully_off(const vq_fade* a, const vq_fade* b) {
    return eq_stages::fade_off(a) && eq_stages::fade_off(b);
}

} // namespace

CLFx::CLFx() : m_filters{}, m_dc(nullptr), m_fades{}, m_clip(nullptr), m_frame_path(eq_stages::kPathFull) {
    set_defaults(true);
    allocate_records();
    vq_init();
}

CLFx::~CLFx() {
    free_records();
}

void CLFx::set_defaults(bool power_on) {
    m_sample_rate = 48000.0f;
    m_lf_peak = m_mid_dip = m_hf_peak = 0.0f;
    m_lf_position = m_hf_position = m_mid_position = 0;
    m_current_lf = m_current_mid = m_current_hf = band_values{};
    m_target_lf = m_target_mid = m_target_hf = band_values{};
    m_eq_in_state = m_eq_in_request = true;
    m_power_state = m_power_request = power_on;
}

void CLFx::allocate_records() {
    try {
        for (vq_fade*& f : m_fades) f = new vq_fade{};
        m_clip = new vq_clip_limits{{50.0f, 50.0f, 50.0f, 50.0f}, {-50.0f, -50.0f, -50.0f, -50.0f}};
        for (biquad*& b : m_filters) b = new biquad{};
        m_dc = new vq_dc_blocker{};
    } catch (...) {
        free_records();
        throw;
    }
}

void CLFx::free_records() {
    for (vq_fade*& f : m_fades) {
        delete f;
        f = nullptr;
    }
    delete m_clip;
    m_clip = nullptr;
    for (biquad*& b : m_filters) {
        delete b;
        b = nullptr;
    }
    delete m_dc;
    m_dc = nullptr;
}

void CLFx::vq_delegate_ctor() {
    // The host default-constructs the block before handing it over, so the
    // records of that construction are released rather than overwritten.
    free_records();
    set_defaults(false);
    allocate_records();
    vq_init();
}

void CLFx::vq_delegate_dctor() {
    free_records();
}

void CLFx::vq_srate(float fs) {
    if (!std::isfinite(fs) || !(fs > 0.0f)) return;
    m_sample_rate = fs;
}

void CLFx::vq_init_flts() {
    fparam_recalc_lf_peak(m_lf_peak, m_lf_position);
    fparam_recalc_mid_dip(m_mid_dip, m_mid_position);
    fparam_recalc_hf_peak(m_hf_peak, m_hf_position);

    m_current_lf = m_target_lf;
    m_current_mid = m_target_mid;
    m_current_hf = m_target_hf;

    m_eq_in_state = m_eq_in_request;
    m_power_state = m_power_request;

    const float fs = m_sample_rate;
    kpfPEAK_DB2_init_params(m_filters[0], m_current_lf.freq, m_current_lf.gain, m_current_lf.q, fs);
    kpfPEAK_P3_init_params(m_filters[1], m_current_mid.freq, m_current_mid.gain, m_current_mid.q, fs);
    kpfPEAK_DB2_init_params(m_filters[2], m_current_hf.freq, m_current_hf.gain, m_current_hf.q, fs);

    // Below 95 Hz the pole would leave the unit circle; hold it at 0 there.
    float r = 1.0f - 95.0f / fs;
    if (r < 0.0f) r = 0.0f;
    for (int ch = 0; ch < 2; ++ch) {
        m_dc->x1[ch] = 0.0;
        m_dc->y1[ch] = 0.0;
        m_dc->r[ch] = static_cast<double>(r);
    }
}

void CLFx::set_fades_to_states() {
    const float eq_rate = fade_rate(0.05f, m_sample_rate);
    set_fade(m_fades[0], eq_rate, eq_rate, m_eq_in_state);
    set_fade(m_fades[1], eq_rate, eq_rate, m_eq_in_state);
    const float up = fade_rate(1.5f, m_sample_rate);
    const float down = fade_rate(0.25f, m_sample_rate);
    set_fade(m_fades[2], up, down, m_power_state);
    set_fade(m_fades[3], up, down, m_power_state);
    m_frame_path = eq_stages::path_of(m_fades);
}

void CLFx::vq_init() {
    vq_init_flts();
    set_fades_to_states();
}

void CLFx::vq_clear() {
    for (biquad* b : m_filters) std::memset(b, 0, sizeof *b);
    std::memset(m_dc, 0, sizeof *m_dc);
    vq_init();
}

float CLFx::parameter_interp(float target, float current, int* moved) {
    if (current == target) return target;
    *moved += 1;
    // A current value that is not finite would never come back: restart at
    // the target.
    if (!std::isfinite(current)) return target;
    const float step = (target - current) * 0.1f;
    if (std::fabs(static_cast<double>(step)) < 0.001) return target;
    return current + step;
}

bool CLFx::band_interp(const band_values& target, band_values& current) {
    int moved = 0;
    current.gain = parameter_interp(target.gain, current.gain, &moved);
    current.freq = parameter_interp(target.freq, current.freq, &moved);
    current.q = parameter_interp(target.q, current.q, &moved);
    return moved != 0;
}

void CLFx::vq_recalc(int n) {
    const float fs = m_sample_rate;

    if (band_interp(m_target_lf, m_current_lf)) {
        kpfPEAK_DB2_set_params(m_filters[0], m_current_lf.freq, m_current_lf.gain, m_current_lf.q, fs, n);
    }
    if (band_interp(m_target_mid, m_current_mid)) {
        kpfPEAK_P3_set_params(m_filters[1], m_current_mid.freq, m_current_mid.gain, m_current_mid.q, fs, n);
    }
    if (band_interp(m_target_hf, m_current_hf)) {
        kpfPEAK_DB2_set_params(m_filters[2], m_current_hf.freq, m_current_hf.gain, m_current_hf.q, fs, n);
    }

    // Each switch compares its request with the state it had on entry: a
    // redesign for one switch takes over both requests as states, which must
    // not hide a change of the other switch in the same block.
    const bool eq_in_before = m_eq_in_state;
    const bool power_before = m_power_state;

    if (m_eq_in_request != eq_in_before) {
        if (m_eq_in_request && fully_off(m_fades[0], m_fades[1])) vq_init_flts();
        m_eq_in_state = m_eq_in_request;
        const float r = fade_rate(0.05f, fs);
        start_fade(m_fades[0], r, r, m_eq_in_request);
        start_fade(m_fades[1], r, r, m_eq_in_request);
        m_frame_path = eq_stages::kPathFading;
    }

    if (m_power_request != power_before) {
        if (m_power_request && fully_off(m_fades[2], m_fades[3])) vq_init_flts();
        m_power_state = m_power_request;
        const float up = fade_rate(1.5f, fs);
        const float down = fade_rate(0.25f, fs);
        start_fade(m_fades[2], up, down, m_power_request);
        start_fade(m_fades[3], up, down, m_power_request);
        m_frame_path = eq_stages::kPathFading;
    }
}
