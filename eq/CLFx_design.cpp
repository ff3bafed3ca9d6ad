/*
 * Turns a band's frequency, gain and Q into peaking biquad coefficients and loads them into a
 * biquad. peak_design first limits the frequency, moves gains near 0 dB off zero and, if asked,
 * rescales Q. It then solves a prototype whose gain at Nyquist is matched, and any NaN coefficient
 * takes a fixed fallback. The init functions write the design as both active and target and stop
 * any ramp. The set functions spread the change over n samples.
 */
#include "eq/CLFx_design.h"

#include <cmath>

#include "eq/CLFx_math.h"

namespace {

constexpr float kPiSquared = 9.869604f;
constexpr double kTwoPi = 6.283185307179586;

// Highest centre frequency designed, as a fraction of the sample rate. At 22.05
// kHz and above every band frequency lies below it; at lower rates a band at or
// near Nyquist would make the prototype degenerate.
constexpr float kMaxDesignFraction = 0.45f;

float replace_nan(float v, float fallback) {
    return std::isnan(v) ? fallback : v;
}

} // namespace

peak_coefficients peak_design(float f, float g, float q, float fs, bool q_correction) {
    // At 48 kHz the limit is 21600 Hz; at 8 kHz a 7000 Hz mid band is designed at 3600 Hz instead.
    const float f_max = kMaxDesignFraction * fs;
    if (f > f_max) f = f_max;

    // Never design exactly 0 dB: |G^2 - 1| divides below.
    if (g >= 0.0f && g < 0.025f) g = 0.025f;
    // So 0 dB becomes +0.025 dB and -0.01 dB becomes -0.025 dB, keeping Gsq - 1 away from zero.
    if (g > -0.025f && g < 0.0f) g = -0.025f;

    const float G = clfx_exp10(0.05 * static_cast<double>(g));

    // Worked at 12 dB: H is about 3.98, so Q is scaled by (1/1.995)*(3.98/3.72), about 0.54.
    if (q_correction && std::fabs(g) > 6.0f) {
        const float H = clfx_exp10(0.05 * static_cast<double>(std::fabs(g)));
        if (H > std::sqrt(2.0f)) q = (q / std::sqrt(H)) * (H / std::sqrt(H * H - 2.0f));
    }

    const float s = std::sqrt(G);
    // The angle is formed in double precision and only then rounded to float.
    const float w0 = static_cast<float>(static_cast<double>(f) * kTwoPi / static_cast<double>(fs));

    // Gain of the analogue prototype at the Nyquist frequency.
    const float w0sq = w0 * w0;
    const float qsq = q * q;
    const float off = w0sq - kPiSquared;
    const float offsq = off * off;
    const float G1sq = (G * w0sq * kPiSquared / qsq + offsq) / (w0sq * kPiSquared / (qsq * G) + offsq);
    const float G1 = std::sqrt(G1sq);

    // Band-edge gain.
    const float GB = std::sqrt(G * G1);
    const float GBsq = GB * GB;
    const float Gsq = G * G;

    // Half-angle tangent: the bilinear prewarp of the centre and, below, of the bandwidth.
    const float tn = clfx_tanf(w0 / 2.0f);
    const float Wsq = tn * tn * std::sqrt(std::fabs(Gsq - G1sq) / std::fabs(Gsq - 1.0f));

    const float dw = (w0 / (q * s)) * std::sqrt((GBsq - Gsq) / (1.0f - GBsq));
    const float dW = (1.0f + std::sqrt(std::fabs(GBsq - 1.0f) / std::fabs(GBsq - G1sq)) * Wsq) * clfx_tanf(dw / 2.0f);

    const float C = dW * dW * std::fabs(GBsq - G1sq) -
                    2.0f * Wsq * (std::fabs(GBsq - G1) - std::sqrt(std::fabs(GBsq - 1.0f) * std::fabs(GBsq - G1sq)));
    const float D = 2.0f * Wsq * (std::fabs(Gsq - G1) - std::sqrt(std::fabs(Gsq - 1.0f) * std::fabs(Gsq - G1sq)));

    const float A = std::sqrt((C + D) / std::fabs(Gsq - GBsq));
    const float B = std::sqrt((Gsq * C + GBsq * D) / std::fabs(Gsq - GBsq));

    const float N = 1.0f / (1.0f + Wsq + A);
    peak_coefficients c;
    // The fallbacks leave b0 at 1 and every other coefficient at 0.
    c.b0 = replace_nan((G1 + Wsq + B) * N, 1.0f);
    c.b1 = replace_nan(-2.0f * (G1 - Wsq) * N, 0.0f);
    c.b2 = replace_nan((G1 + Wsq - B) * N, 0.0f);
    c.fa1 = replace_nan(2.0f * (1.0f - Wsq) * N, 0.0f);
    c.fa2 = replace_nan(-(1.0f + Wsq - A) * N, 0.0f);
    return c;
}

void biquad_set_now(biquad* bq, const peak_coefficients& c) {
    // The same design goes into all four lanes.
    for (int i = 0; i < 4; ++i) {
        bq->fa1[i] = c.fa1;
        bq->fa2[i] = c.fa2;
        bq->b0[i] = c.b0;
        bq->b1[i] = c.b1;
        bq->b2[i] = c.b2;
    }
    bq->target_fa1 = c.fa1;
    bq->target_fa2 = c.fa2;
    bq->target_b0 = c.b0;
    bq->target_b1 = c.b1;
    bq->target_b2 = c.b2;
    // A count of 0 means no ramp is running.
    bq->ramp_count = 0;
}

void biquad_set_ramp(biquad* bq, const peak_coefficients& c, int n) {
    const float steps = static_cast<float>(n);
    // Lane 0 stands for every lane, since all lanes hold one design. With n = 64, an fa1 moving
    // from 1.0 to 1.5 steps by 0.0078125 per sample.
    const float step_fa1 = (c.fa1 - bq->fa1[0]) / steps;
    const float step_fa2 = (c.fa2 - bq->fa2[0]) / steps;
    const float step_b0 = (c.b0 - bq->b0[0]) / steps;
    const float step_b1 = (c.b1 - bq->b1[0]) / steps;
    const float step_b2 = (c.b2 - bq->b2[0]) / steps;
    for (int i = 0; i < 4; ++i) {
        bq->step_fa1[i] = step_fa1;
        bq->step_fa2[i] = step_fa2;
        bq->step_b0[i] = step_b0;
        bq->step_b1[i] = step_b1;
        bq->step_b2[i] = step_b2;
    }
    bq->target_fa1 = c.fa1;
    bq->target_fa2 = c.fa2;
    bq->target_b0 = c.b0;
    bq->target_b1 = c.b1;
    bq->target_b2 = c.b2;
    // The target is kept so the ramp can end on the exact design.
    bq->ramp_count = n;
}

void kpfPEAK_DB2_init_params(biquad* bq, float freq, float gain_db, float q, float fs) {
    biquad_set_now(bq, peak_design(freq, gain_db, q, fs, true));
}

void kpfPEAK_DB2_set_params(biquad* bq, float freq, float gain_db, float q, float fs, int n) {
    biquad_set_ramp(bq, peak_design(freq, gain_db, q, fs, true), n);
}

void kpfPEAK_P3_init_params(biquad* bq, float freq, float gain_db, float q, float fs) {
    biquad_set_now(bq, peak_design(freq, gain_db, q, fs, false));
}

void kpfPEAK_P3_set_params(biquad* bq, float freq, float gain_db, float q, float fs, int n) {
    biquad_set_ramp(bq, peak_design(freq, gain_db, q, fs, false), n);
}
