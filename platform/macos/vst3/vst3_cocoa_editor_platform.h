#pragma once
// The plug-view's platform on macOS: the "NSView" parent gets a
// VeltraneDunmereVST3CocoaView, filled with the controller's values and
// started; sizes are points. The bundle installs it when the host loads it.
#include "vst3/CPlugEditorPlatform.h"

extern const Steinberg::Vst::CPlugEditorPlatform kVst3CocoaEditorPlatform;
