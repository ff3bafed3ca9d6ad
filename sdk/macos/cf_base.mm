// CoreFoundation stand-in: reference counting of the Foundation objects
// behind CF references.
#import <Foundation/Foundation.h>
#include <CoreFoundation/CoreFoundation.h>

#include <cstdio>
#include <cstdlib>

namespace {
// A Mac stops the process here too; stopping with a message catches the fault
// before it reaches one.
void stop_on_null(const void* object, const char* call) {
    if (object != NULL) return;
    std::fprintf(stderr, "%s: null argument\n", call);
    std::abort();
}
} // namespace

CFTypeRef CFRetain(CFTypeRef cf) {
    stop_on_null(cf, "CFRetain");
    return (CFTypeRef)[(id)cf retain];
}

void CFRelease(CFTypeRef cf) {
    stop_on_null(cf, "CFRelease");
    [(id)cf release];
}
