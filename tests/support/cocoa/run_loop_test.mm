// The event pump runs the run loop in the mode it is given, so timers fire
// while a test pumps, and only in the modes they were added for.
#include "support/cocoa/cocoa_app.h"

#include <gtest/gtest.h>

@interface DunmereTimerProbe : NSObject {
@public
    int fired;
}
- (void)tick:(NSTimer*)timer;
@end

@implementation DunmereTimerProbe
- (void)tick:(NSTimer*)timer {
    ++fired;
}
@end

namespace {

// A repeating 20 ms timer whose ticks a probe counts, added to the run loop
// by each test for the modes it names.
class RunLoopTimerTest : public testing::Test {
protected:
    RunLoopTimerTest() {
        cocoa_test::application();
        probe = [[DunmereTimerProbe alloc] init];
        timer = [NSTimer timerWithTimeInterval:0.02 target:probe selector:@selector(tick:) userInfo:nil repeats:YES];
    }
    ~RunLoopTimerTest() override {
        [timer invalidate];
        [probe release];
    }

    DunmereTimerProbe* probe;
    NSTimer* timer;
};

TEST_F(RunLoopTimerTest, FiresInTheDefaultModeWhilePumping) {
    [[NSRunLoop currentRunLoop] addTimer:timer forMode:NSDefaultRunLoopMode];
    DunmereTimerProbe* counted = probe;
    EXPECT_TRUE(cocoa_test::pump_until([counted] { return counted->fired >= 3; }, 5.0));
}

TEST_F(RunLoopTimerTest, AddedForEventTrackingFiresOnlyInThatMode) {
    [[NSRunLoop currentRunLoop] addTimer:timer forMode:NSEventTrackingRunLoopMode];
    cocoa_test::pump_for(0.1);
    EXPECT_EQ(probe->fired, 0);
    DunmereTimerProbe* counted = probe;
    EXPECT_TRUE(cocoa_test::pump_until([counted] { return counted->fired >= 1; }, 5.0, NSEventTrackingRunLoopMode));
}

} // namespace
