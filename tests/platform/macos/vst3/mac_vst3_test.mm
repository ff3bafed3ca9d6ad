// The macOS VST3 plug-in through the test host, without input: the module's
// entry points, the view the plug-view makes at the host's sizes, the grey
// look of the host's bypass, what the view starts with, closing, and the
// audio against the Linux test bundle.
#include "mac_vst3_fixture.h"
#include "support/dunmere_title.h"

#include <cstdio>
#include <cstring>

using namespace mac_vst3_test;

namespace {

TEST_F(MacVst3, OneFactoryAndTheNSViewPlatform) {
    Ref<IPluginFactory> a = plugin_factory(), b = plugin_factory();
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->countClasses(), 2);
    Ref<IPlugView> v(controller()->createView("editor"));
    EXPECT_EQ(v->isPlatformTypeSupported("NSView"), kResultTrue);
    EXPECT_EQ(v->isPlatformTypeSupported("HWND"), kInvalidArgument);
    EXPECT_EQ(v->attached(window.host_view(), "HWND"), kInvalidArgument);
    EXPECT_EQ(cocoa_view(), nil);
}

TEST_F(MacVst3, HostSizesGiveMagnificationAndPanelOffset) {
    struct Case {
        int width, height;
        float magnification;
        int x;
    };
    const Case cases[] = {{868, 161, 1.0f, 20}, {1736, 322, 2.0f, 40}, {1736, 161, 1.0f, 454}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        // The controller makes views at the size the last one reported.
        controller()->setParamNormalized(98, c.width);
        controller()->setParamNormalized(99, c.height);
        testing::internal::CaptureStdout();
        VeltraneDunmereVST3CocoaView* v = attach();
        std::fflush(stdout);
        EXPECT_NE(testing::internal::GetCapturedStdout().find(
                      "** INFO ** Dunmere-VST3: Using retinaDisplayScale of 1.000000\n"),
                  std::string::npos);
        ASSERT_NE(v, nil);
        EXPECT_EQ([v frame].size.width, c.width);
        EXPECT_EQ([v frame].size.height, c.height);
        EXPECT_EQ(core().geometry().zoom, c.magnification);
        EXPECT_EQ(core().geometry().panel_x, c.x);
        EXPECT_EQ([v mainPixmap]->width, static_cast<uint32_t>(c.width));
        view->removed();
        view.reset();
        [pool release];
    }
    // The host resizes an open view through the plug-view, never below 868 x 161.
    VeltraneDunmereVST3CocoaView* v = attach();
    ViewRect big{0, 0, 1736, 322};
    EXPECT_EQ(view->onSize(&big), kResultOk);
    EXPECT_EQ([v frame].size.width, 1736);
    EXPECT_EQ(core().geometry().zoom, 2.0f);
    EXPECT_EQ(core().geometry().panel_x, 40);
    EXPECT_EQ([v mainPixmap]->width, 1736u);
    ViewRect small{0, 0, 500, 100};
    EXPECT_EQ(view->onSize(&small), kResultOk);
    EXPECT_EQ([v frame].size.width, 868);
    EXPECT_EQ([v frame].size.height, 161);
    EXPECT_EQ(core().geometry().panel_x, 20);
}

TEST_F(MacVst3, TheViewStartsWithTheControllersValuesAndPreset) {
    controller()->setParamNormalized(8, 0.45); // preset 2 "Warm Vox", then changed
    controller()->setParamNormalized(2, 0.5);
    controller()->setParamNormalized(6, 0.0);
    controller()->setParamNormalized(7, 1.0);
    reported().clear();
    attach();
    EXPECT_EQ(knob(2), 0.5f * 99.0f);
    EXPECT_EQ(knob(7), 99.0f);
    EXPECT_EQ(EditorCoreProbe::bypass(core())->get_pushbutton_latching_value(), 0.0f);
    EXPECT_EQ(core().current_program(), 2);
    EXPECT_EQ(shown(), kDunmereTitle64);
    EXPECT_TRUE(reported().empty());
}

TEST_F(MacVst3, HostBypassGreysThePanelAndItsEndRestoresIt) {
    attach();
    controller()->setParamNormalized(97, 1.0);
    tick();
    EXPECT_TRUE(core().grey());
    EXPECT_TRUE([cocoa_view() needsDisplay]);
    controller()->setParamNormalized(97, 0.0);
    tick();
    EXPECT_FALSE(core().grey());
}

// The plug-view stops the timer before it releases the view, and the view,
// which the host may still hold, no longer reaches the controller.
TEST_F(MacVst3, RemovalStopsTheViewAndLetsGoOfTheController) {
    VeltraneDunmereVST3CocoaView* v = [attach() retain];
    ASSERT_NE([v guiUpdateTimer], nil);
    view->removed();
    EXPECT_EQ([v guiUpdateTimer], nil);
    EXPECT_EQ([v controller], nullptr);
    EXPECT_EQ([v superview], nil);
    reported().clear();
    [v mouseUp:nil];
    cocoa_test::pump_for(0.1);
    EXPECT_TRUE(reported().empty());
    [v release];
    view.reset();
}

TEST_F(MacVst3, AudioEqualsTheLinuxBundle) {
    PluginPair linux_plug;
    const int frames = 1024;
    Audio mac_audio(2, 2, frames), linux_audio(2, 2, frames);
    for (PluginPair* p : {plug.get(), &linux_plug}) {
        ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
        ASSERT_EQ(p->processor->setupProcessing(setup), kResultOk);
        ASSERT_EQ(p->component->setActive(true), kResultOk);
        ASSERT_EQ(p->processor->setProcessing(true), kResultOk);
    }
    for (int from = 0; from < frames; from += 256) {
        Ref<ParamChanges> mac_changes(new ParamChanges), linux_changes(new ParamChanges);
        for (ParamChanges* c : {mac_changes.get(), linux_changes.get()}) {
            if (from == 0) {
                c->add(0, {0.8});
                c->add(3, {0.6});
                c->add(4, {0.4, 0.7});
            }
            if (from == 512) c->add(kParamHostBypass, {1.0});
        }
        ASSERT_EQ(mac_audio.process(plug->processor.get(), from, 256, mac_changes.get()), kResultOk);
        ASSERT_EQ(linux_audio.process(linux_plug.processor.get(), from, 256, linux_changes.get()), kResultOk);
    }
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(std::memcmp(mac_audio.out[c].data(), linux_audio.out[c].data(), frames * sizeof(float)), 0) << c;
    EXPECT_NE(std::memcmp(mac_audio.out[0].data(), mac_audio.in[0].data(), 256 * sizeof(float)), 0);
}

} // namespace
