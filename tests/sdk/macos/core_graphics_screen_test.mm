// What the CoreGraphics stand-in draws lands in the X window itself.
#include "engine_flip_view.h"

#include "support/cocoa/host_window.h"
#include "support/cocoa/pixels.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreGraphicsScreen, FlippedBufferShowsTopRowFirstInTheXWindow) {
    cocoa_test::HostWindow window(120, 80);
    DunmereEngineFlipView* view = [[DunmereEngineFlipView alloc] initWithFrame:NSMakeRect(10, 10, 100, 60)];
    window.add(view);
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) rgba.insert(rgba.end(), {uint8_t(30 * x + 5), uint8_t(50 * y + 9), 194, 255});
    [view setBuffer:rgba width:6 height:4 at:NSMakePoint(20, 10)];
    view->destination.size = NSMakeSize(12, 8);
    const cocoa_test::Pixels shown = cocoa_test::screen_pixels(view);
    ASSERT_EQ(shown.width, 100);
    ASSERT_EQ(shown.height, 60);
    int wrong = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            const uint8_t* expected = &rgba[(static_cast<size_t>(y / 2) * 6 + x / 2) * 4];
            const uint8_t* got = shown.at(20 + x, 10 + y);
            wrong += got[0] != expected[0] || got[1] != expected[1] || got[2] != expected[2];
        }
    EXPECT_EQ(wrong, 0);
    [view release];
}

} // namespace
