#pragma once
// The Cocoa back-end of the toolkit engine. On Cocoa the engine is a drawing
// service of one view: it has no windows, event loop, thread or timers of its
// own. Its drawables are RGBA buffers that the view draws into its
// CoreGraphics context.
#include <cstdint>

#include "ui/kvx_engine.h"

// A drawable: rows top to bottom, 4 bytes a pixel in the order R, G, B, A.
// The store is (width x 4 + 4) x (height + 1) bytes: one spare pixel beyond
// the last row's end and one spare row, never written.
struct kvx_pixmap {
    uint32_t width, height;
    uint32_t rowstride; // width x 4
    uint8_t* data;
};

// A drawing context of the view: the CGContextRef of its drawRect:.
template <typename Context> inline kvx_native_context kvx_cocoa_context(Context context) {
    return reinterpret_cast<kvx_native_context>(context);
}
