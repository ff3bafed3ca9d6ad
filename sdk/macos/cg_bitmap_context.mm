// CoreGraphics stand-in: bitmap contexts over pixel memory, and images of them.
#include "cg_objects.h"

#include <cstdlib>
#include <cstring>
#include <new>

CGContext* cg_bitmap_context(CGContextRef c) {
    if (c == NULL) return NULL;
    uint64_t first;
    std::memcpy(&first, (const void*)c, sizeof first);
    return first == cg_bitmap_context_kind ? (CGContext*)c : NULL;
}

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow,
                                   CGColorSpaceRef space, uint32_t bitmapInfo) {
    const uint32_t alpha = bitmapInfo & kCGBitmapAlphaInfoMask;
    const uint32_t order = bitmapInfo & kCGBitmapByteOrderMask;
    if (width == 0 || height == 0 || bitsPerComponent != 8 || space == NULL) return NULL;
    if (alpha != kCGImageAlphaPremultipliedLast) return NULL;
    if (order != kCGBitmapByteOrderDefault && order != kCGBitmapByteOrder32Big) return NULL;
    if (width > SIZE_MAX / 4) return NULL;
    if (bytesPerRow == 0 && data == NULL) bytesPerRow = width * 4;
    if (bytesPerRow < width * 4 || height > SIZE_MAX / bytesPerRow) return NULL;

    bool owns = false;
    if (data == NULL) {
        data = std::calloc(height, bytesPerRow);
        if (data == NULL) return NULL;
        owns = true;
    }
    CGContext* c =
        new (std::nothrow) CGContext{cg_bitmap_context_kind, (uint8_t*)data, owns, width, height, bytesPerRow};
    if (c == NULL && owns) std::free(data);
    return c;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef context) {
    const CGContext* c = cg_bitmap_context(context);
    if (c == NULL) return NULL;
    NSBitmapImageRep* pixels = [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:NULL
                                                                       pixelsWide:(NSInteger)c->width
                                                                       pixelsHigh:(NSInteger)c->height
                                                                    bitsPerSample:8
                                                                  samplesPerPixel:4
                                                                         hasAlpha:YES
                                                                         isPlanar:NO
                                                                   colorSpaceName:NSDeviceRGBColorSpace
                                                                      bytesPerRow:(NSInteger)(c->width * 4)
                                                                     bitsPerPixel:32];
    uint8_t* to = [pixels bitmapData];
    if (to == NULL) {
        [pixels release];
        return NULL;
    }
    // The image is a snapshot: later writes to the context's memory do not reach it.
    for (size_t y = 0; y < c->height; ++y)
        std::memcpy(to + y * c->width * 4, c->data + y * c->bytes_per_row, c->width * 4);
    CGImage* image = new (std::nothrow) CGImage{pixels};
    if (image == NULL) [pixels release];
    return image;
}

void CGImageRelease(CGImageRef image) {
    if (image == NULL) return;
    [image->pixels release];
    delete image;
}

void CGContextRelease(CGContextRef context) {
    CGContext* c = cg_bitmap_context(context);
    if (c == NULL) return;
    if (c->owns_data) std::free(c->data);
    delete c;
}
