#include "editor/editor_inline_images.h"

#include "resources/dunmere_images.h"
#include "ui/kvx_engine.h"

kvx_pixbuf* editor_inline_image(EditorImage image, int window) {
    if (image < 0 || image >= kEditorImageCount) return nullptr;
    // The built-in image the generator drew for this one, found by its name.
    const dunmere_image_info* built_in = dunmere_find_image(kEditorImages[image].name);
    return built_in ? KVX_engine::kvx_pixbuf_new_from_inline(built_in->pixdata, window) : nullptr;
}
