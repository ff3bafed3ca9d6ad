// Band setters: user values (amounts 0..10, switch positions) to filter
// targets (gain dB, centre frequency Hz, Q), through the band tables.

#include <cmath>

#include "eq/CLFx.h"
#include "eq/CLFx_band_tables.h"
#include "eq/CLFx_math.h"
#include "model/dunmere_switch_position.h"

namespace {

// Constant a of a position outside the LF or HF table.
constexpr float kOutOfTableA = 1.0f / 76.0f;

template <unsigned N> const clfx_band_point* table_entry(const clfx_band_point (&table)[N], int position) {
    return static_cast<unsigned>(position) < N ? &table[position] : nullptr;
}

// Gain curve of the LF and HF peaks, in this exact single-precision order.
float peak_gain_db(float amount, float a, float span, float base, float offset_db) {
    const float x = 0.1f * amount + 1e-23f;
    float t = 1.0f / (span * x);
    t = t + a;
    t = 1.0f / t;
    t = t + span * (1.0f - x);
    t = t + base;
    t = t / base;
    t = 1.0f / t;
    t = clfx_log10f(t);
    t = 20.0f * t;
    return t + offset_db;
}

// Amounts outside 0..10 would drive the gain curves to NaN; NaN itself is
// rejected by the caller's change test.
float clamp_amount(float amount) {
    if (amount < 0.0f) return 0.0f;
    if (amount > 10.0f) return 10.0f;
    return amount;
}

bool amount_changed(float amount, float stored) {
    return std::fabs(amount - stored) > 1e-23;
}

} // namespace

void CLFx::fparam_recalc_lf_peak(float amount, int position) {
    float a = kOutOfTableA;
    if (const clfx_band_point* p = table_entry(kClfxLfTable, position)) {
        m_target_lf.freq = p->freq;
        m_target_lf.q = p->q;
        a = p->a;
    }
    m_target_lf.gain = peak_gain_db(amount, a, 2500.0f, 750.0f, 12.7364426f);
}

void CLFx::fparam_recalc_mid_dip(float amount, int position) {
    if (const clfx_band_point* p = table_entry(kClfxMidTable, position)) {
        m_target_mid.freq = p->freq;
        m_target_mid.q = p->q;
    }
    m_target_mid.gain = -20.0f * clfx_log10f(amount * 0.1f * 2.09288859f + 1.0f);
}

void CLFx::fparam_recalc_hf_peak(float amount, int position) {
    float a = kOutOfTableA;
    if (const clfx_band_point* p = table_entry(kClfxHfTable, position)) {
        m_target_hf.freq = p->freq;
        m_target_hf.q = p->q;
        a = p->a;
    }
    m_target_hf.gain = peak_gain_db(amount, a, 10000.0f, 4700.0f, 9.90438938f);
}

void CLFx::vqs_lf_peak(float amount) {
    if (std::isnan(amount)) return;
    amount = clamp_amount(amount);
    if (!amount_changed(amount, m_lf_peak)) return;
    m_lf_peak = amount;
    fparam_recalc_lf_peak(m_lf_peak, m_lf_position);
}

void CLFx::vqs_mid_dip(float amount) {
    if (std::isnan(amount)) return;
    amount = clamp_amount(amount);
    if (!amount_changed(amount, m_mid_dip)) return;
    m_mid_dip = amount;
    fparam_recalc_mid_dip(m_mid_dip, m_mid_position);
}

void CLFx::vqs_hf_peak(float amount) {
    if (std::isnan(amount)) return;
    amount = clamp_amount(amount);
    if (!amount_changed(amount, m_hf_peak)) return;
    m_hf_peak = amount;
    fparam_recalc_hf_peak(m_hf_peak, m_hf_position);
}

void CLFx::vqs_lf_freq(int position) {
    if (position == m_lf_position) return;
    m_lf_position = position;
    fparam_recalc_lf_peak(m_lf_peak, m_lf_position);
}

void CLFx::vqs_hf_freq(int position) {
    if (position == m_hf_position) return;
    m_hf_position = position;
    fparam_recalc_hf_peak(m_hf_peak, m_hf_position);
}

void CLFx::vqs_mid_freq(int position) {
    if (position == m_mid_position) return;
    m_mid_position = position;
    fparam_recalc_mid_dip(m_mid_dip, m_mid_position);
}

void CLFx::vqs_eq_in_value(bool on) {
    m_eq_in_request = on;
}

void CLFx::vqs_power_on_value(bool on) {
    m_power_request = on;
}

int CLFx::vq_convert_switch_value(int n, float value) {
    // Host values outside 0..1 (and NaN) are held to the switch's range.
    return dunmere_switch_position(n, value, kDunmereSwitchClampedToUnit);
}
