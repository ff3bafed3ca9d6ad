#pragma once
// An RGBA image, 8 bits per channel, rows top to bottom. A buffer made from an
// inline GdkPixdata image points into read-only program data and owns only its
// record; a buffer made with an allocation owns its pixels.
#include <cstdint>

struct kvx_pixbuf {
    int32_t width;
    int32_t height;
    int32_t rowstride; // bytes per row: 4 x width for every buffer the toolkit makes
    uint8_t* data;     // R, G, B, A per pixel
    void* aux;         // auxiliary buffer: unused on X11, freed by both destroy operations
    int32_t window;    // the toolkit window the buffer belongs to; recorded only
};
