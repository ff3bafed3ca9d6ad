// The AppKit methods and functions that GNUstep 0.29 lacks (declared in
// appkit_supplement.h).
#include "appkit_supplement.h"

#include <atomic>

namespace {
std::atomic<bool> direction_inverted{false};
} // namespace

@implementation NSEvent (DunmereGNUstepSupplement)
- (BOOL)isDirectionInvertedFromDevice {
    return [self type] == NSScrollWheel && direction_inverted.load(std::memory_order_relaxed);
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
    direction_inverted.store(inverted != NO, std::memory_order_relaxed);
}
