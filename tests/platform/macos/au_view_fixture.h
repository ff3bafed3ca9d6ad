#pragma once
// The Audio Unit view as a host meets it: the VeltraneDunmereCocoaView bundle
// loaded through NSBundle, its principal class (the view factory) asked for a
// view of a fake AU component, the view placed in a host window. The stand-in
// of the audio interfaces logs every call; the assertion handler records.
#include "platform/macos/au/VeltraneDunmereCocoaView.h"

#include "editor/editor_core.h"
#include "editor_core_probe.h"
#include "platform/macos/kvx_cocoa_platform.h"
#include "sdk/macos/audio_unit_stand_in.h"
#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/fake_audio_unit.h"
#include "support/cocoa/host_window.h"
#include "support/cocoa/recording_assertion_handler.h"
#include "support/dunmere_title.h"

#include <AudioUnit/AUCocoaUIView.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace au_view_test {

inline NSBundle* au_view_bundle() {
    static NSBundle* bundle = nil;
    if (bundle == nil) {
        cocoa_test::application();
        bundle = [[NSBundle alloc] initWithPath:@DUNMERE_AU_VIEW_BUNDLE];
        [bundle load];
    }
    return bundle;
}

// The panel's points in the view: 20 points in, at magnification 1.
constexpr int kInset = 20;
// Panel centres of the controls, in view points at magnification 1.
constexpr NSPoint kLFPeak = {kInset + 270, 90}, kLFFreq = {kInset + 172, 90}, kMidDip = {kInset + 466, 90};
constexpr NSPoint kMidFreq = {kInset + 368, 90}, kPowerSwitch = {kInset + 728, 123};
constexpr NSPoint kStatus = {kInset + 52, 9}, kPowerButton = {kInset + 810, 9}, kBypass = {kInset + 103, 97};
constexpr NSPoint kEmpty = {kInset + 40, 150};

const std::string kBlank(32, ' ');

class AuView : public testing::Test {
protected:
    AuView() : window(1200, 330) {
        dunmere_audio_unit_reset();
        pool = [[NSAutoreleasePool alloc] init];
    }
    ~AuView() override {
        if (view != nil) {
            [view removeFromSuperview];
            [view release];
        }
        [pool release]; // the views the test made are gone before their listeners
        dunmere_audio_unit_reset();
    }

    id<AUCocoaUIBase> factory() { return [[[[au_view_bundle() principalClass] alloc] init] autorelease]; }
    // The host's way: the factory's view of the AU, kept and put into the window.
    VeltraneDunmereCocoaView* open() {
        view = (VeltraneDunmereCocoaView*)[[factory() uiViewForAudioUnit:au.unit() withSize:NSMakeSize(10, 10)] retain];
        window.add(view);
        return view;
    }
    EditorCore& core() { return *[view editorCore]; }
    float knob(int p) { return EditorCoreProbe::knob(core(), p)->get_rotary_control_value(); }
    // The values of every control a host change can reach.
    std::vector<float> controls() {
        std::vector<float> out;
        for (int p : {0, 1, 2, 3, 4, 5, 7}) out.push_back(knob(p));
        out.push_back(EditorCoreProbe::bypass(core())->get_pushbutton_latching_value());
        out.push_back(EditorCoreProbe::power_button(core())->get_pushbutton_latching_value());
        out.push_back(EditorCoreProbe::lamp(core())->get_lamp_value());
        return out;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) [view guiUpdateCallback];
    }
    // The run loop, until every listener has heard of every change.
    void deliver() {
        EXPECT_TRUE(cocoa_test::pump_until([] { return dunmere_audio_unit_pending_listeners() == 0; }, 10.0));
    }

    static std::vector<DunmereAudioUnitCall> calls(const std::string& name) { return dunmere_audio_unit_calls(name); }

    // The gestures sent, as (type, parameter).
    static std::vector<std::pair<int, int>> gestures() {
        std::vector<std::pair<int, int>> out;
        for (const DunmereAudioUnitCall& c : calls("AUEventListenerNotify"))
            out.push_back({static_cast<int>(c.event), static_cast<int>(c.parameter)});
        return out;
    }
    static std::vector<std::pair<int, int>> release_ends() {
        std::vector<std::pair<int, int>> out;
        for (int p : {0, 1, 2, 3, 4, 5, 7, 6}) out.push_back({kAudioUnitEvent_EndParameterChangeGesture, p});
        return out;
    }
    // The values the view sent, as (parameter, AU value).
    std::vector<std::pair<int, float>> sent() const {
        std::vector<std::pair<int, float>> out;
        for (const DunmereAudioUnitCall& c : calls("AUParameterSet"))
            if (c.object == view) out.push_back({static_cast<int>(c.parameter), c.value});
        return out;
    }

    NSAutoreleasePool* pool;
    cocoa_test::FakeAudioUnit au;
    cocoa_test::AssertionRecorder recorder;
    cocoa_test::HostWindow window;
    VeltraneDunmereCocoaView* view = nil;
};

} // namespace au_view_test
