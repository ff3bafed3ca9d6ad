// CoreFoundation stand-in for GNUstep builds: run loops.
//
// A CFRunLoopRef is the thread's NSRunLoop, and kCFRunLoopDefaultMode is
// NSDefaultRunLoopMode, so work scheduled for one runs in the other.
#pragma once

#include <CoreFoundation/CFBase.h>

typedef struct __CFRunLoop* CFRunLoopRef;
typedef CFStringRef CFRunLoopMode;

DUNMERE_CF_EXTERN_C_BEGIN

extern const CFRunLoopMode kCFRunLoopDefaultMode;
// The calling thread's run loop, not retained.
CFRunLoopRef CFRunLoopGetCurrent(void);

DUNMERE_CF_EXTERN_C_END
