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

extern const EditorImageSpec kEditorImages[kEditorImageCount];

enum EditorControlKind : int { kKindPanel, kKindButton, kKindKnob, kKindLamp, kKindBanner };

// The controls (EditorControl) are listed with the parameters they drive, in
// model/dunmere_parameters.h.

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
    int parameter; // -1 when the control edits none
};

extern const EditorControlLayout kEditorLayout[kEditorControlCount];

// The banner's settings beyond its place.
struct EditorBannerStyle {
    int32_t max_chars;
    int32_t r, g, b;
    bool bold;
    bool frame;
    int32_t scroll;
};
extern const EditorBannerStyle kEditorBannerStyle;

// The rotary controls in the order every gesture tests them (the six band
// knobs, then the power switch).
constexpr int kEditorKnobCount = 7;
extern const EditorControl kEditorKnobOrder[kEditorKnobCount];
