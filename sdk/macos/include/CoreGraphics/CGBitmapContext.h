// CoreGraphics stand-in for GNUstep builds: bitmap contexts over pixel memory.
#pragma once

#include <CoreGraphics/CGColorSpace.h>
#include <CoreGraphics/CGContext.h>
#include <CoreGraphics/CGImage.h>

DUNMERE_CF_EXTERN_C_BEGIN

// A context over width x height pixels of 4 bytes (R, G, B, A, alpha
// premultiplied), rows bytesPerRow apart, top row first. Only 8 bits per
// component and kCGImageAlphaPremultipliedLast (with the default or 32-bit
// big-endian byte order) are supported; anything else, an empty size or rows
// shorter than width x 4 bytes give null. With data null the context owns
// zeroed memory of its own; otherwise the caller's memory outlives it.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow,
                                   CGColorSpaceRef space, uint32_t bitmapInfo);
// A new image holding a copy of the context's pixels (release it); null for
// null or a context that is not a bitmap context.
CGImageRef CGBitmapContextCreateImage(CGContextRef context);

DUNMERE_CF_EXTERN_C_END
