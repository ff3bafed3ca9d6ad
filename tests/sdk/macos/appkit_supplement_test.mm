// The AppKit methods GNUstep lacks, as the stand-in supplies them.
#include "support/cocoa/cocoa_app.h"

#include <gtest/gtest.h>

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

TEST(AppKitSupplement, ApplicationLoadMakesTheApplication) {
    EXPECT_TRUE(NSApplicationLoad());
    EXPECT_NE(NSApp, nil);
    EXPECT_TRUE(NSApplicationLoad());
}

} // namespace
