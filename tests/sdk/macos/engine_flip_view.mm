#include "engine_flip_view.h"

@implementation DunmereEngineFlipView

- (id)initWithFrame:(NSRect)frame {
    if ((self = [super initWithFrame:frame])) {
        operation = NSCompositeCopy;
        background = [[NSColor colorWithDeviceRed:0.2 green:0.4 blue:0.6 alpha:1] retain];
    }
    return self;
}

- (void)dealloc {
    [background release];
    [super dealloc];
}

- (BOOL)isFlipped {
    return YES;
}

- (void)setBuffer:(const std::vector<uint8_t>&)rgba width:(int)width height:(int)height at:(NSPoint)origin {
    buffer = rgba;
    buffer_width = width;
    region_x = 0;
    region_y = 0;
    region_w = width;
    region_h = height;
    destination = NSMakeRect(origin.x, origin.y, width, height);
}

- (void)drawRect:(NSRect)rect {
    NSGraphicsContext* context = [NSGraphicsContext currentContext];
    [context saveGraphicsState];
    [background set];
    NSRectFill([self bounds]);
    [context setCompositingOperation:operation];
    graphics_port = (CGContextRef)[context graphicsPort];
    cg_context = [context CGContext];
    CGContextRef c = graphics_port;
    CGContextSetInterpolationQuality(c, kCGInterpolationNone);

    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    CGContextRef bitmap = CGBitmapContextCreate(
        buffer.data() + (static_cast<size_t>(region_y) * buffer_width + region_x) * 4, region_w, region_h, 8,
        static_cast<size_t>(buffer_width) * 4, space, kCGImageAlphaPremultipliedLast);
    CGColorSpaceRelease(space);
    CGImageRef image = CGBitmapContextCreateImage(bitmap);
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, 0, 2 * destination.origin.y + destination.size.height);
    CGContextScaleCTM(c, 1, -1);
    CGContextDrawImage(c, destination, image);
    CGContextRestoreGState(c);
    CGContextRelease(bitmap);
    CGImageRelease(image);
    [context restoreGraphicsState];
}

@end
