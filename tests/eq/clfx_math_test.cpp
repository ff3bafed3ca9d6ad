// The engine's own math functions against the C library's, bit for bit, on
// dense sweeps (tools/mathcheck covers every input). The engine's results on
// Linux must not change with them, so this runs where the C library is glibc.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "eq/CLFx_bits.h"
#include "eq/CLFx_math.h"

namespace {

bool same_bits(float a, float b) {
    return clfx_bits(a) == clfx_bits(b) || (std::isnan(a) && std::isnan(b));
}

class AgainstGlibc : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef __GLIBC__
        GTEST_SKIP() << "compares with the GNU C library";
#endif
    }

    // Every step-th float pattern in [first, last]; the first difference.
    template <typename Same>::testing::AssertionResult sweep(uint32_t first, uint32_t last, uint32_t step, Same same) {
        for (uint64_t b = first; b <= last; b += step) {
            if (!same(clfx_float(static_cast<uint32_t>(b))))
                return ::testing::AssertionFailure() << "differs at " << clfx_float(static_cast<uint32_t>(b));
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(AgainstGlibc, Tangent) {
    auto same = [](float x) { return same_bits(clfx_tanf(x), tanf(x)) && same_bits(clfx_tanf(-x), tanf(-x)); };
    // Every half-angle a design at any sample rate can take: (0, 0.45 pi].
    EXPECT_TRUE(sweep(0, clfx_bits(1.4138f), 31, same));
    // Both reductions, the large arguments and the specials.
    EXPECT_TRUE(sweep(clfx_bits(1.4138f), 0x7fffffffu, 997, same));
    EXPECT_TRUE(same(INFINITY));
}

TEST_F(AgainstGlibc, CommonLogarithm) {
    auto same = [](float x) { return same_bits(clfx_log10f(x), log10f(x)); };
    // The whole reduced range [0.5, 2), then every binade.
    EXPECT_TRUE(sweep(clfx_bits(0.5f), clfx_bits(2.0f), 1, same));
    EXPECT_TRUE(sweep(0, 0xffffffffu, 4093, same));
}

TEST_F(AgainstGlibc, PowerOfTenOfAGainRoundedToFloat) {
    auto same = [](float g) {
        const double y = 0.05 * static_cast<double>(g);
        return same_bits(static_cast<float>(clfx_exp10(y)), static_cast<float>(std::pow(10.0, y)));
    };
    EXPECT_TRUE(sweep(0, clfx_bits(32.0f), 127, same));
    EXPECT_TRUE(sweep(0x80000000u, 0x80000000u | clfx_bits(32.0f), 127, same));
}

TEST(EngineMath, PowerOfTenEdges) {
    EXPECT_EQ(clfx_exp10(0.0), 1.0);
    EXPECT_EQ(clfx_exp10(1.0), 10.0);
    EXPECT_EQ(clfx_exp10(-1.0), 0.1);
    EXPECT_EQ(clfx_exp10(22.0), 1e22);
    EXPECT_EQ(clfx_exp10(301.0), HUGE_VAL);
    EXPECT_EQ(clfx_exp10(-301.0), 0.0);
    EXPECT_TRUE(std::isnan(clfx_exp10(NAN)));
}

} // namespace
