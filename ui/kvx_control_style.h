#pragma once
// How a platform's front-panel controls blend and restore: one row of
// parameters per platform for the same control code.
#include "ui/kvx_pixel_view.h"

// Blends an area of src over dst.
typedef void (*kvx_blend_area_fn)(const kvx_rgba_view& src, const kvx_rgba_view& dst, kvx_area area);

struct kvx_control_style {
    // The frame blend: the toolkit's rule (kvx_combine_rgba) on X11 and Win32;
    // a back-end with another blend rule gives its own.
    kvx_blend_area_fn blend;
    // The background under a control comes back by this blend instead of an
    // opaque copy of the panel image.
    bool restore_by_blend;
    // A hit on a knob also stops its drag velocity; without it the owner calls
    // CRotaryControlObject::reset_inertia itself.
    bool hit_stops_drag;
    // The banner's background comes from the panel image's top-left corner
    // instead of from the place the banner covers.
    bool banner_background_at_origin;
};

// X11 and Win32: blended frames, copied background, hits stop the drag.
extern const kvx_control_style kvx_default_control_style;
// Cocoa: blended frames and background (the banner's from the panel image's
// corner), and a hit leaves the drag to the view.
extern const kvx_control_style kvx_cocoa_control_style;
