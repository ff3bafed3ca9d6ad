// The AppKit methods and functions that GNUstep 0.29 lacks (declared in
// appkit_supplement.h).
#include "appkit_supplement.h"

namespace {
// The user's scrolling setting, under the defaults key a Mac keeps it in. The
// defaults are the process's own, so every bundle's copy of this category
// reads the same setting.
NSString* const direction_key = @"com.apple.swipescrolldirection";
} // namespace

@implementation NSEvent (DunmereGNUstepSupplement)
- (BOOL)isDirectionInvertedFromDevice {
    return [self type] == NSScrollWheel && [[NSUserDefaults standardUserDefaults] boolForKey:direction_key];
}
@end

BOOL NSApplicationLoad(void) {
    @try {
        return [NSApplication sharedApplication] != nil;
    } @catch (NSException* e) {
        // No display: GNUstep cannot reach its window server.
        return NO;
    }
}

void dunmere_gnustep_set_direction_inverted(BOOL inverted) {
    NSDictionary* setting = [NSDictionary dictionaryWithObject:[NSNumber numberWithBool:inverted] forKey:direction_key];
    [[NSUserDefaults standardUserDefaults] registerDefaults:setting];
}
