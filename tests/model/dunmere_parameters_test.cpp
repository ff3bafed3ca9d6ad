// The switch-position conversion and the value conversions of the model.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eq/CLFx.h"
#include "model/dunmere_parameters.h"

namespace {

TEST(DunmereSwitchPosition, PositionsOfNormalisedValues) {
    struct Case {
        int n;
        float value;
        int position;
    } const cases[] = {
        {5, 1.0f, 4},  {11, 1.0f, 10}, {5, 0.25f, 1},
        {11, 0.6f, 6}, {5, 0.75f, 3},  {5, 0.8f, 3}, // 0.8 x 99 / 100 = 0.792, x 5 = 3.96
        {11, 0.5f, 5}, {5, 0.0f, 0},   {11, 0.999f, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dunmere_switch_position(c.n, c.value), c.position) << c.n << " " << c.value;
        EXPECT_EQ(dunmere_switch_position(c.n, c.value, kDunmereSwitchClampedToUnit), c.position);
    }
}

// Each caller keeps its own rule for values outside 0..1: the engine holds
// them to the switch, displays take them as given (and show no position).
TEST(DunmereSwitchPosition, ValuesOutsideTheRangeFollowTheCallersRule) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        int as_given;
        int clamped;
    } const cases[] = {
        {1.5f, 7, 4}, {-0.5f, -2, 0}, {-0.1f, 0, 0}, // -0.495 truncates toward zero
        {nan, -1, 0}, {1e30f, -1, 4}, {-1e30f, -1, 0}, {std::numeric_limits<float>::infinity(), -1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dunmere_switch_position(5, c.value), c.as_given) << c.value;
        EXPECT_EQ(dunmere_switch_position(5, c.value, kDunmereSwitchClampedToUnit), c.clamped) << c.value;
    }
}

// An editor's control value (0..99) takes the same single-precision steps
// from its own value on; a value past 99 lands past the last position.
TEST(DunmereSwitchPosition, PositionsOfControlValues) {
    struct Case {
        int n;
        float control;
        int position;
    } const cases[] = {
        {11, 44.55f, 4}, // 44.55 / 100 x 11 = 4.9005
        {5, 100.0f, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dunmere_control_switch_position(c.n, c.control), c.position) << c.n << " " << c.control;
}

// The engine, the displays and an editor's control values (0..99) share the
// arithmetic, so what the panel and the host show is the band that plays.
TEST(DunmereSwitchPosition, EngineDisplayAndControlValuesAgree) {
    for (int n : {5, 11}) {
        for (int i = 0; i <= 4000; ++i) {
            const float v = static_cast<float>(i) / 4000.0f;
            const int engine = CLFx::vq_convert_switch_value(n, v);
            EXPECT_EQ(dunmere_switch_position(n, v), engine) << v;
            EXPECT_EQ(dunmere_control_switch_position(n, v * 99.0f), engine) << v;
        }
    }
}

TEST(DunmereParameters, TableAndConversions) {
    EXPECT_EQ(dunmere_switch_positions(kDunmereParamLFFreq), 5);
    EXPECT_EQ(dunmere_switch_positions(kDunmereParamMidFreq), 11);
    EXPECT_EQ(dunmere_switch_positions(kDunmereParamHFFreq), 5);
    for (int p : {int{kDunmereParamLFPeak}, int{kDunmereParamEffect}, int{kDunmereParamUISize}, -1, 9})
        EXPECT_EQ(dunmere_switch_positions(p), 0) << p;

    EXPECT_EQ(dunmere_dial_value(8.0f), 0.8f);
    EXPECT_EQ(dunmere_amount(0.59f), 10.0f * 0.59f);
    EXPECT_EQ(dunmere_position_value(1, 5), 0.25f);
    EXPECT_EQ(dunmere_position_value(6, 11), 0.6f);
    EXPECT_EQ(dunmere_position_value(0, 1), 1.0f); // the count itself for n <= 1

    EXPECT_EQ(dunmere_clamp_unit(1.5f), 1.0f);
    EXPECT_EQ(dunmere_clamp_unit(-2.0f), 0.0f);
    EXPECT_EQ(dunmere_clamp_unit(std::nanf("")), 0.0f);
    EXPECT_EQ(dunmere_clamp_unit(0.3), 0.3f);
    EXPECT_EQ(dunmere_clamp_unit(1.0000001), 1.0f);
    EXPECT_EQ(dunmere_clamp_unit(std::nan("")), 0.0f);

    EXPECT_EQ(dunmere_ui_scale(0.5f), 1.5f);
    EXPECT_EQ(dunmere_ui_scale(2.0f), 2.0f);
    EXPECT_EQ(dunmere_ui_scale(-1.0f), 1.0f);
}

} // namespace
