/*
 * Gives tests read access to a CLFx's inner fields through a reference: the settings, the target
 * and current band values, the filter, fade and DC-blocker records, and the switch states and
 * requests. Each accessor reads the engine at call time, so a probe made once still sees every
 * later change to the engine. Band indexes 0, 1 and 2 map to the LF, mid and HF records, and any
 * other index reads HF.
 */
#pragma once
// Read-only view of a CLFx's inner state for the tests.

#include "eq/CLFx.h"

// A reference, so the probe must not outlive the engine it was built from.
struct CLFxProbe {
    const CLFx& e;

    float sample_rate() const { return e.m_sample_rate; }
    float lf_peak() const { return e.m_lf_peak; }
    float mid_dip() const { return e.m_mid_dip; }
    float hf_peak() const { return e.m_hf_peak; }
    int lf_position() const { return e.m_lf_position; }
    int mid_position() const { return e.m_mid_position; }
    int hf_position() const { return e.m_hf_position; }

    // Band 0 LF, 1 mid, 2 HF.
    float target_gain(int band) const { return target(band).gain; }
    float target_freq(int band) const { return target(band).freq; }
    float target_q(int band) const { return target(band).q; }
    float current_gain(int band) const { return current(band).gain; }
    float current_freq(int band) const { return current(band).freq; }
    float current_q(int band) const { return current(band).q; }

    // Band 0 LF, 1 mid, 2 HF; lane 0 left, lane 1 right.
    const biquad& filter(int band) const { return *e.m_filters[band]; }
    // 0 EQ-in left, 1 EQ-in right, 2 power left, 3 power right.
    const vq_fade& fade(int i) const { return *e.m_fades[i]; }
    const vq_dc_blocker& dc() const { return *e.m_dc; }

    bool eq_in_state() const { return e.m_eq_in_state; }
    bool power_state() const { return e.m_power_state; }
    bool eq_requested() const { return e.m_eq_in_request; }
    bool power_requested() const { return e.m_power_request; }
    // True only if every filter and fade pointer and both the DC-blocker and clip pointers are
    // non-null; the first null found returns false.
    bool records_present() const {
        for (auto* p : e.m_filters)
            if (!p) return false;
        for (auto* p : e.m_fades)
            if (!p) return false;
        return e.m_dc && e.m_clip;
    }

private:
    const CLFx::band_values& target(int band) const {
        return band == 0 ? e.m_target_lf : band == 1 ? e.m_target_mid : e.m_target_hf;
    }
    const CLFx::band_values& current(int band) const {
        return band == 0 ? e.m_current_lf : band == 1 ? e.m_current_mid : e.m_current_hf;
    }
};
