// Window sizes: the UI size times the screen scale, the host's size with the
// panel centred, the fixed panel.
#include "tests/editor/core/editor_core_fixture.h"

#include "editor/editor_geometry.h"

namespace {

struct HostSizeCase {
    int w, h;
    float scale;
    float zoom;
    int panel_x;
};

TEST(EditorCoreSizes, HostSizesMagnifyByTheTighterSideAndCentreThePanel) {
    // Row two worked through: 1736x161 at scale 1 is limited by its height, so the zoom stays 1
    // and the panel moves right by (1736-868)/2 = 434 from its x of 20, to 454.
    const HostSizeCase cases[] = {
        {868, 161, 1.0f, 1.0f, 20},
        {1736, 161, 1.0f, 1.0f, 454},
        {1736, 322, 1.0f, 2.0f, 40},
        {1302, 242, 1.5f, 1.5f, 30},
    };
    for (const HostSizeCase& c : cases) {
        const EditorGeometry g = editor_host_geometry(c.w, c.h, c.scale);
        EXPECT_EQ(g.zoom, c.zoom) << c.w << "x" << c.h;
        EXPECT_EQ(g.panel_x, c.panel_x) << c.w << "x" << c.h;
        EXPECT_EQ(g.width, c.w);
    }
}

// The fixed panel has no offset and is 40 narrower than the 868 host width; the second geometry's
// height, 483, is the panel's 161 tripled.
TEST(EditorCoreSizes, FixedPanelAndUiSizes) {
    const EditorGeometry fixed = editor_fixed_geometry(1.0f);
    EXPECT_EQ(fixed.width, 828);
    EXPECT_EQ(fixed.height, 161);
    EXPECT_EQ(fixed.panel_x, 0);
    const EditorGeometry big = editor_geometry(1.0f, 1.5f);
    EXPECT_EQ(big.width, 2544);
    EXPECT_EQ(big.height, 483);
}

} // namespace
