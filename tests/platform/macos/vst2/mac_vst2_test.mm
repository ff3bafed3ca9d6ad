// The macOS VST2 plug-in through the test host, without input: the answers
// of this build, the editor's rectangle and view sizes, what reaches a view
// opened later, the grey look, closing, and the audio against the Linux build.
#include "mac_vst2_fixture.h"

#include "support/cocoa/pixels.h"
#include "support/dunmere_title.h"
#include "tests/vst2/vst2_test_support.h"

#include <cstdio>
#include <cstring>

using namespace mac_vst2_test;

namespace {

TEST_F(MacVst2, AnswersOfTheMacBuild) {
    char cockos[] = "hasCockosViewAsConfig";
    for (int i = 0; i < 2; ++i) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(host->dispatch(effCanDo, 0, 0, cockos), static_cast<VstIntPtr>(0xbeef0000u));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "** INFO ** Dunmere Using Cocoa UI for 32Bit\n");
    }
    char bypass[] = "bypass", size_window[] = "sizeWindow";
    EXPECT_EQ(host->dispatch(effCanDo, 0, 0, bypass), 1);
    EXPECT_EQ(host->dispatch(effCanDo, 0, 0, size_window), 0);
    EXPECT_EQ(host->string_call(effGetProductString).text, "Stereo Mid Range EQ");
    EXPECT_EQ(host->dispatch(effGetVendorVersion), 2010);
    EXPECT_EQ(host->string_call(effGetEffectName).text, "Dunmere");
    EXPECT_EQ(host->string_call(effGetVendorString).text, "VeltraneDSP");

    // Power starts off, in the plug-in and in every user program.
    EXPECT_EQ(host->getParameter(7), 0.0f);
    EXPECT_EQ(host->parameterDisplay(7), "Off");
    EXPECT_EQ(host->getParameter(6), 1.0f);
    EXPECT_EQ(host->programName(), "01 User Preset 1");
    // A program sends its values in index order; the factory ones power on.
    host->clearCalls();
    host->dispatch(effSetProgram, 0, 4);
    EXPECT_EQ(host->programName(), "05 Warm Acoustic");
    EXPECT_EQ(host->getParameter(7), 1.0f);
    std::vector<VstInt32> order;
    for (const Vst2HostCall& c : host->calls(audioMasterAutomate)) order.push_back(c.index);
    EXPECT_EQ(order, (std::vector<VstInt32>{0, 1, 2, 3, 4, 5, 6, 7}));
    host->dispatch(effSetProgram, 0, 1);
    EXPECT_EQ(host->parameterDisplay(7), "Off");
}

TEST_F(MacVst2, RectAndViewFollowTheUISizeWithTheHostsTwoPoints) {
    struct Case {
        float ui_size;
        VstInt16 bottom, right;
        CGFloat width, height;
    };
    const Case cases[] = {{0.0f, 163, 870, 868, 161}, {1.0f, 324, 1698, 1696, 322}, {0.5f, 244, 1284, 1282, 242}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ui_size);
        host->setParameter(8, c.ui_size);
        const ERect r = rect();
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, c.bottom);
        EXPECT_EQ(r.right, c.right);
        testing::internal::CaptureStdout();
        open_editor();
        std::fflush(stdout);
        EXPECT_NE(testing::internal::GetCapturedStdout().find(
                      "** INFO ** Dunmere-VST: Using retinaDisplayScale of 1.000000\n"),
                  std::string::npos);
        ASSERT_NE(view(), nil);
        EXPECT_EQ(view_size().width, c.width);
        EXPECT_EQ(view_size().height, c.height);
        EXPECT_EQ(core().geometry().zoom, 1.0f + c.ui_size);
        EXPECT_EQ(core().geometry().panel_x, 20);
        close_editor();
        EXPECT_EQ(view(), nil);
    }
}

TEST_F(MacVst2, AutomatedUISizeWaitsForTheNextOpen) {
    open_editor();
    host->setParameter(8, 1.0f);
    tick();
    EXPECT_EQ(view_size().width, 868);
    EXPECT_EQ(rect().right, 1698); // what the host's window will be
    close_editor();
    open_editor();
    EXPECT_EQ(view_size().width, 1696);
}

TEST_F(MacVst2, ChangesWhileClosedReachTheNextView) {
    open_editor();
    close_editor();
    host->dispatch(effSetProgram, 0, 7);
    host->setParameter(2, 0.5f);
    host->dispatch(effSetBypass, 0, 1);
    open_editor();
    EXPECT_EQ(core().current_program(), 7);
    EXPECT_EQ(knob(2), 0.5f * 99.0f);
    EXPECT_EQ(knob(7), 99.0f); // "08 Bass Direct" powers on
    EXPECT_TRUE(core().grey());
    // The program is only remembered: the banner keeps the title.
    tick();
    EXPECT_EQ(shown(), kDunmereTitle64);
    EXPECT_FALSE(core().program_display_awake());
}

TEST_F(MacVst2, HostDisablingTheEffectGreysThePanelAtTheNextTick) {
    open_editor();
    [view() stopEditor];
    // A spot of the amber banner text is coloured, then grey, then coloured again.
    auto coloured = [&] {
        const cocoa_test::Pixels p = cocoa_test::render_view(view());
        int count = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 100; x < 600; ++x) count += p.at(x, y)[0] != p.at(x, y)[2];
        return count;
    };
    EXPECT_GT(coloured(), 0);
    host->dispatch(effSetBypass, 0, 1);
    EXPECT_FALSE(core().grey()); // not before the tick
    tick();
    EXPECT_TRUE(core().grey());
    EXPECT_EQ(coloured(), 0);
    host->dispatch(effSetBypass, 0, 0);
    tick();
    EXPECT_FALSE(core().grey());
    EXPECT_GT(coloured(), 0);
}

// Closing stops the timer before the editor's release, and the view, which a
// host may still hold, no longer reaches the plug-in.
TEST_F(MacVst2, ClosingAndDestroyingThePlugInStopTheViewFirst) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "plug-in destroyed with the editor open" : "editor closed");
        if (!host) host.reset(new Vst2TestHost(plugin_entry()));
        VeltraneDunmereVSTCocoaView* v = [open_editor() retain];
        ASSERT_NE([v guiUpdateTimer], nil);
        if (destroy)
            host.reset();
        else
            close_editor();
        EXPECT_EQ([v guiUpdateTimer], nil);
        EXPECT_EQ([v effect], nullptr);
        EXPECT_EQ([v superview], nil);
        // No tick comes, nor does an edit reach the plug-in: a release would
        // end the gestures of all eight parameters. With the plug-in gone its
        // host records nothing more; the sanitizer build sees any call.
        if (host) host->clearCalls();
        cocoa_test::pump_for(0.1);
        [v mouseUp:nil];
        cocoa_test::pump_for(0.05);
        if (host) {
            EXPECT_TRUE(host->calls().empty());
        }
        [v release];
    }
}

TEST_F(MacVst2, AudioEqualsTheLinuxBuild) {
    static Vst2Module linux_module(DUNMERE_VST2_MODULE_PATH);
    ASSERT_TRUE(linux_module.loaded()) << linux_module.error();
    Vst2TestHost linux_host(linux_module);
    StereoBuffers mac(4096, 5), lin(4096, 5);
    // The same settings before the host starts them: its rate change then
    // sets both engines up alike (the Linux build starts with power on).
    for (Vst2TestHost* h : {host.get(), &linux_host}) {
        h->dispatch(effSetProgram, 0, 5);
        h->start(44100.0f, 512);
    }
    for (int block = 0; block < 8; ++block) {
        const size_t at = static_cast<size_t>(block) * 512;
        if (block == 2)
            for (Vst2TestHost* h : {host.get(), &linux_host}) h->setParameter(0, 0.9f);
        if (block == 4)
            for (Vst2TestHost* h : {host.get(), &linux_host}) h->dispatch(effSetBypass, 0, 1);
        if (block == 6)
            for (Vst2TestHost* h : {host.get(), &linux_host}) h->setParameter(7, 0.0f);
        host->processStereo(&mac.in_left[at], &mac.in_right[at], &mac.out_left[at], &mac.out_right[at], 512);
        linux_host.processStereo(&lin.in_left[at], &lin.in_right[at], &lin.out_left[at], &lin.out_right[at], 512);
    }
    EXPECT_EQ(std::memcmp(mac.out_left.data(), lin.out_left.data(), mac.out_left.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(mac.out_right.data(), lin.out_right.data(), mac.out_right.size() * sizeof(float)), 0);
    EXPECT_NE(std::memcmp(mac.out_left.data(), mac.in_left.data(), 512 * sizeof(float)), 0);
}

} // namespace
