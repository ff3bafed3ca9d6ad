#pragma once
// The macOS VST2 plug-in as a host meets it: the Dunmere-VST bundle loaded
// as a macOS host loads it, an instance made through VSTPluginMain by our
// VST2 test host (which records every call the plug-in makes to the host),
// and the editor opened into the host's NSView of a GNUstep window.
#include "platform/macos/vst2/VeltraneDunmereVSTCocoaView.h"

#include "../editor_core_probe.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/host_window.h"
#include "tools/testhosts/plugin_bundle_macos.h"
#include "tools/testhosts/vst2_test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mac_vst2_test {

inline const MacPluginBundle& plugin_bundle() {
    static const MacPluginBundle* bundle = (cocoa_test::application(), new MacPluginBundle(DUNMERE_VST2_MAC_BUNDLE));
    return *bundle;
}

inline Vst2Module::Entry plugin_entry() {
    return reinterpret_cast<Vst2Module::Entry>(plugin_bundle().symbol("VSTPluginMain"));
}

// View points of the controls at magnification 1: the panel starts 20 points in.
constexpr NSPoint kLeft = {20 + 776, 9}, kRight = {20 + 810, 9}, kStatus = {20 + 52, 9};
constexpr NSPoint kBypass = {20 + 103, 97}, kPowerSwitch = {20 + 728, 123}, kMidDip = {20 + 466, 90};
constexpr NSPoint kEmpty = {20 + 40, 150}, kGrip = {862, 155};

// The host calls of one kind, as (index, value or opt).
struct HostEvent {
    VstInt32 opcode;
    VstInt32 index;
    float value;
    bool operator==(const HostEvent& o) const { return opcode == o.opcode && index == o.index && value == o.value; }
};

class MacVst2 : public testing::Test {
protected:
    MacVst2() : window(1800, 400) {}
    void SetUp() override {
        ASSERT_TRUE(plugin_bundle().loaded()) << plugin_bundle().error();
        host.reset(new Vst2TestHost(plugin_entry()));
        ASSERT_NE(host->effect(), nullptr);
    }
    // effClose: the plug-in goes, and closes a view still open.
    void TearDown() override { host.reset(); }

    VeltraneDunmereVSTCocoaView* open_editor() {
        EXPECT_EQ(host->dispatch(effEditOpen, 0, 0, window.host_view()), 1);
        window.show_now();
        return view();
    }
    void close_editor() { host->dispatch(effEditClose); }
    // The editor's view in the host's view, or nil.
    VeltraneDunmereVSTCocoaView* view() const {
        NSArray* views = [window.host_view() subviews];
        return [views count] > 0 ? (VeltraneDunmereVSTCocoaView*)[views lastObject] : nil;
    }
    EditorCore& core() const { return *[view() editorCore]; }
    NSSize view_size() const { return [view() frame].size; }
    ERect rect() {
        ERect* r = nullptr;
        EXPECT_EQ(host->dispatch(effEditGetRect, 0, 0, &r), 1);
        return r ? *r : ERect{-1, -1, -1, -1};
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) [view() guiUpdateCallback];
    }
    std::string shown() const { return core().banner_shown(); }
    float knob(int p) const { return EditorCoreProbe::knob(core(), p)->get_rotary_control_value(); }

    // What the plug-in told the host of edits: automation, begin and end.
    std::vector<HostEvent> edits() const {
        std::vector<HostEvent> out;
        for (const Vst2HostCall& c : host->calls())
            if (c.opcode == audioMasterAutomate || c.opcode == audioMasterBeginEdit || c.opcode == audioMasterEndEdit)
                out.push_back({c.opcode, c.index, c.opcode == audioMasterAutomate ? c.opt : 0.0f});
        return out;
    }
    static std::vector<HostEvent> release_ends() {
        std::vector<HostEvent> out;
        for (int p : {0, 1, 2, 3, 4, 5, 7, 6}) out.push_back({audioMasterEndEdit, p, 0.0f});
        return out;
    }

    cocoa_test::HostWindow window;
    std::unique_ptr<Vst2TestHost> host;
};

} // namespace mac_vst2_test
