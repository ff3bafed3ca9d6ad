// Backing scale factors on GNUstep, where every screen is 1.0 and windows never
// change screens: what screens and windows report, the change a test makes,
// and the message AppKit sends views on such a change.
#include "appkit_supplement.h"

namespace {

// The scale lives in the process's defaults, so every bundle's copy of these
// categories answers the same (the categories of the module loaded last are
// the ones the runtime calls).
NSString* const scale_key = @"DunmereGNUstepBackingScaleFactor";

CGFloat backing_scale() {
    NSNumber* scale = [[NSUserDefaults standardUserDefaults] objectForKey:scale_key];
    return scale != nil ? [scale doubleValue] : 1.0;
}

void tell_views(NSView* view) {
    [view viewDidChangeBackingProperties];
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i) tell_views([subviews objectAtIndex:i]);
}

} // namespace

@implementation NSScreen (DunmereBackingScale)
- (CGFloat)backingScaleFactor {
    return backing_scale();
}
@end

@implementation NSWindow (DunmereBackingScale)
- (CGFloat)backingScaleFactor {
    return backing_scale();
}
@end

@implementation NSView (DunmereGNUstepSupplement)
- (void)viewDidChangeBackingProperties {
}
@end

void dunmere_gnustep_set_backing_scale_factor(CGFloat scale) {
    NSDictionary* setting = [NSDictionary dictionaryWithObject:[NSNumber numberWithDouble:scale] forKey:scale_key];
    [[NSUserDefaults standardUserDefaults] registerDefaults:setting];
    NSArray* windows = [NSApp windows];
    for (NSUInteger i = 0; i < [windows count]; ++i) {
        NSView* content = [[windows objectAtIndex:i] contentView];
        if (content != nil) tell_views(content);
    }
}
