#include "editor/editor_inline_images.h"

#include <cstdint>

#include "resources/dunmere_images.h"
#include "ui/kvx_engine.h"

namespace {

// The built-in image of each table entry.
const uint8_t* const kImageData[kEditorImageCount] = {
    dunmere_bypass_switch_image,    dunmere_peak_knob_image,     dunmere_knob_5_position_image,
    dunmere_knob_11_position_image, dunmere_lamp_image,          dunmere_power_switch_image,
    dunmere_front_panel_image,      dunmere_status_button_image, dunmere_left_button_image,
    dunmere_right_button_image,     dunmere_window_icon_image,   dunmere_power_button_image,
};

} // namespace

kvx_pixbuf* editor_inline_image(EditorImage image, int window) {
    if (image < 0 || image >= kEditorImageCount) return nullptr;
    return KVX_engine::kvx_pixbuf_new_from_inline(kImageData[image], window);
}
