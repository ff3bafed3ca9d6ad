#include "editor/editor_layout.h"

const EditorImageSpec kEditorImages[kEditorImageCount] = {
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

// The frequency knobs are one pixel wider than their strips: that column of
// their rectangle keeps the restored background.
const EditorControlLayout kEditorLayout[kEditorControlCount] = {
    // kind         pos        size       focus    fr  offset   pads (l r t b)  inertia image               parameter
    {kKindPanel, 0, 0, 828, 143, 0, 0, 1, 0, 18, 0, 0, 0, 0, false, kImageFrontPanel, -1},
    {kKindButton, 103, 79, 25, 26, 25, 26, 2, 0, 18, 5, 3, 5, 2, false, kImageBypassSwitch, kDunmereParamEffect},
    {kKindKnob, 270, 72, 86, 86, 64, 64, 49, 0, 18, 0, 0, 0, 0, true, kImagePeakKnob, kDunmereParamLFPeak},
    {kKindKnob, 172, 72, 86, 85, 64, 64, 5, 0, 18, 0, 0, 0, 0, false, kImageKnob5, kDunmereParamLFFreq},
    {kKindKnob, 466, 72, 86, 86, 64, 64, 49, 0, 18, 0, 0, 0, 0, true, kImagePeakKnob, kDunmereParamMidDip},
    {kKindKnob, 368, 72, 86, 85, 64, 64, 11, 0, 18, 0, 0, 0, 0, true, kImageKnob11, kDunmereParamMidFreq},
    {kKindKnob, 662, 72, 86, 86, 64, 64, 49, 0, 18, 0, 0, 0, 0, true, kImagePeakKnob, kDunmereParamHFPeak},
    {kKindKnob, 564, 72, 86, 85, 64, 64, 5, 0, 18, 0, 0, 0, 0, false, kImageKnob5, kDunmereParamHFFreq},
    {kKindLamp, 728, 45, 36, 36, 36, 36, 2, 0, 18, 0, 0, 0, 0, false, kImageLamp, -1},
    {kKindKnob, 728, 105, 48, 48, 40, 40, 2, 0, 18, 0, 0, 0, 0, false, kImagePowerSwitch, kDunmereParamPower},
    {kKindButton, 52, 9, 32, 16, 32, 16, 2, 0, 0, 0, 0, 0, 0, false, kImageStatusButton, -1},
    {kKindButton, 776, 9, 32, 16, 32, 16, 2, 0, 0, 0, 0, 0, 0, false, kImageLeftButton, -1},
    {kKindButton, 810, 9, 32, 16, 32, 16, 2, 0, 0, 0, 0, 0, 0, false, kImageRightButton, -1},
    {kKindBanner, 74, 1, 680, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, kImageNone, -1},
    {kKindButton, 810, 9, 32, 16, 32, 16, 2, 0, 0, 0, 0, 0, 0, false, kImagePowerButton, kDunmereParamPower},
};

const EditorBannerStyle kEditorBannerStyle = {64, 218, 120, 4, false, true, 0};

const EditorControl kEditorKnobOrder[kEditorKnobCount] = {
    kControlLFPeak, kControlLFFreq, kControlMidDip,      kControlMidFreq,
    kControlHFPeak, kControlHFFreq, kControlPowerSwitch,
};
