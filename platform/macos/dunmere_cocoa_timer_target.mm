#include "platform/macos/dunmere_cocoa_timer_target.h"

@implementation DUNMERE_COCOA_TIMER_TARGET

- (id)init {
    if ((self = [super init])) CallbackTarget = nil;
    return self;
}

- (void)SetCallback:(id)target {
    CallbackTarget = target;
}

- (void)TimerCallback:(NSTimer*)timer {
    [CallbackTarget performSelector:@selector(guiUpdateCallback)];
}

@end
