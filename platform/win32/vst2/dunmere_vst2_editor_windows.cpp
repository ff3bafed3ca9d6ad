// The Windows VST2 editor: the Win32 rows, images from the DLL's resources.
#include "vst2/dunmere_vst2_editor_build.h"
#include "platform/win32/dunmere_windows_images.h"

const EditorProfile& dunmere_vst2_editor_profile() {
    return kEditorProfileWindowsVst2;
}

const EditorKvxRules& dunmere_vst2_editor_window_rules() {
    return kEditorKvxRulesWindowsVst2;
}

EditorImageLoader dunmere_vst2_editor_images() {
    return dunmere_windows_editor_image;
}
