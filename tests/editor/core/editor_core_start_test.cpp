// Before its host says anything, an editor shows the parameters' start
// values: the bands flat, the effect in, and the power its row names (its
// plug-in's start, but for the Audio Unit and VST3 views, which show it off).
#include "tests/editor/core/editor_core_fixture.h"

using namespace editor_core_test;

namespace {

TEST(EditorCoreStart, MirrorsAndControlsStartFromTheStartValues) {
    struct Case {
        const EditorProfile* profile;
        float power;
    };
    const Case cases[] = {
        {&kEditorProfileLinuxVst2, 1.0f},  {&kEditorProfileWindowsVst2, 1.0f}, {&kEditorProfileWindowsVst3, 1.0f},
        {&kEditorProfileWindowsAax, 0.0f}, {&kEditorProfileAudioUnit, 0.0f},   {&kEditorProfileMacVst2, 0.0f},
        {&kEditorProfileMacVst3, 0.0f},    {&kEditorProfileMacAax, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile->name);
        EditorCoreHarness h(*c.profile, false);
        for (int p = 0; p < kDunmereProgramParams; ++p) {
            const float expected = p == kDunmereParamEffect ? 1.0f : p == kDunmereParamPower ? c.power : 0.0f;
            EXPECT_EQ(h.core->mirror(p), expected) << p;
        }
        EXPECT_EQ(EditorCoreProbe::bypass(*h.core)->get_pushbutton_latching_value(), 99.0f);
        EXPECT_EQ(EditorCoreProbe::knob(*h.core, kDunmereParamPower)->get_rotary_control_value(), c.power * 99.0f);
        EXPECT_EQ(EditorCoreProbe::lamp(*h.core)->get_lamp_value(), c.power * 99.0f);
    }
}

} // namespace
