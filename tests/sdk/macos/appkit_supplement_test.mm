// The AppKit methods GNUstep lacks, as the stand-in supplies them.
#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/host_window.h"

#include <gtest/gtest.h>

@interface DunmereBackingProbeView : NSView {
@public
    int changes;
    CGFloat scale_seen;
}
@end

@implementation DunmereBackingProbeView
- (void)viewDidChangeBackingProperties {
    [super viewDidChangeBackingProperties];
    ++changes;
    scale_seen = [[self window] backingScaleFactor];
}
@end

namespace {

NSEvent* event_of_type(NSEventType type) {
    return [NSEvent mouseEventWithType:type
                              location:NSMakePoint(10, 10)
                         modifierFlags:0
                             timestamp:0
                          windowNumber:0
                               context:nil
                           eventNumber:0
                            clickCount:1
                              pressure:0
                          buttonNumber:0
                                deltaX:0
                                deltaY:1
                                deltaZ:0];
}

TEST(AppKitSupplement, ScrollDirectionFollowsTheUsersSetting) {
    cocoa_test::application();
    NSEvent* scroll = event_of_type(NSScrollWheel);
    EXPECT_TRUE([scroll respondsToSelector:@selector(isDirectionInvertedFromDevice)]);
    EXPECT_FALSE([scroll isDirectionInvertedFromDevice]);
    dunmere_gnustep_set_direction_inverted(YES);
    EXPECT_TRUE([scroll isDirectionInvertedFromDevice]);
    EXPECT_FALSE([event_of_type(NSLeftMouseDown) isDirectionInvertedFromDevice]);
    dunmere_gnustep_set_direction_inverted(NO);
    EXPECT_FALSE([scroll isDirectionInvertedFromDevice]);
}

TEST(AppKitSupplement, BackingScaleChangeReachesScreensWindowsAndViews) {
    cocoa_test::HostWindow window(100, 60);
    DunmereBackingProbeView* outer = [[DunmereBackingProbeView alloc] initWithFrame:NSMakeRect(0, 0, 80, 40)];
    DunmereBackingProbeView* inner = [[DunmereBackingProbeView alloc] initWithFrame:NSMakeRect(0, 0, 20, 20)];
    window.add(outer);
    [outer addSubview:inner];
    EXPECT_EQ([[NSScreen mainScreen] backingScaleFactor], 1.0);

    dunmere_gnustep_set_backing_scale_factor(2.0);
    EXPECT_EQ([[NSScreen mainScreen] backingScaleFactor], 2.0);
    EXPECT_EQ([window.window() backingScaleFactor], 2.0);
    EXPECT_EQ(outer->changes, 1);
    EXPECT_EQ(inner->changes, 1);
    EXPECT_EQ(inner->scale_seen, 2.0);

    dunmere_gnustep_set_backing_scale_factor(1.0);
    EXPECT_EQ(outer->changes, 2);
    EXPECT_EQ(outer->scale_seen, 1.0);
    [inner release];
    [outer release];
}

TEST(AppKitSupplement, ApplicationLoadMakesTheApplication) {
    EXPECT_TRUE(NSApplicationLoad());
    EXPECT_NE(NSApp, nil);
    EXPECT_TRUE(NSApplicationLoad());
}

} // namespace
