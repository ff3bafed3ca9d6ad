// The editor class CPlug creates and tells of every change: the toolkit
// window editor of Linux and Windows, or the macOS editor that hosts the
// Cocoa view (a build of the plug-in for macOS defines
// DUNMERE_VST2_COCOA_EDITOR). Both are called CEditorGUI and offer the same
// calls: getRect, open, close, setParameter, setProgram, set_plugin_name,
// setHostEffEnable.
#pragma once

#if defined(DUNMERE_VST2_COCOA_EDITOR)
#include "platform/macos/vst2/CEditorGUI.h"
#else
#include "vst2/CEditorGUI.h"
#endif
