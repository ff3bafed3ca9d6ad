#include "editor/editor_layout.h"

const EditorBannerStyle kEditorBannerStyle = {64, 218, 120, 4, false, true, 0};

namespace {

// The control a parameter row names is a knob (a button for the effect
// switch), and a frequency knob's strip has one frame per position.
constexpr bool control_fits(const DunmereParamInfo& row) {
    if (row.kind == kDunmereKindUISize) return row.control == kControlNone;
    if (row.control < 0 || row.control >= kEditorControlCount) return false;
    const EditorControlLayout& l = kEditorLayout[row.control];
    if (row.kind == kDunmereKindEffect) return l.kind == kKindButton;
    if (l.kind != kKindKnob) return false;
    return row.kind != kDunmereKindFrequency || kEditorImages[l.image].frames == row.positions;
}
constexpr bool controls_fit() {
    for (const DunmereParamInfo& row : kDunmereParams)
        if (!control_fits(row)) return false;
    return true;
}
static_assert(controls_fit(), "a parameter row names a control of the wrong kind or a strip of other frames");

// Each row names the control or the image it is the row of, so no row
// stands for another by its place alone.
constexpr bool layout_rows_name_their_controls() {
    for (int c = 0; c < kEditorControlCount; ++c)
        if (kEditorLayout[c].control != c) return false;
    return true;
}
static_assert(layout_rows_name_their_controls(), "a layout row is not at the index of the control it names");
constexpr bool image_rows_name_their_images() {
    for (int i = 0; i < kEditorImageCount; ++i)
        if (kEditorImages[i].image != i) return false;
    return true;
}
static_assert(image_rows_name_their_images(), "an image row is not at the index of the image it names");

// Every image has a frame to show and a size to cut it by.
constexpr bool images_have_frames() {
    for (const EditorImageSpec& image : kEditorImages)
        if (image.width < 1 || image.frame_height < 1 || image.frames < 1) return false;
    return true;
}
static_assert(images_have_frames(), "an image without frames");

} // namespace
