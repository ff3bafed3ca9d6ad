// CoreGraphics stand-in: colour spaces.
#include "cg_objects.h"

#include <new>

const CFStringRef kCGColorSpaceGenericRGB = (CFStringRef) @"kCGColorSpaceGenericRGB";

CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name) {
    if (name == NULL || ![(NSString*)name isEqualToString:(NSString*)kCGColorSpaceGenericRGB]) return NULL;
    return new (std::nothrow) CGColorSpace{0};
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
    delete space;
}
