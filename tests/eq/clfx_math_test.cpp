// The engine's own math functions are correctly rounded: sampled and dense
// sweeps against the high-precision reference (tools/mathcheck sweeps every
// input), the special values, and the constants the functions are built on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "eq/CLFx_bits.h"
#include "eq/CLFx_math.h"
#include "math_constants_check.h"
#include "math_reference.h"

namespace {

bool same_bits(float a, float b) {
    return clfx_bits(a) == clfx_bits(b) || (std::isnan(a) && std::isnan(b));
}

// Every step-th float pattern in [first, last]: the first input whose result
// differs from the correctly rounded one.
template <typename Ours, typename Reference>
::testing::AssertionResult sweep(uint32_t first, uint32_t last, uint32_t step, Ours ours, Reference reference) {
    for (uint64_t b = first; b <= last; b += step) {
        const float x = clfx_float(static_cast<uint32_t>(b));
        const reference_result r = reference(x);
        if (r.undecided) return ::testing::AssertionFailure() << "reference undecided at " << std::hexfloat << x;
        if (!same_bits(ours(x), r.value))
            return ::testing::AssertionFailure()
                   << std::hexfloat << "at " << x << ": " << ours(x) << ", correctly rounded " << r.value;
    }
    return ::testing::AssertionSuccess();
}

reference_result tan_reference(float x) {
    return reference_tanf(x);
}
reference_result log10_reference(float x) {
    return reference_log10f(x);
}
reference_result exp10_reference(double y) {
    return reference_exp10(y);
}

TEST(EngineMath, ConstantsAreTheMathematicalValues) {
    for (const std::string& e : math_constants_errors()) ADD_FAILURE() << e;
}

TEST(EngineMath, TangentIsCorrectlyRounded) {
    const float pi = 3.14159265f;
    // The design's half-angles, (0, pi/2), densely; then consecutive floats
    // where the reduction starts (pi/4) and near pi/2.
    EXPECT_TRUE(sweep(0, clfx_bits(pi / 2), 1021, clfx_tanf, tan_reference));
    EXPECT_TRUE(sweep(clfx_bits(pi / 4) - 5000, clfx_bits(pi / 4) + 5000, 1, clfx_tanf, tan_reference));
    EXPECT_TRUE(sweep(clfx_bits(pi / 2) - 5000, clfx_bits(pi / 2) + 5000, 1, clfx_tanf, tan_reference));
    // Every binade of both signs, up to the largest floats.
    EXPECT_TRUE(sweep(0, 0xffffffffu, 30011, clfx_tanf, tan_reference));
}

TEST(EngineMath, CommonLogarithmIsCorrectlyRounded) {
    // The design's gains come from [1/16, 8]; consecutive floats on both sides of 1.
    EXPECT_TRUE(sweep(clfx_bits(0.0625f), clfx_bits(8.0f), 211, clfx_log10f, log10_reference));
    EXPECT_TRUE(sweep(clfx_bits(1.0f) - 20000, clfx_bits(1.0f) + 20000, 1, clfx_log10f, log10_reference));
    EXPECT_TRUE(sweep(0, 0xffffffffu, 8191, clfx_log10f, log10_reference));
}

TEST(EngineMath, PowerOfTenIsCorrectlyRounded) {
    // y = 0.05 g as the design forms it, for gains of both signs.
    auto of_gain = [](auto f) { return [f](float g) { return f(0.05 * static_cast<double>(g)); }; };
    for (uint32_t sign : {0u, 0x80000000u})
        EXPECT_TRUE(sweep(sign, sign | clfx_bits(32.0f), 4001, of_gain(clfx_exp10), of_gain(exp10_reference)));
    // The whole float range, subnormal results and both overflow edges.
    auto spread = [](auto f) { return [f](float s) { return f(static_cast<double>(s) * 86.0 - 46.5); }; };
    EXPECT_TRUE(sweep(0, clfx_bits(1.0f), 9973, spread(clfx_exp10), spread(exp10_reference)));
}

// The reference's fixed-point stage, which decides only the rare inputs near
// a rounding boundary, agrees with its long double stage wherever that one
// decides.
TEST(EngineMath, ReferenceStagesAgree) {
    for (uint64_t b = 0; b <= 0xffffffffu; b += 0x7fffff1u) {
        const float x = clfx_float(static_cast<uint32_t>(b));
        EXPECT_TRUE(same_bits(reference_tanf(x).value, reference_tanf(x, true).value)) << x;
        EXPECT_TRUE(same_bits(reference_log10f(x).value, reference_log10f(x, true).value)) << x;
    }
    for (float x : {1.5707963f, 1.5707964f, 0.78539818f, 2e-5f, 3e38f, 0.99999994f, 1.0000001f, 0x1p-149f}) {
        EXPECT_TRUE(same_bits(reference_tanf(x).value, reference_tanf(x, true).value)) << x;
        EXPECT_TRUE(same_bits(reference_log10f(x).value, reference_log10f(x, true).value)) << x;
    }
    for (double y = -46.0; y < 39.0; y += 0.173)
        EXPECT_TRUE(same_bits(reference_exp10(y).value, reference_exp10(y, true).value)) << y;
}

TEST(EngineMath, SpecialValues) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float denormal_min = std::numeric_limits<float>::denorm_min();
    struct {
        float result, expected;
    } cases[] = {
        {clfx_tanf(0.0f), 0.0f},
        {clfx_tanf(-0.0f), -0.0f},
        {clfx_tanf(denormal_min), denormal_min},
        {clfx_tanf(-denormal_min), -denormal_min},
        {clfx_tanf(nan), nan},
        {clfx_tanf(inf), nan},
        {clfx_tanf(-inf), nan},
        {clfx_log10f(0.0f), -inf},
        {clfx_log10f(-0.0f), -inf},
        {clfx_log10f(1.0f), 0.0f},
        {clfx_log10f(inf), inf},
        {clfx_log10f(-1.0f), nan},
        {clfx_log10f(-inf), nan},
        {clfx_log10f(nan), nan},
        {clfx_exp10(0.0), 1.0f},
        {clfx_exp10(-0.0), 1.0f},
        {clfx_exp10(38.6), inf},
        {clfx_exp10(1e300), inf},
        {clfx_exp10(-45.3), 0.0f},
        {clfx_exp10(-1e300), 0.0f},
        {clfx_exp10(std::numeric_limits<double>::quiet_NaN()), nan},
    };
    for (const auto& c : cases) EXPECT_TRUE(same_bits(c.result, c.expected)) << c.result << " " << c.expected;
    // Exact powers of ten.
    float p = 1.0f;
    for (int k = 0; k <= 10; ++k, p *= 10.0f) {
        EXPECT_EQ(clfx_log10f(p), static_cast<float>(k));
        EXPECT_EQ(clfx_exp10(k), p);
    }
}

} // namespace
