/*
 * Checks the editor's geometry helpers, which hold no shared state. They cover the window size,
 * zoom and panel offset worked out from the UI size factor and the display scale, the mapping
 * between window and panel pixels in both directions, the resize grip's corner and the grip drag
 * that turns pointer motion into a new size factor. The last test covers wheel and program
 * stepping. Later tests take their EditorGeometry from editor_geometry, so their expected pixels
 * rest on the sizes the first test pins down.
 */
#include "editor/editor_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The heights are 161 times the zoom, rounded, so 161 x 1.5 = 241.5 gives 242. The widths fit 828
// times the zoom plus twice panel_x: at size 1 and scale 1 that is 828 x 2 + 2 x 20 = 1696. The
// zoom is the scale times (1 + size), so 1.125 x 1.5 = 1.6875.
TEST(EditorGeometry, WindowSizeFollowsUISizeAndScale) {
    struct Case {
        float ui_size, scale;
        int w, h;
        float zoom;
        int panel_x;
    } cases[] = {
        {0.0f, 1.0f, 868, 161, 1.0f, 20},
        {0.0f, 1.5f, 1302, 242, 1.5f, 30},
        {1.0f, 1.0f, 1696, 322, 2.0f, 20},
        {1.0f, 2.0f, 3392, 644, 4.0f, 40},
        {0.5f, 1.125f, 1442, 272, 1.6875f, 22},
        // A size factor below 1 counts as 1.
        {-0.5f, 1.0f, 868, 161, 1.0f, 20},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 868, 161, 1.0f, 20},
    };
    for (const Case& c : cases) {
        const EditorGeometry g = editor_geometry(c.ui_size, c.scale);
        SCOPED_TRACE(testing::Message() << c.ui_size << " @ " << c.scale);
        EXPECT_EQ(g.width, c.w);
        EXPECT_EQ(g.height, c.h);
        EXPECT_FLOAT_EQ(g.zoom, c.zoom);
        EXPECT_EQ(g.panel_x, c.panel_x);
        EXPECT_EQ(g.panel_y, 0);
    }
}

TEST(EditorGeometry, WindowAndPanelPixelsMapBothWays) {
    const EditorGeometry g = editor_geometry(0.0f, 1.5f);
    int px = -1, py = -1;
    // At zoom 1.5 and panel_x 30, window (30, 27) maps to ((30 - 30) / 1.5, 27 / 1.5) = (0, 18).
    editor_window_to_panel(g, 30, 27, &px, &py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 18);
    // Left of the panel maps to negative panel pixels, which hit nothing.
    editor_window_to_panel(g, 0, 0, &px, &py);
    EXPECT_EQ(px, -19); // (int)(-20 + 0.5), truncated toward zero

    // The LF peak knob's rectangle at zoom 1.5.
    const EditorPanelRect w = editor_panel_to_window(g, {227, 47, 86, 86});
    EXPECT_EQ(w.x, 371); // (int)(340.5 + 0.5) + 30
    // 47 x 1.5 = 70.5, rounded up by the added 0.5 to 71; panel_y is 0, so nothing is added.
    EXPECT_EQ(w.y, 71);
    EXPECT_EQ(w.width, 129);
    EXPECT_EQ(w.height, 129);
}

TEST(EditorGeometry, ResizeGripIsTheBottomRightCorner) {
    const EditorGeometry g = editor_geometry(0.0f, 1.0f); // 868 x 161
    // On the 868 x 161 window the grip is the 19 x 19 square from (849, 142) to (867, 160), so one
    // pixel short on either axis misses it.
    EXPECT_TRUE(editor_in_resize_grip(g, 849, 142));
    EXPECT_TRUE(editor_in_resize_grip(g, 867, 160));
    EXPECT_FALSE(editor_in_resize_grip(g, 848, 160));
    EXPECT_FALSE(editor_in_resize_grip(g, 867, 141));
}

TEST(EditorGeometry, GripDragScalesTheSizeFactorEverySecondEvent) {
    EditorGripDrag drag;
    float size = -1.0f;
    // 10 right and 10 down per event (dy is upward positive).
    EXPECT_FALSE(drag.motion(10, -10, 868, 0.0f, &size));
    EXPECT_TRUE(drag.motion(10, -10, 868, 0.0f, &size));
    // Each event moves sqrt(10^2 + 10^2) = 14.14 pixels. Two events add 28.28 pixels to the
    // 868-pixel width, so the factor goes from 0 to 896.28 / 868 - 1, about 0.0326, and the count
    // and sum reset.
    EXPECT_NEAR(size, (2.0f * std::sqrt(200.0f) + 868.0f) / 868.0f - 1.0f, 1e-6f);
    EXPECT_NEAR(size, 0.0326f, 1e-4f);
    EXPECT_EQ(drag.count, 0);
    EXPECT_EQ(drag.sum, 0.0f);

    // Movements under one pixel do not count.
    EXPECT_FALSE(drag.motion(0, 0, 868, size, &size));
    EXPECT_EQ(drag.count, 0);
}

TEST(EditorGeometry, GripDragStopsAtBothEnds) {
    struct Case {
        int dx, dy;
        float start, end;
    } cases[] = {
        {-40, 40, 0.2f, 0.0f}, // up and left shrinks to 0
        {40, -40, 0.8f, 1.0f}, // down and right grows to 1
        {0, 40, 0.5f, 0.0f},   // up alone shrinks
        {-40, 0, 0.5f, 0.0f},  // left alone shrinks
    };
    for (const Case& c : cases) {
        EditorGripDrag drag;
        float size = c.start;
        // 200 events of 40 pixels are far more than the 0..1 range needs, so each case ends pinned
        // at its limit.
        for (int i = 0; i < 200; ++i) drag.motion(c.dx, c.dy, 868, size, &size);
        EXPECT_FLOAT_EQ(size, c.end) << c.dx << "," << c.dy;
    }
}

TEST(EditorGeometry, WheelAndProgramSteps) {
    EXPECT_EQ(editor_wheel_step(4), 1);
    EXPECT_EQ(editor_wheel_step(5), -1);
    EXPECT_EQ(editor_wheel_step(1), 0);
    EXPECT_EQ(editor_wheel_step(3), 0);

    struct Case {
        int current, step, next;
    } cases[] = {{0, 1, 1}, {6, 1, 7}, {7, 1, 0}, {0, -1, 7}, {3, -1, 2}, {-1, 1, 0}, {40, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(editor_step_program(c.current, c.step, 8), c.next) << c.current << c.step;
}

} // namespace
