#pragma once
// What the VST2 editor of one build is made of: its profile row, its window
// rules and where its images come from. Each platform's build links one
// definition (platform/linux/vst2/, platform/win32/vst2/).
#include "editor/editor_core.h"
#include "editor/editor_kvx_window.h"

const EditorProfile& dunmere_vst2_editor_profile();
const EditorKvxRules& dunmere_vst2_editor_window_rules();
EditorImageLoader dunmere_vst2_editor_images();
