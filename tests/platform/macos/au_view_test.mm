// The Audio Unit view made by its factory, without input: sizes, backing
// scale, binding and the listener, edits in the AU's units, the banner's
// countdown, the assertion-handler reports and the view's teardown.
#include "au_view_fixture.h"

#include "support/cocoa/pixels.h"

#include <cstdio>
#include <cstring>

using namespace au_view_test;

namespace {

TEST_F(AuView, FactoryMakesTheViewAtTheUISizeOfTheAU) {
    struct Case {
        float ui_size;
        OSStatus read;
        int width, height;
        float magnification;
    };
    const Case cases[] = {
        {1.0f, noErr, 868, 161, 1.0f},  {2.0f, noErr, 1696, 322, 2.0f}, {1.5f, noErr, 1282, 242, 1.5f},
        {2.5f, noErr, 1696, 322, 2.0f}, // held to the component's range
        {0.5f, noErr, 868, 161, 1.0f},  {NAN, noErr, 868, 161, 1.0f},   {2.0f, -10878, 868, 161, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ui_size << " " << c.read);
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        au.set_value(8, c.ui_size);
        if (c.read != noErr) dunmere_audio_unit_fail("AudioUnitGetParameter", c.read);
        VeltraneDunmereCocoaView* v = (VeltraneDunmereCocoaView*)[factory() uiViewForAudioUnit:au.unit()
                                                                                      withSize:NSMakeSize(1, 1)];
        const NSRect frame = [v frame];
        EXPECT_EQ(frame.size.width, c.width);
        EXPECT_EQ(frame.size.height, c.height);
        const EditorGeometry& g = [v editorCore]->geometry();
        EXPECT_EQ(g.zoom, c.magnification);
        EXPECT_EQ(g.panel_x, 20);
        kvx_pixmap* back = [v mainPixmap];
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->width, static_cast<uint32_t>(c.width));
        EXPECT_EQ(back->height, static_cast<uint32_t>(c.height));
        [pool release];
    }
    id<AUCocoaUIBase> f = factory();
    EXPECT_EQ([f interfaceVersion], 0u);
    EXPECT_STREQ([[(NSObject*)f description] UTF8String], "Dunmere");
}

TEST_F(AuView, BackingScaleOutsideOneToTwoCountsAsOneAndIsLogged) {
    for (double scale : {3.0, 0.5, 2.0}) {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        dunmere_gnustep_set_backing_scale_factor(scale);
        testing::internal::CaptureStdout();
        VeltraneDunmereCocoaView* v = (VeltraneDunmereCocoaView*)[factory() uiViewForAudioUnit:au.unit()
                                                                                      withSize:NSMakeSize(1, 1)];
        std::fflush(stdout);
        const std::string log = testing::internal::GetCapturedStdout();
        const double used = scale == 2.0 ? 2.0 : 1.0;
        char line[96];
        std::snprintf(line, sizeof line, "** INFO ** Dunmere-AU: Using retinaDisplayScale of %f\n", used);
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ([v retinaDisplayScale], used);
        EXPECT_EQ([v mainPixmap]->width, static_cast<uint32_t>(868 * used));
        [pool release];
    }
    dunmere_gnustep_set_backing_scale_factor(1.0);
}

TEST_F(AuView, AScreenOfAnotherScaleRebuildsTheBackBufferAndTheSameScaleDoesNothing) {
    open();
    [view stopEditor]; // no tick may ask for a redraw here
    window.show_now();
    EXPECT_EQ([view mainPixmap]->width, 868u);
    testing::internal::CaptureStdout();
    dunmere_gnustep_set_backing_scale_factor(2.0);
    std::fflush(stdout);
    EXPECT_NE(
        testing::internal::GetCapturedStdout().find("** INFO ** Dunmere-AU: backingScaleFactor changed to 2.000000"),
        std::string::npos);
    kvx_pixmap* after = [view mainPixmap];
    EXPECT_EQ(after->width, 1736u);
    EXPECT_EQ(after->height, 322u);
    EXPECT_TRUE([view needsDisplay]);
    window.show_now();
    // The panel is stretched by 2 into the back buffer, 40 pixels in.
    const kvx_pixmap* panel = [view panelSurface];
    EXPECT_EQ(std::memcmp(after->data + (2 * 100 * after->width + 40 + 2 * 300) * 4,
                          panel->data + (100 * panel->width + 300) * 4, 3),
              0);
    dunmere_gnustep_set_backing_scale_factor(2.0);
    EXPECT_EQ([view mainPixmap], after);
    EXPECT_FALSE([view needsDisplay]);
    dunmere_gnustep_set_backing_scale_factor(1.0);
    EXPECT_EQ([view retinaDisplayScale], 1.0);
}

TEST_F(AuView, BindingPullsTheNineValuesInTheAUsUnits) {
    const float values[9] = {10.0f, 4.0f, 0.0f, 10.0f, 5.0f, 2.0f, 1.0f, 1.0f, 1.5f};
    for (int p = 0; p < 9; ++p) au.set_value(p, values[p]);
    open();
    EXPECT_EQ(knob(0), 99.0f);
    EXPECT_EQ(knob(1), 99.0f);
    EXPECT_EQ(knob(3), 99.0f);
    EXPECT_EQ(knob(4), 49.5f);
    EXPECT_EQ(knob(5), 49.5f);
    EXPECT_EQ(EditorCoreProbe::bypass(core())->get_pushbutton_latching_value(), 0.0f); // 1 is effect out
    EXPECT_EQ(knob(7), 99.0f);
    EXPECT_EQ(EditorCoreProbe::power_button(core())->get_pushbutton_latching_value(), 99.0f);
    EXPECT_EQ(EditorCoreProbe::lamp(core())->get_lamp_value(), 99.0f);
    EXPECT_EQ(core().ui_size(), 0.5f);

    const std::vector<DunmereAudioUnitCall> created = calls("AUListenerCreate");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].object, view);
    EXPECT_FLOAT_EQ(created[0].value, 0.02f);
    const std::vector<DunmereAudioUnitCall> added = calls("AUListenerAddParameter");
    ASSERT_EQ(added.size(), 9u);
    for (int p = 0; p < 9; ++p) {
        EXPECT_EQ(added[p].parameter, static_cast<AudioUnitParameterID>(p));
        EXPECT_EQ(added[p].unit, au.unit());
        EXPECT_EQ(added[p].scope, kAudioUnitScope_Global);
        EXPECT_EQ(added[p].object, nullptr);
    }
    // Each value is read, set back with the view as the sender, and announced.
    const std::vector<DunmereAudioUnitCall> sets = calls("AUParameterSet");
    ASSERT_EQ(sets.size(), 9u);
    EXPECT_EQ(sets[3].object, view);
    EXPECT_EQ(sets[3].value, 10.0f);
    EXPECT_EQ(calls("AUParameterListenerNotify").size(), 9u);
    EXPECT_TRUE(calls("AUEventListenerNotify").empty());
    EXPECT_TRUE(recorder.reports().empty());
}

TEST_F(AuView, HostChangesArriveOnTheRunLoopAndTheViewsOwnEditsDoNotComeBack) {
    open();
    const std::string banner = core().banner_shown();
    ASSERT_EQ(au.host_change(2, 5.0f), noErr);
    EXPECT_EQ(knob(2), 0.0f); // not before the run loop delivers
    deliver();
    EXPECT_EQ(knob(2), 49.5f);
    EXPECT_EQ(core().banner_shown(), banner); // host changes write no text
    EXPECT_TRUE(calls("AUEventListenerNotify").empty());

    [view setParameterAutomated:1:1.0f];
    EXPECT_EQ(au.value(1), 4.0f);
    deliver();
    EXPECT_EQ(knob(1), 0.0f);

    // Ids beyond 8 are neither sent nor taken.
    dunmere_audio_unit_clear_calls();
    [view setParameterAutomated:9:1.0f];
    EXPECT_TRUE(calls("AUParameterSet").empty());
    const std::vector<float> before = controls();
    const float ui_size = core().ui_size();
    for (int id : {9, 12, -1}) {
        const AudioUnitParameter other = au.parameter(id);
        [view _parameterListener:NULL parameter:&other value:1.0f];
    }
    EXPECT_EQ(controls(), before);
    EXPECT_EQ(core().ui_size(), ui_size);
    EXPECT_EQ(core().banner_shown(), banner);
    EXPECT_TRUE(dunmere_audio_unit_calls().empty());
}

TEST_F(AuView, AnswersAppKitAsAnOpaqueViewThatTakesTheFirstClickAndNeverMovesTheWindow) {
    open();
    EXPECT_TRUE([view isOpaque]);
    EXPECT_TRUE([view acceptsFirstResponder]);
    EXPECT_TRUE([view acceptsFirstMouse:nil]);
    EXPECT_FALSE([view mouseDownCanMoveWindow]);
}

// The 20 ms timer ticks while the run loop runs in any of its three modes:
// the default one, a modal panel's and the mouse tracking's; never in others.
TEST_F(AuView, TheTimerTicksInTheDefaultModalPanelAndEventTrackingModes) {
    open();
    for (NSString* mode : {NSDefaultRunLoopMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode}) {
        SCOPED_TRACE([mode UTF8String]);
        const int from = core().banner_countdown();
        EXPECT_TRUE(cocoa_test::pump_until([&] { return core().banner_countdown() < from; }, 2.0, mode));
    }
    const int from = core().banner_countdown();
    cocoa_test::pump_for(0.2, @"DunmereOtherRunLoopMode");
    EXPECT_EQ(core().banner_countdown(), from);
}

TEST_F(AuView, EditsAndGesturesGoToTheAUInItsUnits) {
    open();
    const void* listener = calls("AUListenerAddParameter").at(0).listener;
    dunmere_audio_unit_clear_calls();
    [view setParameterAutomated:1:49.5f / 99.0f];
    [view setParameterAutomated:3:1.0f];
    [view setParameterAutomated:0:49.5f / 99.0f];
    [view setParameterAutomated:6:1.0f];
    [view setParameterAutomated:7:1.0f];
    [view setParameterAutomated:8:0.25f];
    const std::vector<std::pair<int, float>> expected = {{1, 2.0f}, {3, 10.0f}, {0, 5.0f},
                                                         {6, 0.0f}, {7, 1.0f},  {8, 1.25f}};
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(au.value(6), 0.0f);
    EXPECT_EQ(au.value(8), 1.25f);
    EXPECT_EQ(calls("AUParameterSet")[0].listener, listener); // so it does not come back
    [view beginEdit:3];
    [view endEdit:3];
    const std::vector<std::pair<int, int>> gestures_sent = {{kAudioUnitEvent_BeginParameterChangeGesture, 3},
                                                            {kAudioUnitEvent_EndParameterChangeGesture, 3}};
    EXPECT_EQ(gestures(), gestures_sent);
    EXPECT_EQ(calls("AUEventListenerNotify")[0].listener, nullptr);
    EXPECT_EQ(calls("AUEventListenerNotify")[0].unit, au.unit());
}

TEST_F(AuView, AHostChangeOfTheUISizeWaitsForTheNextResize) {
    open();
    au.host_change(8, 2.0f);
    deliver();
    EXPECT_EQ(core().ui_size(), 1.0f);
    EXPECT_EQ([view frame].size.width, 868);
}

TEST_F(AuView, BannerShowsTheTitleAgainAtElevenTwentyFiveAndGoesBlankAtOneTwentyFive) {
    open();
    [view stopEditor]; // the ticks are driven here
    EXPECT_EQ(core().banner_shown(), kDunmereTitle64);
    EXPECT_EQ(core().banner_countdown(), 1250);
    tick(125);
    EXPECT_EQ(core().banner_countdown(), 1125);
    EXPECT_EQ(core().banner_shown(), kDunmereTitle64);
    tick(999);
    EXPECT_EQ(core().banner_shown(), kDunmereTitle64);
    tick();
    EXPECT_EQ(core().banner_shown(), kBlank);
    EXPECT_EQ(EditorCoreProbe::status(core())->get_pushbutton_latching_value(), 0.0f);
    cocoa_test::pump_for(0.1);
    EXPECT_EQ(core().banner_countdown(), 125); // no timer after stopEditor
}

TEST_F(AuView, AViewThatNeverGotAnAUTearsDownWithoutListenerCalls) {
    Class view_class = [au_view_bundle() classNamed:@"VeltraneDunmereCocoaView"];
    ASSERT_NE(view_class, nil);
    id v = [[view_class alloc] initWithFrame:NSMakeRect(0, 0, 868, 161)];
    [v startEditorMain];
    [v beginEdit:0];
    [v setParameterAutomated:0:1.0f];
    [v release];
    cocoa_test::pump_for(0.05);
    EXPECT_TRUE(dunmere_audio_unit_calls().empty());
    EXPECT_TRUE(recorder.reports().empty());
}

TEST_F(AuView, TheTimerHoldsNoViewAndNoTickReachesAFreedOne) {
    Class view_class = [au_view_bundle() classNamed:@"VeltraneDunmereCocoaView"];
    VeltraneDunmereCocoaView* v = [[view_class alloc] initWithFrame:NSMakeRect(0, 0, 868, 161)];
    [v setAU:au.unit()];
    const NSUInteger held = [v retainCount];
    [v startEditorMain];
    EXPECT_EQ([v retainCount], held);
    ASSERT_NE([v guiUpdateTimer], nil);
    EXPECT_TRUE(cocoa_test::pump_until([&] { return [v editorCore]->banner_countdown() < 1250; })); // it ticks
    [v release];
    cocoa_test::pump_for(0.1); // a tick here would reach freed memory
    EXPECT_EQ(dunmere_audio_unit_listener_count(), 0);
}

TEST_F(AuView, FailedListenerAndSyncCallsGoToTheAssertionHandler) {
    struct Case {
        const char* call;
        std::string description;
        int listeners; // alive afterwards, with the view
    };
    const Case cases[] = {
        {"AUListenerCreate", "[VeltraneDunmere_CocoaView _addListeners] AUListenerCreate()", 0},
        {"AUListenerAddParameter", "[VeltraneDunmere_CocoaView _addListeners] AUListenerAddParameter()", 1},
        {"AUParameterSet", "[VeltraneDunmere_CocoaView synchronizeUIWithParameterValues] (x.2)", 1},
        {"AUParameterListenerNotify", "[VeltraneDunmere_CocoaView synchronizeUIWithParameterValues] (x.3)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        const size_t before = recorder.reports().size();
        dunmere_audio_unit_fail(c.call, paramErr);
        NSView* v = [factory() uiViewForAudioUnit:au.unit() withSize:NSMakeSize(1, 1)];
        // The first report is the failure (a raising handler ends the binding there).
        ASSERT_GT(recorder.reports().size(), before);
        const cocoa_test::AssertionReport& r = recorder.reports()[before];
        EXPECT_EQ(r.description, c.description);
        EXPECT_EQ(r.object, v);
        EXPECT_NE(r.file.find("VeltraneDunmereCocoaView.mm"), std::string::npos);
        EXPECT_GT(r.line, 0);
        EXPECT_EQ(dunmere_audio_unit_listener_count(), c.listeners);
        [pool release];
        EXPECT_EQ(dunmere_audio_unit_listener_count(), 0); // the view took its listener along
    }
    // A read that fails while binding; the factory's own read only falls back.
    au.fail_reads(kAudioUnitErr_InvalidParameter);
    NSView* v = [factory() uiViewForAudioUnit:au.unit() withSize:NSMakeSize(1, 1)];
    EXPECT_EQ([v frame].size.width, 868);
    EXPECT_EQ(recorder.descriptions().back(), "[VeltraneDunmere_CocoaView synchronizeUIWithParameterValues] (x.1)");
}

TEST_F(AuView, AFailedRemovalIsReportedAndTheViewStillGoes) {
    Class view_class = [au_view_bundle() classNamed:@"VeltraneDunmereCocoaView"];
    VeltraneDunmereCocoaView* v = [[view_class alloc] initWithFrame:NSMakeRect(0, 0, 868, 161)];
    [v setAU:au.unit()];
    [v startEditorMain];
    dunmere_audio_unit_fail("AUListenerRemoveParameter", paramErr);
    [v release];
    EXPECT_EQ(recorder.descriptions(),
              std::vector<std::string>{"[VeltraneDunmere_CocoaView _removeListeners] AUListenerRemoveParameter()"});
    EXPECT_EQ(dunmere_audio_unit_listener_count(), 0);
    cocoa_test::pump_for(0.05); // and no tick of its timer
}

} // namespace
