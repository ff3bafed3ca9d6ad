#pragma once
// CLFx: the Dunmere EQ engine. One object per plug-in instance; stereo, three
// bands per channel (LF peak, mid dip, HF peak), block-rate parameter
// smoothing with per-sample coefficient ramps, and the per-frame signal path.
//
// Calling order, the same for every binding:
//   construct (AAX: vq_delegate_ctor), vq_srate, the setters, vq_init;
//   per block of 1..64 frames: the setters for changed values, vq_recalc(n)
//   once, vq_prc n times; after a rate change vq_srate and vq_init; vq_clear
//   to silence the filters' memory.
// No call is thread-safe by itself: calls on one engine must not overlap.

#include <cstdint>

#include "eq/biquad.h"

// A switch crossfade (EQ-in or power), one per channel.
struct vq_fade {
    float rate_up;   // per-sample rate of an upward fade
    float rate_down; // per-sample rate of a downward fade
    float current;   // 0..1
    float target;    // 0 or 1
    bool settled;    // current has reached target
};

// Limits of the input soft clip, one lane per channel (lanes as in biquad).
struct vq_clip_limits {
    alignas(16) float upper[4]; // +50
    alignas(16) float lower[4]; // -50
};

// DC blocker run in double precision; lane 0 left, lane 1 right.
struct vq_dc_blocker {
    alignas(16) double x1[2]; // previous input
    alignas(16) double y1[2]; // previous output
    alignas(16) double r[2];  // pole
};

class CLFx {
public:
    CLFx();
    ~CLFx();
    CLFx(const CLFx&) = delete;
    CLFx& operator=(const CLFx&) = delete;

    // Set-up.
    void vq_srate(float fs); // ignored unless finite and above 0
    void vq_init();
    void vq_init_flts();
    void vq_clear();

    // Audio thread: once per block of n frames (1..64), then vq_prc n times.
    void vq_recalc(int n);
    void vq_prc(float in_left, float in_right, float* out_left, float* out_right);

    // Amounts 0..10 (clamped; NaN ignored).
    void vqs_lf_peak(float amount);
    void vqs_mid_dip(float amount);
    void vqs_hf_peak(float amount);
    // Switch positions: LF and HF 0..4, mid 0..10.
    void vqs_lf_freq(int position);
    void vqs_hf_freq(int position);
    void vqs_mid_freq(int position);
    // Switch requests; their fades start at the next vq_recalc.
    void vqs_eq_in_value(bool on);
    void vqs_power_on_value(bool on);

    // Band tables: write the band's target frequency, Q and gain.
    void fparam_recalc_lf_peak(float amount, int position);
    void fparam_recalc_mid_dip(float amount, int position);
    void fparam_recalc_hf_peak(float amount, int position);

    // One smoothing step toward target; adds 1 to *moved when current != target.
    static float parameter_interp(float target, float current, int* moved);

    // AAX: (re)builds the engine's contents in a host-owned, default-constructed
    // block with power off, and frees them again.
    void vq_delegate_ctor();
    void vq_delegate_dctor();

    // Switch position of a normalised value 0..1 for an n-position switch.
    static int vq_convert_switch_value(int n, float value);

private:
    friend struct CLFxProbe; // read-only inspection in the tests

    struct band_values {
        float gain; // dB
        float freq; // Hz
        float q;
    };

    // One smoothing step of a band's gain, frequency and Q; true when any moved.
    static bool band_interp(const band_values& target, band_values& current);

    void set_defaults(bool power_on);
    void allocate_records();
    void free_records();
    void set_fades_to_states();
    void set_eq_in_fade_rates();
    void set_power_fade_rates();

    float m_sample_rate;
    float m_lf_peak;
    float m_mid_dip;
    float m_hf_peak;
    int32_t m_lf_position;
    int32_t m_hf_position;
    int32_t m_mid_position;

    band_values m_current_lf;
    band_values m_current_mid;
    band_values m_current_hf;
    band_values m_target_lf;
    band_values m_target_mid;
    band_values m_target_hf;

    // LF, mid, HF; each runs the left and the right channel side by side.
    biquad* m_filters[3];
    vq_dc_blocker* m_dc;
    // EQ-in left, EQ-in right, power left, power right.
    vq_fade* m_fades[4];
    vq_clip_limits* m_clip;

    bool m_eq_in_state;
    bool m_power_state;
    bool m_eq_in_request;
    bool m_power_request;

    // The path of every frame while all four fades are settled (they then
    // cannot change before the next vq_recalc), or "fading" while one runs.
    int32_t m_frame_path;
};
