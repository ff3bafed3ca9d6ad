#pragma once
// The front panel's fixed tables, shared by every editor of the plug-in and
// by the generator that draws the images: the images with their frame
// strips, and where each control sits on the panel buffer.
#include <cstdint>

#include "model/dunmere_parameters.h"

// The panel buffer every editor draws into: the top strip, which holds the
// keys and the banner (but for its last row: kEditorBannerY below), over the
// panel image.
constexpr int kEditorPanelWidth = 828;
constexpr int kEditorPanelHeight = 161;
constexpr int kEditorTopStripHeight = 18;
// The window is this many unscaled pixels wider than the panel on each side.
constexpr int kEditorSideMargin = 20;
// The window at UI size 0 and screen scale 1 (the least size of a window the
// host sizes).
constexpr int kEditorWindowWidth = kEditorPanelWidth + 2 * kEditorSideMargin;

enum EditorImage : int {
    kImageBypassSwitch,
    kImagePeakKnob,
    kImageKnob5,
    kImageKnob11,
    kImageLamp,
    kImagePowerSwitch,
    kImageFrontPanel,
    kImageStatusButton,
    kImageLeftButton,
    kImageRightButton,
    kImageWindowIcon,
    kImagePowerButton, // the Audio Unit view's POWER button
    kEditorImageCount,
};

// An image: its frames, each width x frame_height, stacked vertically, and
// the id of the "BINARY" resource the Windows DLLs carry it as (0: none).
struct EditorImageSpec {
    EditorImage image; // the row's own index, named (editor_layout.cpp checks)
    int32_t width;
    int32_t frame_height;
    int32_t frames;
    uint32_t resource_id = 0;

    constexpr int32_t height() const { return frame_height * frames; }
};

// Frames of a frequency knob: one per position of its parameter.
constexpr int32_t editor_switch_frames(DunmereParam param) {
    return kDunmereParams[param].positions;
}

// The one statement of every image's size and frames: the generator draws
// them so, and the layout below cuts the strips by them.
// clang-format off
inline constexpr EditorImageSpec kEditorImages[kEditorImageCount] = {
    {.image = kImageBypassSwitch, .width = 25, .frame_height = 26, .frames = 2, .resource_id = 133},
    {.image = kImagePeakKnob, .width = 86, .frame_height = 86, .frames = 49, .resource_id = 129},
    // Also the HF frequency knob's (editor_layout.cpp checks).
    {.image = kImageKnob5, .width = 85, .frame_height = 85, .frames = editor_switch_frames(kDunmereParamLFFreq),
     .resource_id = 130},
    {.image = kImageKnob11, .width = 85, .frame_height = 85, .frames = editor_switch_frames(kDunmereParamMidFreq),
     .resource_id = 131},
    {.image = kImageLamp, .width = 36, .frame_height = 36, .frames = 2, .resource_id = 138},
    {.image = kImagePowerSwitch, .width = 48, .frame_height = 48, .frames = 2, .resource_id = 139},
    {.image = kImageFrontPanel, .width = kEditorPanelWidth,
     .frame_height = kEditorPanelHeight - kEditorTopStripHeight, .frames = 1, .resource_id = 128},
    {.image = kImageStatusButton, .width = 32, .frame_height = 16, .frames = 2, .resource_id = 144},
    {.image = kImageLeftButton, .width = 32, .frame_height = 16, .frames = 2, .resource_id = 136},
    {.image = kImageRightButton, .width = 32, .frame_height = 16, .frames = 2, .resource_id = 137},
    {.image = kImageWindowIcon, .width = 32, .frame_height = 32, .frames = 1},  // no resource: none on Windows
    {.image = kImagePowerButton, .width = 32, .frame_height = 16, .frames = 2}, // the Audio Unit view's only
};
// clang-format on

enum EditorControlKind : int { kKindPanel, kKindButton, kKindKnob, kKindLamp };

// The controls (EditorControl) are listed with the parameters they drive, in
// model/dunmere_parameters.h: each parameter row names its control.

// Where a control sits. A row states the control's place; its rectangle is
// one frame of its image, and its strip holds the image's frames.
struct EditorControlLayout {
    EditorControl control; // the row's own index, named (editor_layout.cpp checks)
    EditorControlKind kind;
    EditorImage image;
    bool on_top_strip = false;        // else on the panel image, below the top strip
    int32_t pos_x = 0, pos_y = 0;     // centre in panel-image pixels (the panel: top-left corner)
    int32_t focus_x = 0, focus_y = 0; // hit box
    int32_t pad_left = 0, pad_right = 0, pad_top = 0, pad_bottom = 0;
    // One column wider than its image (the frequency knobs): that column of
    // the rectangle keeps the restored background.
    bool extra_column = false;
    bool inertia = false; // drags with inertia (the mid frequency knob: as its editor says)

    constexpr int32_t size_x() const { return kEditorImages[image].width + (extra_column ? 1 : 0); }
    constexpr int32_t size_y() const { return kEditorImages[image].frame_height; }
    constexpr int32_t nframes() const { return kEditorImages[image].frames; }
    // Placement in the panel buffer.
    constexpr int32_t offset_x() const { return 0; }
    constexpr int32_t offset_y() const { return on_top_strip ? 0 : kEditorTopStripHeight; }
};

// clang-format off
inline constexpr EditorControlLayout kEditorLayout[kEditorControlCount] = {
    {.control = kControlFrontPanel, .kind = kKindPanel, .image = kImageFrontPanel},
    {.control = kControlBypassSwitch, .kind = kKindButton, .image = kImageBypassSwitch,
     .pos_x = 103, .pos_y = 79, .focus_x = 25, .focus_y = 26,
     .pad_left = 5, .pad_right = 3, .pad_top = 5, .pad_bottom = 2},
    {.control = kControlLFPeak, .kind = kKindKnob, .image = kImagePeakKnob,
     .pos_x = 270, .pos_y = 72, .focus_x = 64, .focus_y = 64, .inertia = true},
    {.control = kControlLFFreq, .kind = kKindKnob, .image = kImageKnob5,
     .pos_x = 172, .pos_y = 72, .focus_x = 64, .focus_y = 64, .extra_column = true},
    {.control = kControlMidDip, .kind = kKindKnob, .image = kImagePeakKnob,
     .pos_x = 466, .pos_y = 72, .focus_x = 64, .focus_y = 64, .inertia = true},
    // Its inertia is each editor's (EditorProfile::mid_freq_inertia).
    {.control = kControlMidFreq, .kind = kKindKnob, .image = kImageKnob11,
     .pos_x = 368, .pos_y = 72, .focus_x = 64, .focus_y = 64, .extra_column = true},
    {.control = kControlHFPeak, .kind = kKindKnob, .image = kImagePeakKnob,
     .pos_x = 662, .pos_y = 72, .focus_x = 64, .focus_y = 64, .inertia = true},
    {.control = kControlHFFreq, .kind = kKindKnob, .image = kImageKnob5,
     .pos_x = 564, .pos_y = 72, .focus_x = 64, .focus_y = 64, .extra_column = true},
    {.control = kControlLamp, .kind = kKindLamp, .image = kImageLamp,
     .pos_x = 728, .pos_y = 45, .focus_x = 36, .focus_y = 36},
    {.control = kControlPowerSwitch, .kind = kKindKnob, .image = kImagePowerSwitch,
     .pos_x = 728, .pos_y = 105, .focus_x = 40, .focus_y = 40},
    {.control = kControlStatusButton, .kind = kKindButton, .image = kImageStatusButton, .on_top_strip = true,
     .pos_x = 52, .pos_y = 9, .focus_x = 32, .focus_y = 16},
    {.control = kControlLeftButton, .kind = kKindButton, .image = kImageLeftButton, .on_top_strip = true,
     .pos_x = 776, .pos_y = 9, .focus_x = 32, .focus_y = 16},
    {.control = kControlRightButton, .kind = kKindButton, .image = kImageRightButton, .on_top_strip = true,
     .pos_x = 810, .pos_y = 9, .focus_x = 32, .focus_y = 16},
    {.control = kControlPowerButton, .kind = kKindButton, .image = kImagePowerButton, .on_top_strip = true,
     .pos_x = 810, .pos_y = 9, .focus_x = 32, .focus_y = 16},
};
// clang-format on

// The banner's rows of the panel buffer: the top strip's from its second row
// down, and the panel image's first row, on which its frame's bottom line
// lies. Its x and width are each editor's (EditorProfile::banner_x,
// banner_width).
constexpr int32_t kEditorBannerY = 1;
constexpr int32_t kEditorBannerHeight = 18;

// The banner's settings beyond its place.
struct EditorBannerStyle {
    int32_t max_chars;
    int32_t r, g, b;
    bool bold;
    bool frame;
    int32_t scroll;
};
extern const EditorBannerStyle kEditorBannerStyle;
