// CoreGraphics stand-in for GNUstep builds: drawing contexts.
//
// The context of a view's drawRect: is `[[NSGraphicsContext currentContext]
// graphicsPort]` (or `CGContext`), as on a Mac: it draws through GNUstep into
// the window, under the context's transform and compositing operation. A
// bitmap context (CGBitmapContext.h) is a source of images only: drawing
// into it is not supported, and the drawing calls below ignore it, as they
// ignore null.
#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <CoreGraphics/CGImage.h>

typedef struct CGContext* CGContextRef;

typedef int32_t CGInterpolationQuality;
enum {
    kCGInterpolationDefault = 0,
    kCGInterpolationNone = 1,
    kCGInterpolationLow = 2,
    kCGInterpolationMedium = 4,
    kCGInterpolationHigh = 3,
};

DUNMERE_CF_EXTERN_C_BEGIN

void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextSetInterpolationQuality(CGContextRef c, CGInterpolationQuality quality);
// Draws the image scaled into rect with its first row at the rectangle's
// maximum y in user space, as CoreGraphics does: in a flipped view that is
// the bottom, unless the caller flips the transform first.
void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);
// Frees a bitmap context; null and a view's context are ignored.
void CGContextRelease(CGContextRef c);

DUNMERE_CF_EXTERN_C_END
