/*
 * Tests turning a DPI into an interface scale. kvx_parse_dpi reads text, and
 * kvx_scale_factor_for_dpi maps the result to eighths clamped to 1..2. kvx_screen_dpi measures DPI
 * from pixel and millimetre sizes and fails without a physical size.
 */
#include "ui/kvx_scale_factor.h"

#include <gtest/gtest.h>

namespace {

TEST(KvxScaleFactor, DpiGivesEighthSteps) {
    struct Case {
        const char* text;
        float scale;
    };
    // The values fit dpi/96 rounded down to an eighth: 191 gives 1.99, so 1.875. Unreadable, empty
    // or negative text gives 1.
    const Case cases[] = {
        {"144", 1.5f},       {"120", 1.25f},
        {"180", 1.875f},     {"100", 1.0f},
        {"96", 1.0f},        {"95", 1.0f},
        {"191", 1.875f},     {"192", 2.0f},
        {"250", 2.0f},       {"abc", 1.0f},
        {"", 1.0f},          {"-300", 1.0f},
        {" 132dpi", 1.375f}, {"99999999999999999999", 2.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(kvx_scale_factor_for_dpi(kvx_parse_dpi(c.text)), c.scale) << c.text;
}

TEST(KvxScaleFactor, ScreenDpiAlongTheDiagonal) {
    struct Case {
        int w, h, wmm, hmm, dpi;
        float scale;
    };
    // 1920×1080 over 527×296 mm is about 2203 pixels across 23.8 inches, which is 92.6, kept as
    // 92.
    const Case cases[] = {
        {1920, 1080, 527, 296, 92, 1.0f},
        {3840, 2160, 600, 340, 162, 1.625f},
        {2560, 1440, 597, 336, 108, 1.125f},
    };
    for (const Case& c : cases) {
        int dpi = 0;
        ASSERT_TRUE(kvx_screen_dpi(c.w, c.h, c.wmm, c.hmm, &dpi));
        EXPECT_EQ(dpi, c.dpi) << c.w;
        EXPECT_EQ(kvx_scale_factor_for_dpi(dpi), c.scale) << c.w;
    }
}

TEST(KvxScaleFactor, ScreenWithoutPhysicalSizeIsNotMeasured) {
    int dpi = -1;
    EXPECT_FALSE(kvx_screen_dpi(1920, 1080, 0, 0, &dpi));
    EXPECT_FALSE(kvx_screen_dpi(1920, 1080, 527, 0, &dpi));
    EXPECT_EQ(dpi, -1);
    EXPECT_EQ(kvx_scale_factor_for_dpi(kvx_reference_dpi), 1.0f);
}

} // namespace
