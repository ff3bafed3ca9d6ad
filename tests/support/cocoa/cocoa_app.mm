#include "support/cocoa/cocoa_app.h"

#include <array>

namespace cocoa_test {
namespace {
std::array<unsigned long, 32> dispatched_by_type{};
} // namespace

NSApplication* application() {
    static NSApplication* app = nil;
    if (app == nil) {
        NSDictionary* quiet = [NSDictionary
            dictionaryWithObjectsAndKeys:@"NO", @"GSBackHandlesWindowDecorations", @"YES", @"GSSuppressAppIcon", nil];
        [[NSUserDefaults standardUserDefaults] registerDefaults:quiet];
        app = [NSApplication sharedApplication];
        [app finishLaunching];
    }
    return app;
}

bool pump_until(const std::function<bool()>& done, double timeout_seconds, NSString* mode) {
    NSApplication* app = application();
    NSDate* deadline = [[NSDate alloc] initWithTimeIntervalSinceNow:timeout_seconds];
    bool held = done();
    while (!held && [deadline timeIntervalSinceNow] > 0) {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        NSEvent* event = [app nextEventMatchingMask:NSAnyEventMask
                                          untilDate:[NSDate dateWithTimeIntervalSinceNow:0.01]
                                             inMode:mode
                                            dequeue:YES];
        if (event != nil) {
            const NSEventType type = [event type];
            if (type < dispatched_by_type.size()) ++dispatched_by_type[type];
            [app sendEvent:event];
        }
        [pool release];
        held = done();
    }
    [deadline release];
    return held;
}

void pump_for(double seconds, NSString* mode) {
    pump_until([] { return false; }, seconds, mode);
}

unsigned long dispatched(NSEventType type) {
    return type < dispatched_by_type.size() ? dispatched_by_type[type] : 0;
}

} // namespace cocoa_test
