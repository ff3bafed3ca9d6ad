// The CoreGraphics context of a view's drawing, reached as on a Mac.
//
// GNUstep's NSGraphicsContext answers graphicsPort and CGContext with null.
// Here they answer the graphics context itself, which the CoreGraphics
// stand-in draws through (cg_context.mm); a context made over a port of its
// own keeps answering that port.
#import <AppKit/AppKit.h>
#include <CoreGraphics/CoreGraphics.h>

@implementation NSGraphicsContext (DunmereGraphicsPort)
- (void*)graphicsPort {
    return _graphicsPort != NULL ? _graphicsPort : (void*)self;
}

- (CGContextRef)CGContext {
    return (CGContextRef)[self graphicsPort];
}
@end
