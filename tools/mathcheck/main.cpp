// dunmere_mathcheck: compares the engine's clfx_tanf, clfx_log10f and
// clfx_exp10 with the C library's tanf, log10f and pow(10, y), bit for bit:
// tanf and log10f for every float, pow(10, 0.05 g) rounded to float (as the
// band design uses it) for every float gain g with |g| <= 32. It also prints
// the range of the band gains the engine can produce, to show that it lies
// inside the checked one. On a glibc machine every count of differences must
// be 0; the program exits with 1 otherwise.
//
// usage: dunmere_mathcheck [threads]   (default 3)

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "eq/CLFx.h"
#include "eq/CLFx_bits.h"
#include "eq/CLFx_math.h"
#include "eq/clfx_probe.h" // tests/eq

namespace {

// Runs check(bits) for every 32-bit pattern in [first, last], split among
// threads; returns how many differed.
uint64_t count_differences(uint32_t first, uint32_t last, int threads, const std::function<bool(uint32_t)>& same) {
    std::atomic<uint64_t> differ{0};
    std::vector<std::thread> pool;
    const uint64_t span = static_cast<uint64_t>(last) - first + 1;
    for (int t = 0; t < threads; ++t) {
        const uint64_t begin = first + span * t / threads, end = first + span * (t + 1) / threads;
        pool.emplace_back([&, begin, end] {
            uint64_t local = 0;
            for (uint64_t b = begin; b < end; ++b) {
                if (!same(static_cast<uint32_t>(b))) {
                    if (local < 3) std::printf("  differs at %a\n", clfx_float(static_cast<uint32_t>(b)));
                    ++local;
                }
            }
            differ += local;
        });
    }
    for (std::thread& t : pool) t.join();
    return differ;
}

bool same_bits(float a, float b) {
    return clfx_bits(a) == clfx_bits(b) || (std::isnan(a) && std::isnan(b));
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
                *lowest = std::fmin(*lowest, p.target_gain(band));
                *highest = std::fmax(*highest, p.target_gain(band));
            }
            if (amount == 10.0f) break;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const int threads = argc > 1 ? std::atoi(argv[1]) : 3;
    uint64_t total = 0;

    float lowest, highest;
    band_gain_range(&lowest, &highest);
    std::printf("band gains lie in [%g, %g] dB (|g| <= 32 is checked below)\n", lowest, highest);
    if (!(lowest >= -32.0f && highest <= 32.0f)) total = 1;

    std::printf("tanf, every float:\n");
    uint64_t n = count_differences(0, 0xffffffffu, threads, [](uint32_t b) {
        const float x = clfx_float(b);
        return same_bits(clfx_tanf(x), tanf(x));
    });
    std::printf("  %llu differences\n", static_cast<unsigned long long>(n));
    total += n;

    std::printf("log10f, every float:\n");
    n = count_differences(0, 0xffffffffu, threads, [](uint32_t b) {
        const float x = clfx_float(b);
        return same_bits(clfx_log10f(x), log10f(x));
    });
    std::printf("  %llu differences\n", static_cast<unsigned long long>(n));
    total += n;

    for (const uint32_t sign : {0u, 0x80000000u}) {
        std::printf("(float)pow(10, 0.05 g), every float g in %s:\n", sign ? "[-32, -0]" : "[0, 32]");
        static std::atomic<uint64_t> doubles_differ{0};
        doubles_differ = 0;
        n = count_differences(sign, sign | clfx_bits(32.0f), threads, [](uint32_t b) {
            const double y = 0.05 * static_cast<double>(clfx_float(b));
            const double ours = clfx_exp10(y), library = std::pow(10.0, y);
            if (ours != library) ++doubles_differ;
            return same_bits(static_cast<float>(ours), static_cast<float>(library));
        });
        std::printf("  %llu differences (%llu before the rounding to float)\n", static_cast<unsigned long long>(n),
                    static_cast<unsigned long long>(doubles_differ.load()));
        total += n;
    }
    return total == 0 ? 0 : 1;
}
