#pragma once
// Transfers from RGBA images into a screen surface, and the grey look of a
// disabled editor.
#include "ui/kvx_grey.h"
#include "ui/kvx_pixel_view.h"
#include "ui/kvx_surface.h"

// Copies the area opaque (alpha ignored). False, with nothing drawn, when the
// surface's format is not supported.
bool kvx_surface_copy_rgba(const kvx_surface& dst, const kvx_rgba_view& src, kvx_area area);

// Blends the area over the surface by the source alpha; source pixels with
// alpha 15 or less are skipped. False when the format is not supported.
bool kvx_surface_blend_rgba(const kvx_surface& dst, const kvx_rgba_view& src, kvx_area area);

// Turns the whole surface grey in bands (ui/kvx_grey.h). The 16-bit formats weigh the raw
// 5-bit blue field. False, with the surface unchanged, when the format is not
// supported.
bool kvx_surface_make_grey(const kvx_surface& s, float scale);
