#pragma once
// The macOS VST3 plug-in as a host meets it: the Dunmere-VST3 bundle loaded
// as a macOS host loads it, bundleEntry called, the processor and controller
// made through GetPluginFactory by our VST3 test host (which records what the
// controller reports), and the plug-view attached to the host's NSView of a
// GNUstep window.
#include "platform/macos/vst3/VeltraneDunmereVST3CocoaView.h"

#include "../editor_core_probe.h"
#include "platform/macos/kvx_cocoa_platform.h"
#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/host_window.h"
#include "tools/testhosts/plugin_bundle_macos.h"
#include "tools/testhosts/vst3_test_host.h"
#include "vst3/CPlugIDs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mac_vst3_test {

using namespace vst3test;

// The bundle, loaded and entered once per process.
inline const MacPluginBundle& plugin_bundle() {
    static const MacPluginBundle* bundle = [] {
        cocoa_test::application();
        MacPluginBundle* b = new MacPluginBundle(DUNMERE_VST3_MAC_BUNDLE);
        auto entry = reinterpret_cast<bool (*)(void*)>(b->symbol("bundleEntry"));
        if (entry == nullptr || !entry(b->bundle_ref())) ADD_FAILURE() << "bundleEntry failed";
        return b;
    }();
    return *bundle;
}

inline Ref<IPluginFactory> plugin_factory() {
    auto get = reinterpret_cast<IPluginFactory* (*)()>(plugin_bundle().symbol("GetPluginFactory"));
    return Ref<IPluginFactory>(get != nullptr ? get() : nullptr);
}

// View points of the controls at magnification 1: the panel starts 20 points in.
constexpr NSPoint kLeft = {20 + 776, 9}, kRight = {20 + 810, 9};
constexpr NSPoint kBypass = {20 + 103, 97}, kMidDip = {20 + 466, 90}, kEmpty = {20 + 40, 150};

class MacVst3 : public testing::Test {
protected:
    MacVst3() : window(1800, 400) {}
    void SetUp() override {
        ASSERT_TRUE(plugin_bundle().loaded()) << plugin_bundle().error();
        plug.reset(new PluginPair(plugin_factory()));
    }
    void TearDown() override {
        if (view) view->removed();
        view.reset();
        plug.reset();
    }

    // The controller's editor at the size it last heard of, in the host's view.
    VeltraneDunmereVST3CocoaView* attach() {
        view = Ref<IPlugView>(plug->controller->createView("editor"));
        EXPECT_TRUE(view);
        if (!view) return nil;
        EXPECT_EQ(view->attached(window.host_view(), "NSView"), kResultOk);
        window.show_now();
        return cocoa_view();
    }
    VeltraneDunmereVST3CocoaView* cocoa_view() const {
        NSArray* views = [window.host_view() subviews];
        return [views count] > 0 ? (VeltraneDunmereVST3CocoaView*)[views lastObject] : nil;
    }
    EditorCore& core() const { return *[cocoa_view() editorCore]; }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) [cocoa_view() guiUpdateCallback];
    }
    float knob(int p) const { return EditorCoreProbe::knob(core(), p)->get_rotary_control_value(); }
    std::string shown() const { return core().banner_shown(); }
    IEditController* controller() const { return plug->controller.get(); }
    std::vector<HandlerCall>& reported() { return plug->handler->calls; }

    cocoa_test::HostWindow window;
    std::unique_ptr<PluginPair> plug;
    Ref<IPlugView> view;
};

} // namespace mac_vst3_test
