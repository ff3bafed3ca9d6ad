// CoreFoundation stand-in: run loops (NSRunLoop underneath).
#import <Foundation/Foundation.h>
#include <CoreFoundation/CoreFoundation.h>

const CFRunLoopMode kCFRunLoopDefaultMode = (CFRunLoopMode)NSDefaultRunLoopMode;

CFRunLoopRef CFRunLoopGetCurrent(void) {
    return (CFRunLoopRef)[NSRunLoop currentRunLoop];
}
