// The Linux VST2 editor: the X11 row, built-in images.
#include "vst2/dunmere_vst2_editor_build.h"
#include "editor/editor_inline_images.h"

const EditorProfile& dunmere_vst2_editor_profile() {
    return kEditorProfileLinuxVst2;
}

const EditorKvxRules& dunmere_vst2_editor_window_rules() {
    return kEditorKvxRulesX11;
}

EditorImageLoader dunmere_vst2_editor_images() {
    return editor_inline_image;
}
