// The window area of a control at a window scale.
#include <gtest/gtest.h>

#include "installer_gui_main/installer_control_area.h"

// The left edge is truncated and the right edge is rounded, and the width is their difference. For
// example, at 1.5, 225 becomes 337 (from 337.5), and the right edge 375 becomes 563 (from 562.5),
// giving a width of 226.
TEST(InstallerControlArea, ScaledEdgesTruncateLeftAndRoundRight)
{
    const struct {
        int x, y, w, h;
        float scale;
        installer_control_area area;
    } cases[] = {
        {225, 360, 150, 16, 1.0f, {225, 360, 150, 16}},
        {225, 360, 150, 16, 1.5f, {337, 540, 226, 24}},
        {225, 360, 150, 16, 1.25f, {281, 450, 188, 20}},
        {0, 0, 600, 400, 1.875f, {0, 0, 1125, 750}},
        {25, 360, 550, 16, 2.0f, {50, 720, 1100, 32}},
    };
    for (const auto& c : cases) {
        // A failure then reports which scale's case broke.
        SCOPED_TRACE(c.scale);
        const installer_control_area a = installer_scaled_area(c.x, c.y, c.w, c.h, c.scale);
        EXPECT_EQ(a.x, c.area.x);
        EXPECT_EQ(a.y, c.area.y);
        EXPECT_EQ(a.width, c.area.width);
        EXPECT_EQ(a.height, c.area.height);
    }
}
