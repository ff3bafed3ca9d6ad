// The records behind the CoreGraphics stand-in's references.
#pragma once

#import <AppKit/AppKit.h>
#include <CoreGraphics/CoreGraphics.h>

// A bitmap context. A view's context is no CGContext record but the
// NSGraphicsContext itself; `kind` tells the two apart: an object's first word
// is its class pointer, and this value is no address a process can have. It
// is a value, not the address of a tag, so a context made by one module's
// copy of the stand-in is known to every other copy.
const uint64_t cg_bitmap_context_kind = 0x44756e6d43474258; // "DunmCGBX"

struct CGContext {
    uint64_t kind;
    uint8_t* data;
    bool owns_data;
    size_t width;
    size_t height;
    size_t bytes_per_row;
};

struct CGImage {
    NSBitmapImageRep* pixels; // RGBA, alpha premultiplied, rows top to bottom
};

struct CGColorSpace {
    int model; // only RGB exists
};

// The bitmap context behind c, or null.
CGContext* cg_bitmap_context(CGContextRef c);
// The view's graphics context behind c, or nil (null, a bitmap context).
NSGraphicsContext* cg_graphics_context(CGContextRef c);
