// CoreGraphics stand-in for GNUstep builds: colour spaces. Only the generic
// RGB space exists; the stand-in does no colour management, so pixel values
// reach the window unchanged.
#pragma once

#include <CoreGraphics/CGGeometry.h>

typedef struct CGColorSpace* CGColorSpaceRef;

DUNMERE_CF_EXTERN_C_BEGIN

extern const CFStringRef kCGColorSpaceGenericRGB;

// A new colour space (release it), or null for a name other than kCGColorSpaceGenericRGB.
CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name);
// Null is ignored.
void CGColorSpaceRelease(CGColorSpaceRef space);

DUNMERE_CF_EXTERN_C_END
