// CoreGraphics stand-in for GNUstep builds: geometry.
//
// On 64-bit macOS NSPoint, NSSize and NSRect are CGPoint, CGSize and CGRect;
// here the CoreGraphics names are Foundation's types, so the two mix as they
// do on a Mac. CGFloat comes from Foundation (double on 64-bit).
#pragma once

#if !defined(__OBJC__)
#error "The CoreGraphics stand-in is for Objective-C++ sources: its geometry is Foundation's"
#endif

#import <Foundation/NSGeometry.h>
#include <CoreFoundation/CFBase.h>

typedef NSPoint CGPoint;
typedef NSSize CGSize;
typedef NSRect CGRect;

static inline CGPoint CGPointMake(CGFloat x, CGFloat y) {
    CGPoint p;
    p.x = x;
    p.y = y;
    return p;
}

static inline CGSize CGSizeMake(CGFloat width, CGFloat height) {
    CGSize s;
    s.width = width;
    s.height = height;
    return s;
}

static inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    CGRect r;
    r.origin = CGPointMake(x, y);
    r.size = CGSizeMake(width, height);
    return r;
}
