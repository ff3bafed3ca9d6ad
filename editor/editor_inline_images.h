#pragma once
// The editor's images from the built-in GdkPixdata data (the X11 and Cocoa
// builds; Windows reads the same bytes from its resources).
#include "editor/editor_layout.h"

struct kvx_pixbuf;

kvx_pixbuf* editor_inline_image(EditorImage image, int window);
