/*
 * Defines the two platform rows, both blending frames with kvx_combine_rgba.
 */
#include "ui/kvx_control_style.h"

#include "ui/kvx_pixel_ops.h"

const kvx_control_style kvx_default_control_style = {kvx_combine_rgba, false, true, false};
const kvx_control_style kvx_cocoa_control_style = {kvx_combine_rgba, true, false, true};
