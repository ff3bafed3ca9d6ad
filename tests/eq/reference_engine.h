#pragma once
// A plain, one-channel-at-a-time model of the engine's block and frame
// processing, written step by step in the documented order with one record
// per channel and filter. The engine runs both channels side by side in
// vector lanes; the tests hold it to this model bit for bit. Band targets
// come from an embedded CLFx, so the setters and band tables are shared.

#include "eq/CLFx.h"

class ReferenceEngine {
public:
    ReferenceEngine();

    CLFx& targets() { return m_targets; } // setters go here
    void srate(float fs);
    void init();
    void clear();
    void recalc(int n);
    void prc(float in_left, float in_right, float* out_left, float* out_right);

    struct section {
        float fa1, fa2, b0, b1, b2;
        float x1, x2, y1, y2;
        float t_fa1, t_fa2, t_b0, t_b1, t_b2;
        float s_fa1, s_fa2, s_b0, s_b1, s_b2;
        int ramp;
    };
    struct fade {
        float up, down, current, target;
        bool settled;
    };
    struct dc {
        double x1, y1, r;
    };
    struct band {
        float gain, freq, q;
    };

private:
    void init_flts();
    void design(int band_index, bool at_once, int n);

    CLFx m_targets;
    float m_fs = 48000.0f;
    band m_current[3] = {};
    section m_filters[6] = {}; // LF, mid, HF left; LF, mid, HF right
    dc m_dc[2] = {};
    fade m_fades[4] = {}; // EQ-in L, R; power L, R
    bool m_eq_state = true, m_power_state = true;
};
