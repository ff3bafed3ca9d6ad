#pragma once
// The front panel's fixed tables, shared by every editor of the plug-in:
// the images with their frame strips, and where each
// control sits on the 828 x 161 panel buffer.
#include <cstdint>

#include "model/dunmere_parameters.h"

// The panel buffer every editor draws into.
constexpr int kEditorPanelWidth = 828;
constexpr int kEditorPanelHeight = 161;
// The panel image sits below the top strip that holds the banner and buttons.
constexpr int kEditorTopStripHeight = 18;
// The window is this many unscaled pixels wider than the panel on each side.
constexpr int kEditorSideMargin = 20;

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
    kImageNone = -1,
};

struct EditorImageSpec {
    int32_t width;
    int32_t height;
    int32_t frames; // stacked vertically
};

inline constexpr EditorImageSpec kEditorImages[kEditorImageCount] = {
    /* bypass switch */ {25, 52, 2},
    /* peak knob     */ {86, 4214, 49},
    /* 5 positions   */ {85, 425, 5},
    /* 11 positions  */ {85, 935, 11},
    /* lamp          */ {36, 72, 2},
    /* power switch  */ {48, 96, 2},
    /* front panel   */ {828, 143, 1},
    /* status button */ {32, 32, 2},
    /* left button   */ {32, 32, 2},
    /* right button  */ {32, 32, 2},
    /* window icon   */ {32, 32, 1},
    /* power button  */ {32, 32, 2},
};

enum EditorControlKind : int { kKindPanel, kKindButton, kKindKnob, kKindLamp, kKindBanner };

// The controls (EditorControl) are listed with the parameters they drive, in
// model/dunmere_parameters.h: each parameter row names its control.

struct EditorControlLayout {
    EditorControlKind kind;
    int32_t pos_x, pos_y;     // centre in panel-image pixels (the panel and banner: top-left corner)
    int32_t size_x, size_y;   // one frame
    int32_t focus_x, focus_y; // hit box
    int32_t nframes;
    int32_t offset_x, offset_y; // placement in the panel buffer
    int32_t pad_left, pad_right, pad_top, pad_bottom;
    bool inertia;
    EditorImage image;
};

// Frames of a frequency knob: one per position of its parameter.
constexpr int32_t editor_switch_frames(DunmereParam param) {
    return kDunmereParams[param].positions;
}

// The frequency knobs are one pixel wider than their strips: that column of
// their rectangle keeps the restored background.
// clang-format off
inline constexpr EditorControlLayout kEditorLayout[kEditorControlCount] = {
    // kind         pos        size       focus    fr  offset   pads (l r t b)  inertia image
    {kKindPanel, 0, 0, 828, 143, 0, 0, 1, 0, 18, 0, 0, 0, 0, false, kImageFrontPanel},
    {kKindButton, 103, 79, 25, 26, 25, 26, 2, 0, 18, 5, 3, 5, 2, false, kImageBypassSwitch},
    {kKindKnob, 270, 72, 86, 86, 64, 64, 49, 0, 18, 0, 0, 0, 0, true, kImagePeakKnob},
    {kKindKnob, 172, 72, 86, 85, 64, 64, editor_switch_frames(kDunmereParamLFFreq), 0, 18, 0, 0, 0, 0, false, kImageKnob5},
    {kKindKnob, 466, 72, 86, 86, 64, 64, 49, 0, 18, 0, 0, 0, 0, true, kImagePeakKnob},
    {kKindKnob, 368, 72, 86, 85, 64, 64, editor_switch_frames(kDunmereParamMidFreq), 0, 18, 0, 0, 0, 0, true, kImageKnob11},
    {kKindKnob, 662, 72, 86, 86, 64, 64, 49, 0, 18, 0, 0, 0, 0, true, kImagePeakKnob},
    {kKindKnob, 564, 72, 86, 85, 64, 64, editor_switch_frames(kDunmereParamHFFreq), 0, 18, 0, 0, 0, 0, false, kImageKnob5},
    {kKindLamp, 728, 45, 36, 36, 36, 36, 2, 0, 18, 0, 0, 0, 0, false, kImageLamp},
    {kKindKnob, 728, 105, 48, 48, 40, 40, 2, 0, 18, 0, 0, 0, 0, false, kImagePowerSwitch},
    {kKindButton, 52, 9, 32, 16, 32, 16, 2, 0, 0, 0, 0, 0, 0, false, kImageStatusButton},
    {kKindButton, 776, 9, 32, 16, 32, 16, 2, 0, 0, 0, 0, 0, 0, false, kImageLeftButton},
    {kKindButton, 810, 9, 32, 16, 32, 16, 2, 0, 0, 0, 0, 0, 0, false, kImageRightButton},
    {kKindBanner, 74, 1, 680, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, kImageNone},
    {kKindButton, 810, 9, 32, 16, 32, 16, 2, 0, 0, 0, 0, 0, 0, false, kImagePowerButton},
};
// clang-format on

// The banner's settings beyond its place.
struct EditorBannerStyle {
    int32_t max_chars;
    int32_t r, g, b;
    bool bold;
    bool frame;
    int32_t scroll;
};
extern const EditorBannerStyle kEditorBannerStyle;
