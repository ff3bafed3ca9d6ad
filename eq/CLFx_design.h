#pragma once
// Peaking-filter design for the EQ bands: a peak with prescribed Nyquist gain
// (Orfanidis), taken at once or as a linear coefficient ramp.

#include "eq/biquad.h"

struct peak_coefficients {
    float fa1, fa2; // feedback, stored with the sign that is added
    float b0, b1, b2;
};

// Designs one peak. q_correction widens Q for boosts and cuts above 6 dB (the
// LF and HF bands use it, the mid band does not). The centre frequency is kept
// below the Nyquist frequency so that low sample rates stay stable.
peak_coefficients peak_design(float freq, float gain_db, float q, float fs, bool q_correction);

// Both write every lane (both channels carry the same design); the channels'
// state is left as it is.
// Writes the coefficients as active and target, and stops any ramp.
void biquad_set_now(biquad* bq, const peak_coefficients& c);
// Starts an n-sample linear ramp from the active coefficients to c.
void biquad_set_ramp(biquad* bq, const peak_coefficients& c, int n);

// Peak with the large-gain Q correction (LF and HF bands).
void kpfPEAK_DB2_init_params(biquad* bq, float freq, float gain_db, float q, float fs);
void kpfPEAK_DB2_set_params(biquad* bq, float freq, float gain_db, float q, float fs, int n);
// Peak without the Q correction (mid band).
void kpfPEAK_P3_init_params(biquad* bq, float freq, float gain_db, float q, float fs);
void kpfPEAK_P3_set_params(biquad* bq, float freq, float gain_db, float q, float fs, int n);
