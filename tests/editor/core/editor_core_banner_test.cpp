// The banner: texts shown by edits, the countdown back to the title and to
// blank, the STATUS button, host changes that write without showing.
#include "tests/editor/core/editor_core_fixture.h"
#include "tests/support/dunmere_title.h"

using namespace editor_core_test;

namespace {

const std::string kBlank45(45, ' ');

TEST(EditorCoreBanner, AnEditShowsForFiftyTicksThenTheTitleThenBlank) {
    EditorCoreHarness h(kEditorProfileLinuxVst2);
    EXPECT_EQ(h.banner(), kDunmereTitle64);
    h.press(kLFPeakX, kKnobY, 1);
    h.core->button_release_handler(0, 0, 1);
    EXPECT_EQ(h.banner(), " Low Peak  0.0");
    EXPECT_EQ(h.core->banner_countdown(), 500);
    h.tick(49);
    EXPECT_EQ(h.banner(), " Low Peak  0.0");
    h.tick();
    EXPECT_EQ(h.banner(), kDunmereTitle64);
    h.tick(400);
    EXPECT_EQ(h.banner(), kBlank45);
    EXPECT_EQ(EditorCoreProbe::status(*h.core)->get_pushbutton_latching_value(), 0.0f);
}

TEST(EditorCoreBanner, StatusShowsTheTitleOrStopsAtOnceWhenLatchedOff) {
    EditorCoreHarness x11(kEditorProfileLinuxVst2);
    x11.press(kStatusX, kTopY, 1);
    EXPECT_EQ(x11.banner(), kDunmereTitle64);
    EXPECT_EQ(x11.core->banner_countdown(), 100);
    x11.tick(50);
    EXPECT_EQ(x11.banner(), kBlank45);

    EditorCoreHarness win(kEditorProfileWindowsVst2);
    win.press(kStatusX, kTopY, 0);
    EXPECT_EQ(win.banner(), kDunmereTitle32);
    EXPECT_EQ(win.core->banner_countdown(), 100);
    win.press(kStatusX, kTopY, 0); // off
    EXPECT_EQ(win.banner(), std::string(16, ' '));
    EXPECT_EQ(win.core->banner_countdown(), 1);
    win.tick(2);
    EXPECT_EQ(win.banner(), std::string(16, ' '));
}

// A host change moves the knob and writes its text without showing it; the
// change reaches the core only at its tick.
TEST(EditorCoreBanner, HostChangesWriteTheirTextAtTheTick) {
    EditorCoreHarness h(kEditorProfileLinuxVst2);
    h.core->mailbox().post_parameter(3, 0.45f);
    EXPECT_EQ(h.banner(), kDunmereTitle64);
    h.tick();
    EXPECT_EQ(h.banner(), " Mid Frequency  1.0K Cycles");
    EXPECT_EQ(h.core->banner_countdown(), 499);
    EXPECT_FLOAT_EQ(EditorCoreProbe::knob(*h.core, 3)->get_rotary_control_value(), 0.45f * 99.0f);
    h.core->mailbox().post_parameter(6, 0.5f);
    h.tick();
    EXPECT_EQ(h.banner(), "Effect Out");
}

TEST(EditorCoreBanner, AaxHostChangesSkipAHeldKnobAndWriteNoText) {
    EditorCoreHarness h(kEditorProfileWindowsAax);
    h.press(kLFPeakX, kKnobY, 0);
    h.core->host_parameter(0, 1.0f);
    EXPECT_EQ(EditorCoreProbe::knob(*h.core, 0)->get_rotary_control_value(), 0.0f);
    h.core->host_parameter(6, 0.0f); // the effect switch follows even when held
    EXPECT_EQ(EditorCoreProbe::bypass(*h.core)->get_pushbutton_latching_value(), 0.0f);
    EXPECT_EQ(h.banner(), " LF Peak  0.0");
}

TEST(EditorCoreBanner, HostBypassGreysAndRedrawsTheWholeWindowAtTheTick) {
    EditorCoreHarness h(kEditorProfileLinuxVst2);
    h.core->mailbox().post_grey(true);
    EXPECT_FALSE(h.core->grey());
    h.tick();
    EXPECT_TRUE(h.core->grey());
    EXPECT_TRUE(h.window.whole_window_invalidated());
}

} // namespace
