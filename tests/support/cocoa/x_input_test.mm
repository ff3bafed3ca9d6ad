// Real input through XTest reaches a flipped view as a host's window would
// deliver it: the right point, the release, drags, double clicks and wheels.
#include "support/cocoa/host_window.h"
#include "support/cocoa/x_input.h"

#include <gtest/gtest.h>

#include <vector>

@interface DunmereInputProbeView : NSView {
@public
    int downs;
    int ups;
    int drags;
    NSPoint last_point;
    NSInteger click_count;
    std::vector<CGFloat>* wheel_delta_y;
}
@end

@implementation DunmereInputProbeView
- (id)initWithFrame:(NSRect)frame {
    if ((self = [super initWithFrame:frame])) wheel_delta_y = new std::vector<CGFloat>;
    return self;
}
- (void)dealloc {
    delete wheel_delta_y;
    [super dealloc];
}
- (BOOL)isFlipped {
    return YES;
}
- (BOOL)acceptsFirstMouse:(NSEvent*)event {
    return YES;
}
- (void)mouseDown:(NSEvent*)event {
    ++downs;
    click_count = [event clickCount];
    last_point = [self convertPoint:[event locationInWindow] fromView:nil];
}
- (void)mouseDragged:(NSEvent*)event {
    ++drags;
    last_point = [self convertPoint:[event locationInWindow] fromView:nil];
}
- (void)mouseUp:(NSEvent*)event {
    ++ups;
}
- (void)scrollWheel:(NSEvent*)event {
    wheel_delta_y->push_back([event deltaY]);
}
@end

namespace {

// A flipped probe view inside a host window, away from the window's corner.
class XInputTest : public testing::Test {
protected:
    XInputTest() : window(400, 240) {
        view = [[DunmereInputProbeView alloc] initWithFrame:NSMakeRect(30, 20, 300, 160)];
        window.add(view);
        window.show_now();
    }
    ~XInputTest() override { [view release]; }

    cocoa_test::HostWindow window;
    cocoa_test::XInput input;
    DunmereInputProbeView* view;
};

TEST_F(XInputTest, ClickReachesMouseDownAtTheFlippedPoint) {
    ASSERT_TRUE(input.ok());
    ASSERT_TRUE(input.click(view, NSMakePoint(30, 15)));
    EXPECT_EQ(view->downs, 1);
    EXPECT_EQ(view->ups, 1);
    EXPECT_EQ(view->click_count, 1);
    EXPECT_EQ(view->last_point.x, 30);
    EXPECT_EQ(view->last_point.y, 15);
}

TEST_F(XInputTest, DragReportsThePointerUntilTheRelease) {
    ASSERT_TRUE(input.press(view, NSMakePoint(100, 100)));
    ASSERT_TRUE(input.drag_to(view, NSMakePoint(110, 60)));
    EXPECT_EQ(view->last_point.x, 110);
    EXPECT_EQ(view->last_point.y, 60);
    ASSERT_TRUE(input.release());
    EXPECT_EQ(view->drags, 1);
    EXPECT_EQ(view->ups, 1);
}

TEST_F(XInputTest, SecondClickOfADoubleClickCountsTwo) {
    ASSERT_TRUE(input.double_click(view, NSMakePoint(50, 50)));
    EXPECT_EQ(view->downs, 2);
    EXPECT_EQ(view->click_count, 2);
}

TEST_F(XInputTest, WheelAwayGivesDeltaYPlusOneAndTowardsMinusOne) {
    ASSERT_TRUE(input.wheel(view, NSMakePoint(60, 40), 1));
    ASSERT_TRUE(input.wheel(view, NSMakePoint(60, 40), -2));
    EXPECT_EQ(*view->wheel_delta_y, (std::vector<CGFloat>{1, -1, -1}));
}

} // namespace
