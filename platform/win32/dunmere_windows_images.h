#pragma once
// The editors' images on Windows: the GdkPixdata images carried as "BINARY"
// resources of the DLL (resources/), by each image's resource_id in
// kEditorImages.
#include "editor/editor_layout.h"

struct kvx_pixbuf;

// The resource id of an image; 0 for those the Windows editors do not carry
// (the window icon, the Audio Unit view's POWER button).
unsigned dunmere_windows_image_id(EditorImage image);

// An EditorImageLoader: the image from the DLL's resources, or null.
kvx_pixbuf* dunmere_windows_editor_image(EditorImage image, int window);
