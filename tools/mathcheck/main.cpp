// dunmere_mathcheck: checks that the engine's clfx_tanf, clfx_log10f and
// clfx_exp10 are correctly rounded, against the high-precision reference of
// tests/eq/math_reference.cpp:
//   tan     every float in [-4, 4] (the design's half-angles lie in (0, pi/2)),
//           every 61st float pattern elsewhere (all of them with --all);
//   log10   every float;
//   10^y    y = 0.05 g (as the design forms it) for every float gain g with
//           |g| <= 32, and 2^24 values of y spread over [-46, 39].
// It first recomputes the engine's constants and prints the range of band
// gains the engine can produce, to show that it lies inside the checked one.
// Prints every input whose result is not correctly rounded (at most a few of
// each kind) and exits with 1 if there is any, or any the reference could
// not decide. Needs a long double of 64 bits or more (see math_reference.h).
//
// usage: dunmere_mathcheck [--all] [threads]   (default 3 threads)

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>
#include <thread>
#include <vector>

#include "eq/CLFx.h"
#include "eq/CLFx_bits.h"
#include "eq/CLFx_math.h"
#include "eq/clfx_probe.h"           // tests/eq
#include "eq/math_reference.h"       // tests/eq
#include "eq/math_constants_check.h" // tests/eq
#include "support/nan_aware.h"       // tests/support

namespace {

struct tally {
    std::atomic<uint64_t> inputs{0}, second_stage{0}, wrong{0}, undecided{0};
};

bool same(float a, float b) {
    return clfx_bits(a) == clfx_bits(b) || (std::isnan(a) && std::isnan(b));
}

// Runs check(i) for i in [first, last] in steps of `step`, split among threads.
void sweep(uint64_t first, uint64_t last, uint64_t step, int threads, tally& t,
           const std::function<void(uint64_t, tally&)>& check) {
    std::vector<std::thread> pool;
    const uint64_t count = (last - first) / step + 1;
    for (int i = 0; i < threads; ++i) {
        const uint64_t begin = count * i / threads, end = count * (i + 1) / threads;
        pool.emplace_back([&, begin, end] {
            for (uint64_t j = begin; j < end; ++j) check(first + j * step, t);
        });
    }
    for (std::thread& th : pool) th.join();
}

void record(const char* what, double input, float ours, const reference_result& r, tally& t) {
    ++t.inputs;
    if (r.second_stage) ++t.second_stage;
    if (r.undecided) {
        if (t.undecided++ < 5) std::printf("  %s(%a): reference undecided\n", what, input);
        return;
    }
    if (!same(ours, r.value) && t.wrong++ < 5)
        std::printf("  %s(%a) = %a, correctly rounded %a\n", what, input, ours, r.value);
}

bool report(const char* title, const tally& t) {
    std::printf("%s: %llu inputs, %llu not correctly rounded, %llu decided in fixed point, %llu undecided\n", title,
                static_cast<unsigned long long>(t.inputs.load()), static_cast<unsigned long long>(t.wrong.load()),
                static_cast<unsigned long long>(t.second_stage.load()),
                static_cast<unsigned long long>(t.undecided.load()));
    std::fflush(stdout);
    return t.wrong == 0 && t.undecided == 0;
}

void check_tan(uint64_t bits, tally& t) {
    const float x = clfx_float(static_cast<uint32_t>(bits));
    record("tan", x, clfx_tanf(x), reference_tanf(x), t);
}

void check_log10(uint64_t bits, tally& t) {
    const float x = clfx_float(static_cast<uint32_t>(bits));
    record("log10", x, clfx_log10f(x), reference_log10f(x), t);
}

void check_exp10(double y, tally& t) {
    record("exp10", y, clfx_exp10(y), reference_exp10(y), t);
}

// Lowest and highest target gain of the three bands over every switch
// position (also outside the tables) and amounts in [0, 10]: the curves are
// monotonic in the amount, so a dense grid with both ends shows the range.
void band_gain_range(float* lowest, float* highest) {
    *lowest = INFINITY;
    *highest = -INFINITY;
    for (int position = -1; position <= 11; ++position) {
        CLFx e;
        e.vqs_lf_freq(position);
        e.vqs_mid_freq(position);
        e.vqs_hf_freq(position);
        for (uint32_t b = 0;; b += 4099) {
            const float amount = b < clfx_bits(10.0f) ? clfx_float(b) : 10.0f;
            e.vqs_lf_peak(amount);
            e.vqs_mid_dip(amount);
            e.vqs_hf_peak(amount);
            const CLFxProbe p{e};
            for (int band = 0; band < 3; ++band) {
                *lowest = min_keeping_nan(*lowest, p.target_gain(band));
                *highest = max_keeping_nan(*highest, p.target_gain(band));
            }
            if (amount == 10.0f) break;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    bool all = false;
    int threads = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all") == 0)
            all = true;
        else
            threads = std::atoi(argv[i]);
    }
    bool ok = true;

    const std::vector<std::string> constant_errors = math_constants_errors();
    for (const std::string& e : constant_errors) std::printf("constant: %s\n", e.c_str());
    std::printf("constants: %s\n", constant_errors.empty() ? "all equal the recomputed values" : "DIFFER");
    ok = ok && constant_errors.empty();

    float lowest, highest;
    band_gain_range(&lowest, &highest);
    std::printf("band gains lie in [%g, %g] dB (|g| <= 32 is checked below)\n", lowest, highest);
    ok = ok && lowest >= -32.0f && highest <= 32.0f;

    tally tan_near, tan_far;
    sweep(0, clfx_bits(4.0f), 1, threads, tan_near, check_tan);
    sweep(0x80000000u, 0x80000000u | clfx_bits(4.0f), 1, threads, tan_near, check_tan);
    ok = report("tan, every float in [-4, 4]", tan_near) && ok;
    sweep(clfx_bits(4.0f) + 1, 0xffffffffu, all ? 1 : 61, threads, tan_far, [](uint64_t b, tally& t) {
        if ((b & 0x7fffffffu) > clfx_bits(4.0f)) check_tan(b, t);
    });
    ok = report(all ? "tan, every other float" : "tan, every 61st other float", tan_far) && ok;

    tally log10_all;
    sweep(0, 0xffffffffu, 1, threads, log10_all, check_log10);
    ok = report("log10, every float", log10_all) && ok;

    tally exp10_gains, exp10_wide;
    for (const uint32_t sign : {0u, 0x80000000u}) {
        sweep(sign, sign | clfx_bits(32.0f), 1, threads, exp10_gains, [](uint64_t b, tally& t) {
            check_exp10(0.05 * static_cast<double>(clfx_float(static_cast<uint32_t>(b))), t);
        });
    }
    ok = report("10^(0.05 g), every float g in [-32, 32]", exp10_gains) && ok;
    constexpr uint64_t kWide = 1u << 24;
    sweep(0, kWide, 1, threads, exp10_wide, [](uint64_t i, tally& t) {
        // An irrational step, so the values do not line up with any grid.
        check_exp10(-46.0 + 85.0 * static_cast<double>(i) / kWide + 1e-9 * std::sqrt(2.0) * (i % 1000), t);
    });
    ok = report("10^y, 2^24 values of y in [-46, 39]", exp10_wide) && ok;

    std::printf(ok ? "all correctly rounded\n" : "FAILED\n");
    return ok ? 0 : 1;
}
