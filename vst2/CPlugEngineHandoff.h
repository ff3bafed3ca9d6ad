// Hands the engine settings from the host's parameter thread to the audio
// thread without a lock: the parameter side stores engine values in atomics,
// the audio side applies them to the engine at the start of each block.
// Re-initialisation (new sample rate) and clearing (suspend, stop) are
// requests the audio side carries out at the same point.
#pragma once

#include <atomic>

class CLFx;

class CPlugEngineHandoff {
public:
    // Values of an engine set up flat: amounts 0, positions 0, EQ in, power on.
    CPlugEngineHandoff() = default;

    // Parameter side.
    void post_lf_peak(float amount) { lf_peak.store(amount, std::memory_order_relaxed); }
    void post_mid_dip(float amount) { mid_dip.store(amount, std::memory_order_relaxed); }
    void post_hf_peak(float amount) { hf_peak.store(amount, std::memory_order_relaxed); }
    void post_lf_freq(int position) { lf_freq.store(position, std::memory_order_relaxed); }
    void post_mid_freq(int position) { mid_freq.store(position, std::memory_order_relaxed); }
    void post_hf_freq(int position) { hf_freq.store(position, std::memory_order_relaxed); }
    void post_eq_in(bool on) { eq_in.store(on, std::memory_order_relaxed); }
    void post_power(bool on) { power.store(on, std::memory_order_relaxed); }
    void post_sample_rate(float fs);
    void post_clear();

    // Audio side, before the block's first vq_recalc: the setters (which do
    // nothing for unchanged values), then a pending re-initialisation, then
    // a pending clear, in the engine's own calling order.
    void apply(CLFx& engine);

private:
    enum : unsigned { kReinit = 1u, kClear = 2u };

    std::atomic<float> lf_peak{0.0f};
    std::atomic<float> mid_dip{0.0f};
    std::atomic<float> hf_peak{0.0f};
    std::atomic<int> lf_freq{0};
    std::atomic<int> mid_freq{0};
    std::atomic<int> hf_freq{0};
    std::atomic<bool> eq_in{true};
    std::atomic<bool> power{true};
    std::atomic<float> sample_rate{0.0f};
    std::atomic<unsigned> requests{0};

    static_assert(std::atomic<float>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
                      std::atomic<bool>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free,
                  "the audio path must not take a lock");
};
