// The macOS AAX editor under real input through the X server (XTest) and
// AppKit's dispatch: presses offered to the host's view container with their
// modifier flags, Touch, SetParameterNormalizedValue and Release with the
// parameters' identifiers and values, the five programs of LEFT and RIGHT,
// double clicks, the wheel, and what the X server shows.
#include "aax_view_fixture.h"

#include "support/factory_program_values.h"
#include "support/cocoa/pixels.h"
#include "support/cocoa/x_input.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>

using namespace aax_view_test;

namespace {

using Offers = std::vector<RecordingViewContainer::Offer>;
using Calls = std::vector<ParameterCall>;

class AaxViewInput : public AaxView {
protected:
    void SetUp() override {
        AaxView::SetUp();
        ASSERT_TRUE(input.ok());
    }
    // The window opens at these values, drawn, with what the opening did forgotten.
    void open_with(std::initializer_list<std::pair<const char*, double>> values) {
        for (const auto& v : values) host->set(v.first, v.second);
        ASSERT_TRUE(open() != nil);
        host->window.show_now();
        calls().clear();
        offers().clear();
    }
    std::string shown() { return core().banner_shown(); }
    // The eight values of a view program (1-4: the factory settings) as the
    // view writes them.
    static Calls program_edits(int program) {
        const float* values = kFactoryProgramValues[program - 1];
        Calls out;
        for (int p = 0; p < kDunmereProgramParams; ++p)
            for (const ParameterCall& c : whole_edit(kIds[p], values[p])) out.push_back(c);
        return out;
    }
    cocoa_test::XInput input;
};

// The host closes the editor while a knob drag is held: the Touch gets its
// Release inside the close, and nothing of the drag follows it, not even a
// release the view, held by the host, still gets.
TEST_F(AaxViewInput, AKnobDragHeldWhileTheEditorClosesEndsInTheClose) {
    open_with({{"Power", 1.0}});
    VeltraneDunmere_AAX_CocoaView* v = [view retain];
    ASSERT_TRUE(input.press(v, kLFPeak));
    ASSERT_TRUE(input.drag_to(v, NSMakePoint(kLFPeak.x, kLFPeak.y - 20)));
    host->session->Close();
    const Calls at_close = calls();
    input.release();
    [v mouseUp:nil];
    ASSERT_EQ(at_close.size(), 3u);
    EXPECT_EQ(at_close[0], (ParameterCall{"touch", "LFPeak", 0.0}));
    EXPECT_EQ(at_close[1].what, "set");
    EXPECT_EQ(at_close[2], (ParameterCall{"release", "LFPeak", 0.0}));
    EXPECT_EQ(calls(), at_close) << "a call of the drag came after the close";
    [v release];
    view = nil;
}

TEST_F(AaxViewInput, AKnobDragTouchesSetsAndReleasesItsParameter) {
    open_with({{"Power", 1.0}});
    [view stopEditor]; // the banner stands where the edit put it
    ASSERT_TRUE(input.press(view, kLFPeak));
    EXPECT_EQ(offers(), (Offers{{"LFPeak", 0}}));
    EXPECT_EQ(calls(), (Calls{{"touch", "LFPeak", 0.0}}));
    ASSERT_TRUE(input.drag_to(view, NSMakePoint(kLFPeak.x, kLFPeak.y - 20)));
    ASSERT_TRUE(input.release());
    ASSERT_GE(calls().size(), 3u);
    for (size_t i = 1; i + 1 < calls().size(); ++i) EXPECT_EQ(calls()[i].what, "set");
    EXPECT_EQ(calls()[calls().size() - 2], (ParameterCall{"set", "LFPeak", knob(0) / 99.0f}));
    EXPECT_EQ(calls().back(), (ParameterCall{"release", "LFPeak", 0.0}));
    EXPECT_GT(knob(0), 0.0f);
    EXPECT_EQ(host->value("LFPeak"), static_cast<double>(knob(0) / 99.0f));
    char text[32];
    std::snprintf(text, sizeof text, "LF Peak  %.1f", static_cast<double>(knob(0) / 99.0f * 10.0f));
    EXPECT_EQ(shown(), text);

    // The power switch goes to the host as 0 or 1 only.
    host->session->HostChange("Power", 0.0);
    calls().clear();
    ASSERT_TRUE(input.press(view, kPowerSwitch));
    ASSERT_TRUE(input.drag_to(view, NSMakePoint(kPowerSwitch.x, kPowerSwitch.y - 30)));
    ASSERT_TRUE(input.drag_to(view, NSMakePoint(kPowerSwitch.x, kPowerSwitch.y - 60)));
    ASSERT_TRUE(input.release());
    for (const ParameterCall& c : calls()) {
        EXPECT_EQ(c.id, "Power");
        if (c.what == "set") {
            EXPECT_TRUE(c.value == 0.0 || c.value == 1.0) << c.value;
        }
    }
    EXPECT_EQ(calls()[1], (ParameterCall{"set", "Power", 0.0})); // 30 of 99: still off
    EXPECT_EQ(host->value("Power"), 1.0);
    EXPECT_EQ(shown(), " Power On ");
}

TEST_F(AaxViewInput, APressTheHostTakesChangesNothingAndCarriesTheModifierFlags) {
    open_with({{"Power", 1.0}});
    const std::string banner = shown();
    host->container.takesPresses = true;
    // GNUstep's keys: left Alt is Command, right Alt is Option.
    const std::pair<unsigned long, uint32_t> keys[] = {
        {XK_Control_L, 2}, {XK_Alt_R, 4}, {XK_Alt_L, 8}, {XK_Shift_L, 0}};
    for (const auto& k : keys) {
        offers().clear();
        ASSERT_TRUE(input.key(k.first, true));
        ASSERT_TRUE(input.press(view, kMidFreq));
        ASSERT_TRUE(input.drag_to(view, NSMakePoint(kMidFreq.x, kMidFreq.y - 40)));
        ASSERT_TRUE(input.release());
        ASSERT_TRUE(input.click(view, kBypass));
        ASSERT_TRUE(input.key(k.first, false));
        EXPECT_EQ(offers(), (Offers{{"MidFreq", k.second}, {"EQIn", k.second}})) << XKeysymToString(k.first);
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(knob(3), 0.0f);
    EXPECT_EQ(bypass(), 99.0f);
    EXPECT_EQ(shown(), banner);
}

TEST_F(AaxViewInput, TheRightButtonOffersThePressWithSixteenAndEditsNothing) {
    open_with({{"Power", 1.0}});
    ASSERT_TRUE(input.click(view, kLFPeak, 3));
    ASSERT_TRUE(input.click(view, kBypass, 3));
    ASSERT_TRUE(input.click(view, kStatus, 3));
    EXPECT_EQ(offers(), (Offers{{"LFPeak", 16}, {"EQIn", 16}}));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(bypass(), 99.0f);
    EXPECT_EQ(EditorCoreProbe::status(core())->get_pushbutton_latching_value(), 0.0f);
}

TEST_F(AaxViewInput, TheEffectButtonIsAWholeEditAtThePress) {
    open_with({{"Power", 1.0}});
    ASSERT_TRUE(input.press(view, kBypass));
    EXPECT_EQ(offers(), (Offers{{"EQIn", 0}}));
    EXPECT_EQ(calls(), whole_edit("EQIn", 0.0));
    ASSERT_TRUE(input.release());
    EXPECT_EQ(calls(), whole_edit("EQIn", 0.0)); // nothing more at the release
    EXPECT_EQ(host->value("EQIn"), 0.0);
    EXPECT_EQ(shown(), " Effect Out");
}

TEST_F(AaxViewInput, LeftAndRightStepTheFiveProgramsAndWriteTheEightParameters) {
    open_with({{"Power", 1.0}});
    [view stopEditor];
    ASSERT_TRUE(input.click(view, kLeft));
    EXPECT_EQ(shown(), "Manual"); // the first press only names the program
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(offers().empty()); // program buttons are the view's own
    ASSERT_TRUE(input.click(view, kLeft));
    EXPECT_EQ(shown(), "04 Bass Direct");
    EXPECT_EQ(calls(), program_edits(4));
    EXPECT_EQ(knob(0), 0.7f * 99.0f);
    EXPECT_EQ(knob(5), 0.75f * 99.0f);
    EXPECT_EQ(host->value("HFPeak"), static_cast<double>(0.7f));
    calls().clear();
    ASSERT_TRUE(input.click(view, kRight));
    EXPECT_EQ(shown(), "01 Warm Acoustic");
    EXPECT_EQ(calls(), program_edits(1));
    EXPECT_EQ(knob(0), 0.8f * 99.0f);

    // With power off the buttons still step and write, but name nothing.
    tick(125); // the name gives way to the title: the next press only names
    host->session->HostChange("Power", 0.0);
    calls().clear();
    ASSERT_TRUE(input.click(view, kRight));
    EXPECT_EQ(shown(), kDunmereTitle64);
    EXPECT_TRUE(calls().empty());
    ASSERT_TRUE(input.click(view, kRight));
    EXPECT_EQ(calls(), program_edits(2)); // power on with the program
    EXPECT_EQ(knob(7), 99.0f);
}

TEST_F(AaxViewInput, ADoubleClickSetsAKnobToZeroAndTheReleaseEndsItOnceMore) {
    open_with({{"Power", 1.0}, {"MidFreq", 0.6}});
    ASSERT_TRUE(input.double_click(view, kMidFreq));
    const Calls expected = {{"touch", "MidFreq", 0.0},   {"release", "MidFreq", 0.0}, // the first click
                            {"touch", "MidFreq", 0.0},                                // the second press
                            {"touch", "MidFreq", 0.0},   {"set", "MidFreq", 0.0},     // the double click
                            {"release", "MidFreq", 0.0}, {"release", "MidFreq", 0.0}};
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(knob(3), 0.0f);
    EXPECT_EQ(shown(), " Mid Frequency  200 Cycles");

    calls().clear();
    ASSERT_TRUE(input.double_click(view, kPowerSwitch));
    EXPECT_EQ(knob(7), 0.0f); // power off
    EXPECT_EQ(lamp(), 0.0f);
    EXPECT_EQ(host->value("Power"), 0.0);
    EXPECT_TRUE(input.double_click(view, kEmpty));
    EXPECT_EQ([view frame].size.width, 828); // no size to reset
}

TEST_F(AaxViewInput, TheWheelStepsOnePositionAndThePowerSwitchSendsZeroOrOne) {
    open_with({});
    ASSERT_TRUE(input.wheel(view, kLFFreq, 1));
    EXPECT_EQ(calls(), whole_edit("LFFreq", 24.75f / 99.0f));
    EXPECT_EQ(shown(), kDunmereTitle64); // power off: the text stays out of the banner
    calls().clear();
    ASSERT_TRUE(input.wheel(view, kPowerSwitch, 1));
    ASSERT_TRUE(input.wheel(view, kPowerSwitch, -1));
    Calls expected = whole_edit("Power", 1.0);
    for (const ParameterCall& c : whole_edit("Power", 0.0)) expected.push_back(c);
    EXPECT_EQ(calls(), expected);
    EXPECT_TRUE(offers().empty()); // the wheel is not offered
}

TEST_F(AaxViewInput, TheScreenShowsThePanelOneToOne) {
    open_with({{"Power", 1.0}, {"LFPeak", 0.5}});
    const cocoa_test::Pixels shown = cocoa_test::screen_pixels(view);
    ASSERT_EQ(shown.width, 828);
    ASSERT_EQ(shown.height, 161);
    EXPECT_EQ(cocoa_test::differing_pixels(shown, 0, 0, [view panelSurface]->data, 828, 161), 0);
}

// Run by hand for the README's picture, with DUNMERE_SCREENSHOT=docs/aax_view.png
// and --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*', in
// tools/gnustep_test_env.sh.
TEST_F(AaxViewInput, DISABLED_WritesTheScreenshot) {
    const char* path = std::getenv("DUNMERE_SCREENSHOT");
    ASSERT_NE(path, nullptr);
    open_with({{"LFPeak", 0.6},
               {"LFFreq", 0.5},
               {"MidDip", 0.35},
               {"MidFreq", 0.6},
               {"HFPeak", 0.7},
               {"HFFreq", 0.75},
               {"Power", 1.0}});
    ASSERT_TRUE(input.click(view, kLeft));
    cocoa_test::pump_for(0.1); // the banner's text at the next tick
    const cocoa_test::Pixels shown = cocoa_test::screen_pixels(view);
    EXPECT_TRUE(cocoa_test::write_png(shown, path));
}

} // namespace
