#pragma once
// The macOS AAX editor as a host meets it: the built plug-in bundle
// (VeltraneDunmere.aaxplugin) opened by the AAX test host over our AAX layer,
// an instance of its stereo effect, its editor made by the effect's GUI
// factory with a recording parameter object, and a view container of the
// host's around a host NSView in a GNUstep window. The editor loads its GUI
// bundle from the plug-in's resources and places the view in that NSView.
#include "platform/macos/aax/VeltraneDunmere_AAX_CocoaView.h"

#include "../editor_core_probe.h"
#include "Dunmere_Defs.h"
#include "editor/editor_core.h"
#include "platform/macos/kvx_cocoa_platform.h"
#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/host_window.h"
#include "support/dunmere_title.h"
#include "tools/testhosts/aax_test_module.h"
#include "tools/testhosts/aax_test_gui_host.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace aax_view_test {

using aax_test::ParameterCall;
using aax_test::RecordingViewContainer;

const std::string kPluginBundle = DUNMERE_AAX_PLUGIN_BUNDLE;
const std::string kPluginExecutable = DUNMERE_AAX_PLUGIN_EXECUTABLE;

// A plug-in module, loaded once per process as a host keeps it.
inline aax_test::Module& plugin() {
    static aax_test::Module* module =
        new aax_test::Module(kPluginBundle + "/" + kPluginExecutable, PluginModule::kStaysMapped);
    return *module;
}

// Panel centres of the controls, in view points (the panel is 1:1).
constexpr NSPoint kLFPeak = {270, 72}, kLFFreq = {172, 72}, kMidDip = {466, 72}, kMidFreq = {368, 72};
constexpr NSPoint kPowerSwitch = {728, 105}, kBypass = {103, 79}, kStatus = {52, 9};
constexpr NSPoint kLeft = {776, 9}, kRight = {810, 9}, kEmpty = {40, 150};

const std::string kBlank(32, ' ');
const char* const kIds[8] = {"LFPeak", "LFFreq", "MidDip", "MidFreq", "HFPeak", "HFFreq", "EQIn", "Power"};

// One effect instance of a loaded module, with its editor and the host's window.
class AaxEditorHost {
public:
    explicit AaxEditorHost(aax_test::Module& module, CGFloat width = 900, CGFloat height = 200)
        : window(width, height), container(AAX_eViewContainer_Type_NSView, window.host_view()) {
        described = module.Register(collection);
        const aax_test::EffectDescriptor* effect = collection.Effect(kEffectID_DunmereStereo);
        if (!effect) return;
        instance = std::make_unique<aax_test::Instance>(*effect, 48000.0f);
        session = std::make_unique<aax_test::EditorSession>(*effect, *instance);
    }
    ~AaxEditorHost() {
        session.reset(); // closes a window still open, then the editor goes
        instance.reset();
    }

    // The plug-in's own value of a parameter, as the host sets it.
    void set(const char* id, double value) { instance->Parameters().SetParameterNormalizedValue(id, value); }
    double value(const char* id) {
        double v = -1.0;
        instance->Parameters().GetParameterNormalizedValue(id, &v);
        return v;
    }
    // The view the editor placed in the host's view, or nil.
    VeltraneDunmere_AAX_CocoaView* shown_view() {
        // The list of subviews holds them until its pool goes.
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        NSArray* subviews = [window.host_view() subviews];
        VeltraneDunmere_AAX_CocoaView* v = [subviews count] ? [subviews lastObject] : nil;
        [pool release];
        return v;
    }

    AAX_Result described = 0;
    aax_test::Collection collection;
    std::unique_ptr<aax_test::Instance> instance;
    std::unique_ptr<aax_test::EditorSession> session;
    cocoa_test::HostWindow window;
    RecordingViewContainer container;
};

class AaxView : public testing::Test {
protected:
    AaxView() : pool([[NSAutoreleasePool alloc] init]) { cocoa_test::application(); }
    ~AaxView() override {
        host.reset();
        [pool release];
    }
    void SetUp() override {
        ASSERT_TRUE(plugin().Started()) << plugin().Error();
        host = std::make_unique<AaxEditorHost>(plugin());
        ASSERT_EQ(host->described, 0);
        ASSERT_NE(host->session->Editor(), nullptr);
    }

    // The host's window opens: the view is made, bound, started and shown.
    VeltraneDunmere_AAX_CocoaView* open() {
        host->session->Open(&host->container);
        view = host->shown_view();
        return view;
    }
    EditorCore& core() { return *[view editorCore]; }
    std::string shown() { return core().banner_shown(); }
    float knob(int p) { return EditorCoreProbe::knob(core(), p)->get_rotary_control_value(); }
    float bypass() { return EditorCoreProbe::bypass(core())->get_pushbutton_latching_value(); }
    float lamp() { return EditorCoreProbe::lamp(core())->get_lamp_value(); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) [view guiUpdateCallback];
    }
    std::vector<ParameterCall>& calls() { return host->session->Parameters().calls; }
    std::vector<RecordingViewContainer::Offer>& offers() { return host->container.offers; }
    // Touch, set value, release of one parameter.
    static std::vector<ParameterCall> whole_edit(const char* id, double value) {
        return {{"touch", id, 0.0}, {"set", id, value}, {"release", id, 0.0}};
    }

    NSAutoreleasePool* pool;
    std::unique_ptr<AaxEditorHost> host;
    VeltraneDunmere_AAX_CocoaView* view = nil;
};

} // namespace aax_view_test
