#pragma once
// The background of every editor drawable: a dark dot grid with a triangle of
// amber dots in the bottom-right corner that marks the resize grip.
#include "ui/kvx_surface.h"

struct kvx_background_pattern {
    int r, g, b; // base colour; the dots are 2/7 of it
    int grip;    // side of the grip square; its dots are grip / 5 apart
    int margin;  // distance of the grip square from the right and bottom edges
    int pitch;   // distance between the dots of the grid
    int dot;     // side of a grid dot
};

struct kvx_rgb {
    int r, g, b;
};

// The colour of pixel (x, y) of a width x height drawable. The 16-bit formats
// draw the grip in the base colour on a lighter triangle instead of in amber.
kvx_rgb kvx_background_pixel(const kvx_background_pattern& p, int width, int height, int x, int y, bool sixteen_bit);

// Fills a black surface with the pattern; black pixels are not written. An
// unsupported surface stays black.
void kvx_fill_background(const kvx_surface& s, const kvx_background_pattern& p);
