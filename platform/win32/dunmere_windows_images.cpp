#include "platform/win32/dunmere_windows_images.h"

#include "platform/win32/kvx_win32_images.h"

namespace {

// By EditorImage.
const unsigned kImageIds[kEditorImageCount] = {
    133, // bypass (EQ in) switch
    129, // knob strip of LF peak, mid dip and HF peak
    130, // LF and HF frequency switches
    131, // mid frequency switch
    138, // power lamp
    139, // power switch
    128, // front panel
    144, // STATUS button
    136, // LEFT button
    137, // RIGHT button
    0,   // window icon: none on Windows
    0,   // POWER button: the Audio Unit view's only
};

} // namespace

unsigned dunmere_windows_image_id(EditorImage image) {
    return image >= 0 && image < kEditorImageCount ? kImageIds[image] : 0;
}

kvx_pixbuf* dunmere_windows_editor_image(EditorImage image, int window) {
    const unsigned id = dunmere_windows_image_id(image);
    return id ? kvx_win32_pixbuf_from_resource(id, window) : nullptr;
}
