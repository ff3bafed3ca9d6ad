// The VST3 view's editor on Windows, behind the plug-view's platform seam
// (vst3/CPlugEditorPlatform.h): the editor core with the Windows VST3 row,
// the controller as its host, and a toolkit child window in the host's HWND
// on the DLL's toolkit engine.
#pragma once

#include "vst3/CPlugEditorPlatform.h"

// The "HWND" platform. Its editors run on the DLL's engines, G_GUI_engine and
// G_FONT_engine (without them no editor opens, and sizes are negotiated at
// scale 1).
const Steinberg::Vst::CPlugEditorPlatform* dunmere_vst3_windows_platform();

// The engines are about to go (the module unloads, on any thread): the
// editor of every view still attached is torn down now (its later calls
// reach neither the controller nor the host), and what the teardowns left is
// waited for, up to kEditorTeardownWaitMs (editor_kvx_free_parts_left). False
// when a window's handler was still running then: its parts, and the engines
// it uses, stay, in a module kept loaded. A handler that returned within the
// limit keeps nothing: the module unloads as the host asks.
bool dunmere_vst3_windows_detach_editors();
