#pragma once
// Separable Catmull-Rom (a = -0.5) resampling in fixed point: a 16.16 step
// between destination pixels, 8-bit fractions and 8.8 tap weights. Integer
// arithmetic only, so every back-end gets the same bytes.
#include "ui/kvx_pixel_view.h"
#include "ui/kvx_surface.h"

// The weight of the tap at offset k (-1, 0, 1 or 2) from the base pixel for a
// sample point f/256 of a pixel past it; 256 is one.
int kvx_catrom_weight(int k, int f);

// Filters four components by the four taps of fraction f; the result is held
// to 0..255.
int kvx_catrom_filter(int f, int c0, int c1, int c2, int c3);

enum class kvx_stretch_result { drawn, nothing_to_draw, unsupported_format };

// Redraws the area (x, y, w, h) of the surface from src scaled by zoom, with
// src's top-left pixel at (ox, oy) of the surface. The area is cut to the
// surface less its last column and row, which keep what they hold.
kvx_stretch_result kvx_stretch_catrom(const kvx_rgba_view& src, const kvx_surface& dst, int x, int y, int w, int h,
                                      int ox, int oy, float zoom);
