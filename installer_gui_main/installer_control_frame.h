#pragma once
// The one-pixel frame of the installer's entry and progress bar: four opaque
// lines without corners, the right and bottom ones one pixel outside the box
// (x, y, w, h).
#include "ui/kvx_pixbuf.h"

void installer_draw_control_frame(kvx_pixbuf* target, int x, int y, int w, int h, int r, int g, int b);
