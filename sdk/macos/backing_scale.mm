// Backing scale factors on GNUstep, where every screen is 1.0 and windows never
// change screens: what screens and windows report, the change a test makes,
// and the message AppKit sends views on such a change.
#include "appkit_supplement.h"

#include <atomic>

namespace {

std::atomic<double> backing_scale{1.0};

void tell_views(NSView* view) {
    [view viewDidChangeBackingProperties];
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i) tell_views([subviews objectAtIndex:i]);
}

} // namespace

@implementation NSScreen (DunmereBackingScale)
- (CGFloat)backingScaleFactor {
    return backing_scale.load();
}
@end

@implementation NSWindow (DunmereBackingScale)
- (CGFloat)backingScaleFactor {
    return backing_scale.load();
}
@end

@implementation NSView (DunmereGNUstepSupplement)
- (void)viewDidChangeBackingProperties {
}
@end

void dunmere_gnustep_set_backing_scale_factor(CGFloat scale) {
    backing_scale.store(scale);
    NSArray* windows = [NSApp windows];
    for (NSUInteger i = 0; i < [windows count]; ++i) {
        NSView* content = [[windows objectAtIndex:i] contentView];
        if (content != nil) tell_views(content);
    }
}
