/*
 * Maps each EditorImage to its built-in GdkPixdata bytes through a table indexed by the image's
 * value, and builds a toolkit pixbuf for a window from those bytes.
 */
#include "editor/editor_inline_images.h"

#include "resources/dunmere_images.h"
#include "ui/kvx_engine.h"

namespace {

// The built-in image of each editor image. Only these: the table of every
// built-in image would bring the installer's images into the plug-ins.
struct InlineImage {
    EditorImage image;
    const uint8_t* pixdata;
};
constexpr InlineImage kInlineImages[kEditorImageCount] = {
    {kImageBypassSwitch, dunmere_bypass_switch_image},
    {kImagePeakKnob, dunmere_peak_knob_image},
    {kImageKnob5, dunmere_knob_5_position_image},
    {kImageKnob11, dunmere_knob_11_position_image},
    {kImageLamp, dunmere_lamp_image},
    {kImagePowerSwitch, dunmere_power_switch_image},
    {kImageFrontPanel, dunmere_front_panel_image},
    {kImageStatusButton, dunmere_status_button_image},
    {kImageLeftButton, dunmere_left_button_image},
    {kImageRightButton, dunmere_right_button_image},
    {kImageWindowIcon, dunmere_window_icon_image},
    {kImagePowerButton, dunmere_power_button_image},
};

constexpr bool entries_name_their_images() {
    for (int i = 0; i < kEditorImageCount; ++i)
        if (kInlineImages[i].image != i) return false;
    return true;
}
// Fails the build when an entry sits at an index other than its image's value, since lookups index
// the table directly.
static_assert(entries_name_their_images(), "an entry is not at the index of the image it names");

} // namespace

const uint8_t* editor_inline_pixdata(EditorImage image) {
    // Values outside 0..kEditorImageCount-1 give null instead of reading past the table.
    return image >= 0 && image < kEditorImageCount ? kInlineImages[image].pixdata : nullptr;
}

kvx_pixbuf* editor_inline_image(EditorImage image, int window) {
    const uint8_t* pixdata = editor_inline_pixdata(image);
    // No bytes, no engine call: the caller gets null.
    return pixdata ? KVX_engine::kvx_pixbuf_new_from_inline(pixdata, window) : nullptr;
}
