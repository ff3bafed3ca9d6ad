/*
 * Finds an editor image's Windows resource id in kEditorImages and loads it as a pixbuf for a
 * window.
 */
#include "platform/win32/dunmere_windows_images.h"

#include "platform/win32/kvx_win32_images.h"

unsigned dunmere_windows_image_id(EditorImage image) {
    // An image outside the table gets id 0.
    return image >= 0 && image < kEditorImageCount ? kEditorImages[image].resource_id : 0;
}

kvx_pixbuf* dunmere_windows_editor_image(EditorImage image, int window) {
    const unsigned id = dunmere_windows_image_id(image);
    // Id 0 means no image, so nothing is loaded and null comes back.
    return id ? kvx_win32_pixbuf_from_resource(id, window) : nullptr;
}
