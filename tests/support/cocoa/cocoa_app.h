#pragma once
// The application side of AppKit tests on GNUstep: one NSApplication per
// process, and an event pump with a deadline in place of [NSApp run] (whose
// stop: waits for the next event, and whose terminate: exits the process).
#import <AppKit/AppKit.h>

#include <functional>

namespace cocoa_test {

// The shared application, made and launched (finishLaunching) on first use,
// with GNUstep's own window decorations and application icon turned off so
// nothing but our windows appears and standard error stays quiet.
NSApplication* application();

// Dispatches events in the mode given, which also fires that mode's timers and
// other run-loop sources, until done() holds or the time is up. True when
// done() held.
bool pump_until(const std::function<bool()>& done, double timeout_seconds = 5.0, NSString* mode = NSDefaultRunLoopMode);
// Dispatches events for this long.
void pump_for(double seconds, NSString* mode = NSDefaultRunLoopMode);
// How many events of this type the pump has dispatched so far.
unsigned long dispatched(NSEventType type);

} // namespace cocoa_test
