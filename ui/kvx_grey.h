#pragma once
// The grey look of a host-disabled editor: every pixel becomes the grey
// R / 4 + G / 2 + B / 8, and alternate bands of rows are darkened by an
// eighth. The band of row y is dark when bit 17 of y x (step << 8) is clear,
// step being the 8.8 inverse of the scale: bands two rows high at scale 1,
// four at scale 2.
#include "ui/kvx_pixel_view.h"

inline int kvx_grey_level(int r, int g, int b) {
    return (r >> 2) + (g >> 1) + (b >> 3);
}

inline int kvx_grey_darkened(int level) {
    return level - (level >> 3);
}

// The band step of a screen scale, worked out in single precision as the
// toolkit's windows do: (int)((1 / scale) x 256).
int kvx_grey_band_step(float scale);
// The same for a view's backing scale in double precision, as the Cocoa
// views do: (int)(256 / scale).
int kvx_grey_band_step_of_backing_scale(double scale);

bool kvx_grey_band_is_dark(int y, int step);

// kvx_grey_band_is_dark(y, kvx_grey_band_step(scale)).
bool kvx_grey_row_is_dark(int y, float scale);

// Turns the area (x, y, w, h) of an RGBA image grey in place, rows banded by
// their row in the image; alpha is kept. The area is cut to the image.
void kvx_rgba_make_grey(const kvx_rgba_view& v, int x, int y, int w, int h, int step);
