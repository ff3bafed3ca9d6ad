// The macOS AAX editor through the AAX test host, without input: the GUI
// bundle loaded from the plug-in's resources and the view handed over, the
// values pushed before the start, host changes through the glue, the
// banner's countdown, the modifier flags, the panel 1:1 at any backing scale,
// closing and reopening, and a missing or broken GUI bundle.
#include "aax_view_fixture.h"

#include "AAX_Errors.h"
#include "platform/macos/aax/VeltraneDunmere_AAX_ViewFactory.h"
#include "support/cocoa/pixels.h"

#include <objc/runtime.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace aax_view_test;

namespace {

namespace fs = std::filesystem;

// The pixels of a panel rectangle differ between two renderings.
bool differs(const cocoa_test::Pixels& a, const cocoa_test::Pixels& b, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (std::memcmp(a.at(i, j), b.at(i, j), 3) != 0) return true;
    return false;
}

// Pixels of the view that differ from the panel surface (1:1, colour).
int pixels_off_the_panel(VeltraneDunmere_AAX_CocoaView* v) {
    const cocoa_test::Pixels shown = cocoa_test::render_view(v);
    const kvx_pixmap* panel = [v panelSurface];
    if (shown.width != 828 || shown.height != 161 || panel == nullptr) return -1;
    return cocoa_test::differing_pixels(shown, 0, 0, panel->data, 828, 161);
}

TEST_F(AaxView, ThePlugInLoadsItsGuiBundleAndHandsTheViewOverWithTheHostsValues) {
    AAX_Point size = {-1.0f, -1.0f};
    EXPECT_EQ(host->session->Editor()->GetViewSize(&size), 0);
    EXPECT_EQ(size.horz, -1.0f); // no view yet: left alone
    const double values[8] = {0.5, 0.25, 0.59, 0.6, 1.0, 0.75, 0.0, 1.0};
    for (int p = 0; p < 8; ++p) host->set(kIds[p], values[p]);
    ASSERT_TRUE(open() != nil);

    EXPECT_STREQ(object_getClassName(view), "VeltraneDunmere_AAX_CocoaView");
    const std::string gui = [[[NSBundle bundleForClass:[view class]] bundlePath] fileSystemRepresentation];
    EXPECT_EQ(fs::canonical(gui), fs::canonical(kPluginBundle + "/Resources/VeltraneDunmereGUI.bundle"));
    EXPECT_EQ([view frame].size.width, 828);
    EXPECT_EQ([view frame].size.height, 161);
    EXPECT_EQ(host->session->Editor()->GetViewSize(&size), 0);
    EXPECT_EQ(size.horz, 828.0f);
    EXPECT_EQ(size.vert, 161.0f);
    EXPECT_TRUE([view guiUpdateTimer] != nil);

    for (int p = 0; p < 6; ++p) EXPECT_EQ(knob(p), static_cast<float>(values[p]) * 99.0f) << p;
    EXPECT_EQ(bypass(), 0.0f);
    EXPECT_EQ(knob(7), 99.0f);
    EXPECT_EQ(lamp(), 99.0f);
    // The first full draw shows them: against a view at the start values.
    AaxEditorHost other(plugin());
    other.session->Open(&other.container);
    const cocoa_test::Pixels mine = cocoa_test::render_view(view);
    const cocoa_test::Pixels start = cocoa_test::render_view(other.shown_view());
    EXPECT_TRUE(differs(mine, start, 662 - 32, 72 - 32, 64, 64)); // HF peak knob
    EXPECT_TRUE(differs(mine, start, 728 - 18, 45 - 18, 36, 36)); // lamp
    EXPECT_FALSE(differs(mine, start, 0, 0, 40, 18));             // the top-left corner

    // Both host pointers went over: a press is offered to the container, the
    // edit goes to the parameter object.
    [view stopEditor];
    core().mouse_down(static_cast<int>(kLFFreq.x), static_cast<int>(kLFFreq.y));
    core().mouse_up(1);
    EXPECT_EQ(offers(), (std::vector<RecordingViewContainer::Offer>{{"LFFreq", 0}}));
    EXPECT_EQ(calls(), (std::vector<ParameterCall>{{"touch", "LFFreq", 0.0}, {"release", "LFFreq", 0.0}}));
}

TEST_F(AaxView, TheFactoryMakesA828By161ViewAndKeepsNone) {
    open();
    Class factory_class = [[NSBundle bundleForClass:[view class]] principalClass];
    EXPECT_STREQ(class_getName(factory_class), "VeltraneDunmere_AAX_ViewFactory");
    VeltraneDunmere_AAX_ViewFactory* factory = [[factory_class alloc] init];
    EXPECT_EQ([factory interfaceVersion], 0u);
    EXPECT_STREQ([[factory description] UTF8String], "Dunmere");
    NSView* made = [factory uiViewForAAX];
    EXPECT_EQ([made retainCount], 1u); // autoreleased, held by nobody else
    EXPECT_TRUE(NSEqualRects([made frame], NSMakeRect(0, 0, 828, 161)));
    EXPECT_NE(made, [factory uiViewForAAX]);
    [factory release];
}

TEST_F(AaxView, HostChangesThroughTheGlueMoveTheControlsAtTheNextTick) {
    host->set("Power", 1.0);
    open();
    [view stopEditor];
    tick();
    const std::string banner = shown();
    const cocoa_test::Pixels before = cocoa_test::render_view(view);
    EXPECT_EQ(host->session->HostChange("MidDip", 0.5), 0);
    EXPECT_EQ(knob(2), 0.5f * 99.0f);
    EXPECT_FALSE(differs(cocoa_test::render_view(view), before, 466 - 32, 72 - 32, 64, 64)); // not yet drawn
    tick();
    EXPECT_TRUE(differs(cocoa_test::render_view(view), before, 466 - 32, 72 - 32, 64, 64));

    struct Case {
        const char* id;
        double value;
        AAX_Result result;
        int control; // 6 the effect button, 7 the power switch
        float shown;
    };
    const Case cases[] = {
        {"EQIn", 0.0, 0, 6, 0.0f},
        {"EQIn", 1.0, 0, 6, 99.0f},
        {"Power", 0.4, 0, 7, 0.0f}, // the parameter's two-state taper makes it 0
        {"Power", 0.5, 0, 7, 99.0f},
        {"HFFreq", 0.25, 0, 5, 0.25f * 99.0f},
        {"MasterBypassID", 1.0, AAX_ERROR_INVALID_PARAMETER_ID, 5, 0.25f * 99.0f},
        {"NoSuchID", 1.0, AAX_ERROR_INVALID_PARAMETER_ID, 5, 0.25f * 99.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.value);
        EXPECT_EQ(host->session->HostChange(c.id, c.value), c.result);
        EXPECT_EQ(c.control == 6 ? bypass() : knob(c.control), c.shown);
        if (c.control == 7) {
            EXPECT_EQ(lamp(), c.shown);
        }
    }
    tick();
    EXPECT_EQ(shown(), banner); // host changes write no text
    EXPECT_TRUE(calls().empty());

    // A failed read changes nothing; the answer is still the parameter's.
    host->session->Parameters().failReads = true;
    EXPECT_EQ(host->session->HostChange("LFPeak", 1.0), 0);
    EXPECT_EQ(knob(0), 0.0f);
    host->session->Parameters().failReads = false;
    // The view's own rules for the two switches: EQIn in above 0.5 only,
    // power on from 0.5.
    [view setParameter:6:0.5f];
    EXPECT_EQ(bypass(), 0.0f);
    [view setParameter:7:0.4f];
    EXPECT_EQ(knob(7), 0.0f);
    EXPECT_EQ(lamp(), 0.0f);
    [view setParameter:7:0.5f];
    EXPECT_EQ(knob(7), 99.0f);
    EXPECT_EQ(lamp(), 99.0f);
    // What no host should send is held to the panel's range or ignored.
    [view setParameter:0:1.5f];
    EXPECT_EQ(knob(0), 99.0f);
    [view setParameter:0:NAN];
    [view setParameter:9:0.0f];
    EXPECT_EQ(knob(0), 99.0f);
}

TEST_F(AaxView, TheBannerCountsTwelveFiftyTicksOfTwentyMilliseconds) {
    host->set("Power", 1.0);
    open();
    [view stopEditor]; // the ticks are driven here
    EXPECT_EQ(shown(), kDunmereTitle64);
    EXPECT_EQ(core().banner_countdown(), 1250);
    core().mouse_down(static_cast<int>(kLFPeak.x), static_cast<int>(kLFPeak.y));
    core().mouse_up(1);
    EXPECT_EQ(shown(), "LF Peak  0.0");
    EXPECT_EQ(core().banner_countdown(), 1250);
    tick(124);
    EXPECT_EQ(shown(), "LF Peak  0.0");
    tick();
    EXPECT_EQ(shown(), kDunmereTitle64); // 2.5 s
    tick(999);
    EXPECT_EQ(shown(), kDunmereTitle64);
    tick();
    EXPECT_EQ(shown(), kBlank); // 22.5 s later
    EXPECT_EQ(EditorCoreProbe::status(core())->get_pushbutton_latching_value(), 0.0f);
    cocoa_test::pump_for(0.1);
    EXPECT_EQ(core().banner_countdown(), 125); // no timer after stopEditor
}

TEST_F(AaxView, ModifierFlagsAreTheHostsControlOptionCommandAndRightButton) {
    open();
    struct Case {
        NSEventType type;
        NSUInteger flags;
        uint32_t modifiers;
    };
    const Case cases[] = {
        {NSEventTypeLeftMouseDown, 0, 0},
        {NSEventTypeLeftMouseDown, NSEventModifierFlagShift, 0},
        {NSEventTypeLeftMouseDown, NSEventModifierFlagControl, 2},
        {NSEventTypeLeftMouseDown, NSEventModifierFlagOption, 4},
        {NSEventTypeLeftMouseDown, NSEventModifierFlagCommand, 8},
        {NSEventTypeLeftMouseDown,
         NSEventModifierFlagShift | NSEventModifierFlagControl | NSEventModifierFlagOption | NSEventModifierFlagCommand,
         14},
        {NSEventTypeRightMouseDown, 0, 16},
        {NSEventTypeRightMouseUp, NSEventModifierFlagCommand, 24},
        {NSEventTypeRightMouseDragged, 0, 16},
        {NSEventTypeLeftMouseDragged, 0, 0},
    };
    for (const Case& c : cases) {
        NSEvent* event = [NSEvent mouseEventWithType:c.type
                                            location:NSMakePoint(10, 10)
                                       modifierFlags:c.flags
                                           timestamp:0
                                        windowNumber:[host->window.window() windowNumber]
                                             context:nil
                                         eventNumber:0
                                          clickCount:1
                                            pressure:1.0f];
        EXPECT_EQ([view GetAAXModifiersFromNSEvent:event], c.modifiers) << c.type << " " << c.flags;
    }
    EXPECT_EQ([view GetAAXModifiersFromNSEvent:nil], 0u);
}

TEST_F(AaxView, NoScalingAndNoGreyAtAnyBackingScale) {
    for (double scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        dunmere_gnustep_set_backing_scale_factor(scale);
        testing::internal::CaptureStdout();
        open();
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout().find("retinaDisplayScale"), std::string::npos);
        [view stopEditor];
        EXPECT_EQ([view frame].size.width, 828);
        EXPECT_EQ([view retinaDisplayScale], 1.0);
        EXPECT_EQ([view mainPixmap], nullptr); // no back buffer: the panel goes out 1:1
        EXPECT_EQ(core().geometry().zoom, 1.0f);
        EXPECT_FALSE(core().grey());
        EXPECT_EQ(pixels_off_the_panel(view), 0);
        dunmere_gnustep_set_backing_scale_factor(scale == 2.0 ? 1.0 : 2.0); // a move to another screen
        EXPECT_EQ([view mainPixmap], nullptr);
        EXPECT_EQ(pixels_off_the_panel(view), 0);
        host->session->Close();
    }
    dunmere_gnustep_set_backing_scale_factor(1.0);
}

TEST_F(AaxView, ClosingStopsTheViewBeforeTheHostsViewLetsItGoAndReopeningShowsItAgain) {
    open();
    VeltraneDunmere_AAX_CocoaView* closed = [view retain];
    ASSERT_TRUE(cocoa_test::pump_until([&] { return [closed editorCore]->banner_countdown() < 1250; })); // it ticks
    host->session->Close();
    EXPECT_EQ([[host->window.host_view() subviews] count], 0u);
    EXPECT_TRUE([closed guiUpdateTimer] == nil);
    EXPECT_EQ([closed retainCount], 1u); // ours only: no timer, no factory, no host view holds it
    const int countdown = [closed editorCore]->banner_countdown();
    cocoa_test::pump_for(0.1);
    EXPECT_EQ([closed editorCore]->banner_countdown(), countdown);
    [closed release];
    cocoa_test::pump_for(0.05); // a tick here would reach freed memory
    AAX_Point size = {-1.0f, -1.0f};
    host->session->Editor()->GetViewSize(&size);
    EXPECT_EQ(size.horz, -1.0f);

    // The same editor object opens its window again.
    ASSERT_TRUE(open() != nil);
    EXPECT_TRUE([view guiUpdateTimer] != nil);
    // A container of another kind gets no view.
    host->session->Close();
    RecordingViewContainer hwnd(AAX_eViewContainer_Type_HWND, host->window.host_view());
    host->session->Open(&hwnd);
    EXPECT_TRUE(host->shown_view() == nil);
    EXPECT_TRUE(calls().empty());
}

// A copy of the plug-in bundle, with its GUI bundle left out or broken.
class PlugInCopy {
public:
    enum Damage { without_gui, broken_gui };
    explicit PlugInCopy(Damage damage) {
        char folder[] = "/tmp/dunmere-aax-XXXXXX";
        root_ = mkdtemp(folder);
        const fs::path bundle = root_ / fs::path(kPluginBundle).filename();
        fs::copy(kPluginBundle, bundle, fs::copy_options::recursive);
        const fs::path gui = bundle / "Resources/VeltraneDunmereGUI.bundle";
        if (damage == without_gui) {
            fs::remove_all(gui);
        } else {
            std::ofstream(gui / "VeltraneDunmereGUI", std::ios::trunc) << "not a shared object\n";
            // GNUstep hands out one bundle object per identifier once a bundle
            // is loaded (a Mac keeps bundles apart by path): the damaged copy
            // names itself apart, or the GUI bundle loaded before would answer.
            const fs::path plist = gui / "Resources/Info-gnustep.plist";
            std::stringstream text;
            text << std::ifstream(plist).rdbuf();
            std::string info = text.str();
            const std::string id = "com.veltrane.dunmere.aax.gui";
            info.replace(info.find(id), id.size(), id + ".damaged");
            std::ofstream(plist, std::ios::trunc) << info;
        }
        executable_ = (bundle / kPluginExecutable).string();
    }
    ~PlugInCopy() { fs::remove_all(root_); }
    const std::string& executable() const { return executable_; }

private:
    fs::path root_;
    std::string executable_;
};

TEST_F(AaxView, AMissingOrBrokenGuiBundleGivesNoEditorAndALogLine) {
    for (PlugInCopy::Damage damage : {PlugInCopy::without_gui, PlugInCopy::broken_gui}) {
        SCOPED_TRACE(damage);
        PlugInCopy copy(damage);
        // Another copy of the plug-in in the same host: it finds its own resources.
        aax_test::Module module(copy.executable(), PluginModule::kStaysMapped);
        ASSERT_TRUE(module.Started()) << module.Error();
        {
            AaxEditorHost damaged(module);
            ASSERT_NE(damaged.session->Editor(), nullptr);
            testing::internal::CaptureStderr();
            damaged.session->Open(&damaged.container);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(" 0\n"), std::string::npos) << log;
            EXPECT_TRUE(damaged.shown_view() == nil);
            AAX_Point size = {-1.0f, -1.0f};
            EXPECT_EQ(damaged.session->Editor()->GetViewSize(&size), 0);
            EXPECT_EQ(size.horz, -1.0f);
            EXPECT_EQ(damaged.session->HostChange("Power", 1.0), 0);
            damaged.session->Close();
        }
        // The plug-in this test host loaded first still shows its editor.
        ASSERT_TRUE(open() != nil);
        host->session->Close();
    }
}

} // namespace
