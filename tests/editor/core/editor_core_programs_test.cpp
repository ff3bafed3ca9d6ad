// LEFT and RIGHT: the first press shows where one stands, presses while the
// name shows step; the three places programs come from.
#include "tests/editor/core/editor_core_fixture.h"

#include "tests/support/factory_program_values.h"

using namespace editor_core_test;

namespace {

TEST(EditorCorePrograms, PluginProgramsShowFirstThenStepAndWrap) {
    EditorCoreHarness h(kEditorProfileLinuxVst2);
    h.press(kLeftX, kTopY, 1);
    h.core->button_release_handler(0, 0, 1);
    EXPECT_EQ(h.banner(), "01 User Preset 1");
    EXPECT_TRUE(h.host.of("select").empty());
    h.host.current_name = "08 Bass Direct";
    h.press(kLeftX, kTopY, 1);
    EXPECT_EQ(h.host.of("select"), (std::vector<HostCall>{{"select", 7, 0.0f}}));
    EXPECT_EQ(h.banner(), "08 Bass Direct");
    h.tick(50); // the title returns: the next press only shows the name again
    h.press(kRightX, kTopY, 1);
    EXPECT_EQ(h.host.of("select").size(), 1u);
}

TEST(EditorCorePrograms, ControllerPresetsShowAsFactoryPresets) {
    EditorCoreHarness h(kEditorProfileWindowsVst3);
    h.press(kRightX, kTopY, 0);
    EXPECT_EQ(h.banner(), "Factory Preset 0 - Preset 0");
    EXPECT_TRUE(h.host.of("select").empty());
    h.press(kRightX, kTopY, 0);
    EXPECT_EQ(h.host.of("select"), (std::vector<HostCall>{{"select", 1, 0.0f}}));
    EXPECT_EQ(h.banner(), "Factory Preset 1 - Preset 1");
    // The controller's own recall shows its name the same way.
    h.core->mailbox().post_program(4, true);
    h.tick();
    EXPECT_EQ(h.banner(), "Factory Preset 4 - Preset 4");
    EXPECT_EQ(h.core->current_program(), 4);
}

TEST(EditorCorePrograms, OwnProgramsStepThroughOneToFourAndWriteEveryValue) {
    const float* program1 = kFactoryProgramValues[0];
    EditorCoreHarness h(kEditorProfileWindowsAax);
    h.press(kRightX, kTopY, 0);
    EXPECT_EQ(h.banner(), "Manual");
    EXPECT_TRUE(h.host.of("perform").empty());
    h.press(kRightX, kTopY, 0);
    EXPECT_EQ(h.banner(), "01 Warm Acoustic");
    std::vector<HostCall> expected;
    for (int p = 0; p < 8; ++p) {
        expected.push_back({"begin", p, 0.0f});
        expected.push_back({"perform", p, program1[p]});
        expected.push_back({"end", p, 0.0f});
    }
    std::vector<HostCall> edits;
    for (const HostCall& c : h.host.calls)
        if (c.what != "offer") edits.push_back(c);
    EXPECT_EQ(edits, expected);
    for (int i = 0; i < 3; ++i) h.press(kRightX, kTopY, 0);
    EXPECT_EQ(h.banner(), "04 Bass Direct");
    h.press(kRightX, kTopY, 0);
    EXPECT_EQ(h.core->current_program(), 1);
}

// LEFT from the first factory program goes round to the last one, never to
// program 0, where the editor only starts: in every editor with own programs,
// pressed as its family is (panel: a button press; view: down and up).
TEST(EditorCorePrograms, OwnProgramsStepLeftFromTheFirstToTheLast) {
    for (const EditorProfile* profile : {&kEditorProfileWindowsAax, &kEditorProfileMacAax}) {
        SCOPED_TRACE(profile->name);
        EditorCoreHarness h(*profile);
        auto click = [&](int x) {
            if (profile->mouse == EditorMouseRules::view) {
                h.core->mouse_down(h.wx(x), kTopY);
                h.core->mouse_up(1);
            } else {
                h.press(x, kTopY, 0);
            }
        };
        click(kRightX); // shows "Manual"
        click(kRightX);
        ASSERT_EQ(h.banner(), "01 Warm Acoustic");
        h.host.calls.clear();
        click(kLeftX);
        EXPECT_EQ(h.banner(), "04 Bass Direct");
        EXPECT_EQ(h.core->current_program(), 4);
        std::vector<HostCall> expected;
        for (int p = 0; p < 8; ++p) expected.push_back({"perform", p, kFactoryProgramValues[3][p]});
        EXPECT_EQ(h.host.of("perform"), expected);
        click(kLeftX);
        EXPECT_EQ(h.banner(), "03 Vox Air");
    }
}

} // namespace
