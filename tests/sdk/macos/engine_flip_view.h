#pragma once
// A flipped view that draws a region of an RGBA buffer the way the Cocoa
// toolkit engine draws its pixmaps: a bitmap context over the buffer's memory
// at the region, an image of it, the view's context flipped about the middle
// of the destination (translate by 2 dst_y + dst_h, scale by -1) and no
// interpolation.
#import <AppKit/AppKit.h>
#include <CoreGraphics/CoreGraphics.h>

#include <cstdint>
#include <vector>

@interface DunmereEngineFlipView : NSView {
@public
    std::vector<uint8_t> buffer; // RGBA, rows top to bottom
    int buffer_width;
    int region_x, region_y, region_w, region_h;
    NSRect destination;
    NSCompositingOperation operation; // set on the context before the draw
    NSColor* background;              // filled over the whole view first
    CGContextRef graphics_port;       // what the last draw got from the context
    CGContextRef cg_context;
}
// Draws the whole buffer (width x height) 1:1 at (x, y).
- (void)setBuffer:(const std::vector<uint8_t>&)rgba width:(int)width height:(int)height at:(NSPoint)origin;
@end
