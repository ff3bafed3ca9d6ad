// The seam between the plug-view and the window it hosts on one platform
// (a child HWND on Windows, an NSView on macOS). Each platform fills one
// table and installs it with set_editor_platform before views are attached.
#pragma once

#include "model/dunmere_rules.h"
#include "sdk/vst3/ftypes.h"

namespace Steinberg {
namespace Vst {

class CPlugController;

// What the editor is opened with: the controller's values at attach time.
struct CPlugEditorValues {
    float value[kDunmereInputCount]; // by engine input: ids 0..7, then the host bypass (97)
    int32 presetIndex;               // 0..4, from the preset parameter
};

struct CPlugEditorPlatform {
    // The one IPlugView platform type the editor accepts ("HWND", "NSView").
    const char* platformType;
    void* user;
    // The screen scale s of the platform's pixels (1 where sizes are points).
    float (*uiScale)(void* user);
    // Opens the editor in parent at width x height; an opaque handle, or null
    // when it cannot open (the view then stays without a window).
    void* (*open)(void* user, void* parent, int32 width, int32 height, CPlugController* controller,
                  const CPlugEditorValues* values);
    void (*close)(void* user, void* editor);
    void (*setSize)(void* user, void* editor, int32 width, int32 height);
    void (*setParameter)(void* user, void* editor, int32 id, float value);
    // name may be null: then only the preset index is taken.
    void (*setProgramName)(void* user, void* editor, int32 index, const char* name);
};

// The installed platform, or null (no editor can open).
const CPlugEditorPlatform* editor_platform();
void set_editor_platform(const CPlugEditorPlatform* platform);
// The platform's scale, 1 without a platform.
float editor_ui_scale();

} // namespace Vst
} // namespace Steinberg
