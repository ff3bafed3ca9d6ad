/*
 * The parameter side stores each value first and then sets a request bit with release order; apply
 * takes every pending bit in one exchange, pushes all eight stored values into the engine, then
 * carries out what was requested.
 */
#include "vst2/CPlugEngineHandoff.h"

#include "eq/CLFx.h"

void CPlugEngineHandoff::post_sample_rate(float fs) {
    sample_rate.store(fs, std::memory_order_relaxed);
    // The rate is overwritten and the bit only or-ed in, so two rate posts before one block give a
    // single re-initialisation at the later rate.
    requests.fetch_or(kReinit, std::memory_order_release);
}

void CPlugEngineHandoff::post_clear() {
    requests.fetch_or(kClear, std::memory_order_release);
}

void CPlugEngineHandoff::apply(CLFx& engine) {
    // The acquire pairs with the release of the requests and makes every
    // value stored before them visible here.
    const unsigned pending = requests.exchange(0, std::memory_order_acquire);

    engine.vqs_lf_peak(lf_peak.load(std::memory_order_relaxed));
    engine.vqs_lf_freq(lf_freq.load(std::memory_order_relaxed));
    engine.vqs_mid_dip(mid_dip.load(std::memory_order_relaxed));
    engine.vqs_mid_freq(mid_freq.load(std::memory_order_relaxed));
    engine.vqs_hf_peak(hf_peak.load(std::memory_order_relaxed));
    engine.vqs_hf_freq(hf_freq.load(std::memory_order_relaxed));
    engine.vqs_eq_in_value(eq_in.load(std::memory_order_relaxed));
    engine.vqs_power_on_value(power.load(std::memory_order_relaxed));

    // A request posted while apply runs waits for the next block; a rate and a clear pending
    // together run re-initialisation first, then the clear.
    if (pending & kReinit) {
        engine.vq_srate(sample_rate.load(std::memory_order_relaxed));
        engine.vq_init();
    }
    if (pending & kClear) engine.vq_clear();
}
