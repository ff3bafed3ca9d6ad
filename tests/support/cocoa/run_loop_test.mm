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

TEST(CocoaRunLoop, RepeatingTimerFiresInTheDefaultModeWhilePumping) {
    cocoa_test::application();
    DunmereTimerProbe* probe = [[DunmereTimerProbe alloc] init];
    NSTimer* timer = [NSTimer scheduledTimerWithTimeInterval:0.02
                                                      target:probe
                                                    selector:@selector(tick:)
                                                    userInfo:nil
                                                     repeats:YES];
    EXPECT_TRUE(cocoa_test::pump_until([probe] { return probe->fired >= 3; }, 5.0));
    [timer invalidate];
    [probe release];
}

TEST(CocoaRunLoop, TimerAddedForEventTrackingFiresOnlyInThatMode) {
    cocoa_test::application();
    DunmereTimerProbe* probe = [[DunmereTimerProbe alloc] init];
    NSTimer* timer = [NSTimer timerWithTimeInterval:0.02
                                             target:probe
                                           selector:@selector(tick:)
                                           userInfo:nil
                                            repeats:YES];
    [[NSRunLoop currentRunLoop] addTimer:timer forMode:NSEventTrackingRunLoopMode];
    cocoa_test::pump_for(0.1);
    EXPECT_EQ(probe->fired, 0);
    EXPECT_TRUE(cocoa_test::pump_until([probe] { return probe->fired >= 1; }, 5.0, NSEventTrackingRunLoopMode));
    [timer invalidate];
    [probe release];
}

} // namespace
