// CoreGraphics stand-in for GNUstep builds: images and their pixel formats.
#pragma once

#include <CoreGraphics/CGGeometry.h>

// Declares image references, the alpha and byte-order constants that combine into a bitmapInfo
// word, and image release.
typedef struct CGImage* CGImageRef;

typedef uint32_t CGImageAlphaInfo;
enum {
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaLast = 3,
    kCGImageAlphaFirst = 4,
    kCGImageAlphaNoneSkipLast = 5,
    kCGImageAlphaNoneSkipFirst = 6,
    kCGImageAlphaOnly = 7,
};

typedef uint32_t CGBitmapInfo;
// Alpha info sits in the low five bits and byte order in bits 12 to 14, so
// kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Big is 0x4001.
enum {
    kCGBitmapAlphaInfoMask = 0x1F,
    kCGBitmapByteOrderMask = 0x7000,
    kCGBitmapByteOrderDefault = 0 << 12,
    kCGBitmapByteOrder32Big = 4 << 12,
};

DUNMERE_CF_EXTERN_C_BEGIN

// Null is ignored.
void CGImageRelease(CGImageRef image);

DUNMERE_CF_EXTERN_C_END
