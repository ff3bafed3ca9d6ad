// The NaN-aware checks the audio tests rely on: a NaN in either argument of
// the maximum or minimum comes out, and only a finite sample counts as changed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/nan_aware.h"

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Equal, or both NaN.
::testing::AssertionResult same(float got, float want) {
    if ((std::isnan(got) && std::isnan(want)) || got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " where " << want << " was wanted";
}

TEST(NanAware, MaximumAndMinimumKeepANanFromEitherArgument) {
    const struct {
        float a, b, max, min;
    } cases[] = {
        {0.2f, 0.7f, 0.7f, 0.2f}, {0.7f, 0.2f, 0.7f, 0.2f}, {-kInf, kInf, kInf, -kInf}, {kNan, 0.3f, kNan, kNan},
        {0.3f, kNan, kNan, kNan}, {kNan, kNan, kNan, kNan}, {0.0f, -kNan, kNan, kNan},  {kInf, kNan, kNan, kNan},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same(max_keeping_nan(c.a, c.b), c.max)) << "max(" << c.a << ", " << c.b << ")";
        EXPECT_TRUE(same(min_keeping_nan(c.a, c.b), c.min)) << "min(" << c.a << ", " << c.b << ")";
    }
}

TEST(NanAware, OnlyAFiniteSampleThatDiffersCountsAsChanged) {
    const struct {
        float sample, from;
        bool changed;
    } cases[] = {
        {0.3f, 0.25f, true},  {-0.25f, 0.25f, true}, {0.25f, 0.25f, false},
        {kNan, 0.25f, false}, {kInf, 0.25f, false},  {-kInf, 0.25f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finite_and_changed(c.sample, c.from), c.changed) << c.sample << " from " << c.from;
}

} // namespace
