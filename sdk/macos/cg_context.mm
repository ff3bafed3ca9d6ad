// CoreGraphics stand-in: drawing into a view's context through GNUstep.
#include "cg_objects.h"

#import <AppKit/DPSOperators.h>

NSGraphicsContext* cg_graphics_context(CGContextRef c) {
    if (c == NULL || cg_bitmap_context(c) != NULL) return nil;
    id object = (id)(void*)c;
    return [object isKindOfClass:[NSGraphicsContext class]] ? (NSGraphicsContext*)object : nil;
}

void CGContextSaveGState(CGContextRef c) {
    if (NSGraphicsContext* g = cg_graphics_context(c)) DPSgsave(g);
}

void CGContextRestoreGState(CGContextRef c) {
    if (NSGraphicsContext* g = cg_graphics_context(c)) DPSgrestore(g);
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) {
    if (NSGraphicsContext* g = cg_graphics_context(c)) DPStranslate(g, tx, ty);
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) {
    if (NSGraphicsContext* g = cg_graphics_context(c)) DPSscale(g, sx, sy);
}

void CGContextSetInterpolationQuality(CGContextRef c, CGInterpolationQuality quality) {
    NSGraphicsContext* g = cg_graphics_context(c);
    if (g == nil) return;
    switch (quality) {
    case kCGInterpolationNone: [g setImageInterpolation:NSImageInterpolationNone]; break;
    case kCGInterpolationLow:
    case kCGInterpolationMedium: [g setImageInterpolation:NSImageInterpolationLow]; break;
    case kCGInterpolationHigh: [g setImageInterpolation:NSImageInterpolationHigh]; break;
    default: [g setImageInterpolation:NSImageInterpolationDefault]; break;
    }
}

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image) {
    NSGraphicsContext* g = cg_graphics_context(c);
    if (g == nil || image == NULL) return;
    // Drawing unflipped puts the image's first row at the rectangle's maximum
    // y, as CoreGraphics does; the context's compositing operation stands in
    // for the blend mode that AppKit sets on a Mac's context.
    NSGraphicsContext* previous = [NSGraphicsContext currentContext];
    [NSGraphicsContext setCurrentContext:g];
    [image->pixels drawInRect:rect
                     fromRect:NSZeroRect
                    operation:[g compositingOperation]
                     fraction:1.0
               respectFlipped:NO
                        hints:nil];
    [NSGraphicsContext setCurrentContext:previous];
}
