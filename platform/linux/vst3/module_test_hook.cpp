// Linux test module only: lets a test install its own editor platform in
// the loaded module.
#include "sdk/vst3/ftypes.h"
#include "vst3/CPlugEditorPlatform.h"

DUNMERE_VST3_EXPORT void DunmereSetEditorPlatform(const Steinberg::Vst::CPlugEditorPlatform* p) {
    Steinberg::Vst::set_editor_platform(p);
}
