#pragma once
// The target of a Cocoa view's 20 ms timer. The timer retains its target,
// not the view: the view's last release reaches its dealloc, which detaches
// the target and invalidates the timer, so no tick reaches a freed view.
//
// Each bundle names the class itself (DUNMERE_COCOA_TIMER_TARGET), as Objective-C
// class names are shared by every bundle a host loads.
#import <Foundation/Foundation.h>

#ifndef DUNMERE_COCOA_TIMER_TARGET
#error "DUNMERE_COCOA_TIMER_TARGET names the bundle's timer target class (dunmere_add_cocoa_view_bundle)"
#endif

@interface DUNMERE_COCOA_TIMER_TARGET : NSObject {
    id CallbackTarget; // the view, not retained; nil once detached
}
- (id)init;
// The object that gets guiUpdateCallback at every tick; nil detaches.
- (void)SetCallback:(id)target;
- (void)TimerCallback:(NSTimer*)timer;
@end
