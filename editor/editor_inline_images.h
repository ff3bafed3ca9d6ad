#pragma once
// The editor's images from the built-in GdkPixdata data (the X11 and Cocoa
// builds; Windows reads the same bytes from its resources).
#include <cstdint>

#include "editor/editor_layout.h"

struct kvx_pixbuf;

kvx_pixbuf* editor_inline_image(EditorImage image, int window);

// The GdkPixdata bytes it is made from; null for no image. Each is the
// built-in image of its kEditorImages name (resources/images_test.cpp checks).
const uint8_t* editor_inline_pixdata(EditorImage image);
