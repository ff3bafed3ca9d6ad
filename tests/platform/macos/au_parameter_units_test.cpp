// The Audio Unit's units against the editor's normalised values, both ways.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/macos/au/au_parameter_units.h"

namespace {

TEST(AuParameterUnits, AmountsPositionsAndSwitchesBothWays) {
    // Each case pairs a parameter index with an AU value and the editor's normalised fraction;
    // which field is the input depends on the table.
    struct Case {
        int parameter;
        float au, fraction; // AU to view
    };
    const Case to_view[] = {
        {0, 10.0f, 1.0f}, {0, 5.0f, 0.5f},  {2, 0.0f, 0.0f}, {1, 4.0f, 1.0f},
        {1, 2.0f, 0.5f},  {3, 10.0f, 1.0f}, {3, 1.0f, 0.1f}, {5, 3.9f, 0.75f}, // positions truncate
        {1, 7.0f, 1.0f},  {1, -3.0f, 0.0f},                                    // held to the switch
        {6, 1.0f, 0.0f},  {6, 0.5f, 1.0f},  {6, 0.0f, 1.0f},                   // 1 is effect out
        {7, 1.0f, 1.0f},  {7, 0.5f, 0.0f},  {8, 1.5f, 0.5f}, {8, 2.0f, 1.0f},
    };
    // EXPECT_EQ compares the floats exactly, so each fraction must be the very value the
    // conversion returns; the streamed index names a failing case.
    for (const Case& c : to_view) EXPECT_EQ(au_fraction_of_value(c.parameter, c.au), c.fraction) << c.parameter;

    // Here the fraction is the input and au the expected value: for parameter 0, 49.5/99 gives
    // exactly 5, and parameter 6 reads reversed, fraction 1 giving 0.
    const Case to_au[] = {
        {0, 5.0f, 49.5f / 99.0f}, {4, 10.0f, 1.0f}, {1, 2.0f, 49.5f / 99.0f}, {3, 10.0f, 1.0f}, {5, 0.0f, 0.0f},
        {6, 0.0f, 1.0f},          {6, 1.0f, 0.0f},  {7, 1.0f, 1.0f},          {7, 0.0f, 0.5f},  {8, 1.25f, 0.25f},
    };
    for (const Case& c : to_au) EXPECT_EQ(au_value_of_fraction(c.parameter, c.fraction), c.au) << c.parameter;
}

TEST(AuParameterUnits, NoNumberAndUnknownParametersGiveNoNumber) {
    EXPECT_TRUE(std::isnan(au_fraction_of_value(3, NAN)));
    // Indices past 8 and below 0 lie outside the parameters the tables cover.
    EXPECT_TRUE(std::isnan(au_fraction_of_value(9, 1.0f)));
    EXPECT_TRUE(std::isnan(au_fraction_of_value(-1, 1.0f)));
    EXPECT_TRUE(std::isnan(au_value_of_fraction(9, 1.0f)));
    EXPECT_EQ(au_fraction_of_value(1, INFINITY), 1.0f); // held, never undefined
}

} // namespace
