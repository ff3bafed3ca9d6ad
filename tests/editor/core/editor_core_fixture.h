/*
 * Builds one open editor core in isolation: a host that logs every call, a window that logs redraw
 * and resize requests, and real engines with no display behind them. EditorCoreHarness brings the
 * core up in a fixed order: engines, screen scale, host size, window, GUI objects, init, first
 * draw, open. Tests then drive it with press, which takes panel coordinates, and tick, which runs
 * one GUI update. When the profile echoes locally, RecordingHost hands each performed value
 * straight back through the core's mailbox on the same stack, as a plug-in would. EditorCoreProbe
 * gives tests direct access to the core's controls for assertions.
 */
#pragma once
// The editor core alone: a host that records every call, a window that
// records what it is asked to redraw, and the engines without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_core.h"
#include "editor/editor_host.h"
#include "editor/editor_inline_images.h"
#include "editor/editor_window.h"
#include "ui/kvx_banner.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

// Static accessors that hand tests the core's controls and banner.
struct EditorCoreProbe {
    static CRotaryControlObject* knob(EditorCore& c, int p) { return c.knob(p); }
    static CPushButtonLatchingObject* status(EditorCore& c) { return c.status_button; }
    static CPushButtonLatchingObject* bypass(EditorCore& c) { return c.bypass_switch; }
    static CPushButtonLatchingObject* power_button(EditorCore& c) { return c.power_button; }
    static CLampObject* lamp(EditorCore& c) { return c.lamp; }
    static CPushButtonLatchingObject* left(EditorCore& c) { return c.left_button; }
    static CPushButtonLatchingObject* right(EditorCore& c) { return c.right_button; }
    static CBannerObject* banner(EditorCore& c) { return c.banner; }
};

namespace editor_core_test {

// For "offer", value holds the modifiers; for "size", parameter is the width and value the height;
// begin, end and select always carry 0.
struct HostCall {
    std::string what; // begin, perform, end, offer, select, size
    int parameter;
    float value;
    // Values are compared exactly, so tests must expect the same float the core sends.
    bool operator==(const HostCall& o) const { return what == o.what && parameter == o.parameter && value == o.value; }
};

inline std::ostream& operator<<(std::ostream& os, const HostCall& c) {
    return os << c.what << "(" << c.parameter << ", " << c.value << ")";
}

class RecordingHost : public EditorHost {
public:
    void begin_edit(int p) override { calls.push_back({"begin", p, 0.0f}); }
    // The call is logged before the echo, so the logged perform comes before anything the core
    // does with the echoed value.
    void perform_edit(int p, float v) override {
        calls.push_back({"perform", p, v});
        // A plug-in passes the value back to the editor, on this stack.
        if (echo) echo->post_parameter(p, v);
    }
    void end_edit(int p) override { calls.push_back({"end", p, 0.0f}); }
    // A press is reported as handled by the editor unless host_takes_presses is set.
    bool offer_press(int p, uint32_t modifiers) override {
        calls.push_back({"offer", p, static_cast<float>(modifiers)});
        return !host_takes_presses;
    }
    void select_program(int p) override { calls.push_back({"select", p, 0.0f}); }
    // A negative index asks for the current name; any other index gives "Preset N". snprintf cuts
    // the name to size and always ends it with a terminating zero when size is nonzero.
    bool program_name(int p, char* name, size_t size) override {
        std::snprintf(name, size, "%s", p < 0 ? current_name.c_str() : ("Preset " + std::to_string(p)).c_str());
        return true;
    }
    void request_size(int w, int h) override { calls.push_back({"size", w, static_cast<float>(h)}); }

    // Returns the calls of one kind, in their original order.
    std::vector<HostCall> of(const std::string& what) const {
        std::vector<HostCall> out;
        for (const HostCall& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }

    std::vector<HostCall> calls;
    // Null means no echo; the harness sets it only for profiles with local_echo.
    EditorMailbox* echo = nullptr;
    bool host_takes_presses = false;
    std::string current_name = "01 User Preset 1";
};

class FakeWindow : public EditorWindow {
public:
    struct Rect {
        int x, y, w, h;
    };
    void invalidate(int x, int y, int w, int h) override { invalid.push_back({x, y, w, h}); }
    // Only the size is kept; the position is ignored, and resizes counts the calls.
    void resize(int, int, int w, int h) override {
        width = w;
        height = h;
        ++resizes;
    }
    void capture_pointer(bool c) override { captured = c; }

    // True only if some request is exactly (0, 0, width, height); an offset or larger rectangle
    // does not count.
    bool whole_window_invalidated() const {
        for (const Rect& r : invalid)
            if (r.x == 0 && r.y == 0 && r.w == width && r.h == height) return true;
        return false;
    }

    std::vector<Rect> invalid;
    int width = 0, height = 0, resizes = 0;
    bool captured = false;
};

// One open editor of the given profile, as a window shell would set it up.
class EditorCoreHarness {
public:
    // Members are declared host, window, engine, fonts, core, so the host and engine already exist
    // when the font engine and core are built from them.
    explicit EditorCoreHarness(const EditorProfile& profile, bool echo = true)
        : engine(new KVX_engine), fonts(new KVX_font_engine(engine.get())),
          core(new EditorCore(profile, host, editor_inline_image)) {
        if (echo && profile.local_echo) host.echo = &core->mailbox();
        core->set_engines(engine.get(), fonts.get());
        core->set_screen_scale(1.0f);
        // Host-sized profiles get their size before the geometry is read, so the window copies the
        // host-chosen size.
        if (profile.sizing == EditorSizing::host_size) core->set_host_size(868, 161);
        // The window takes the core's own size so that whole_window_invalidated compares against
        // the same width and height.
        window.width = core->geometry().width;
        window.height = core->geometry().height;
        core->set_window(&window, 0);
        EXPECT_EQ(core->create_gui_objects(), 0);
        core->init_editor();
        core->draw_editor_window_contents();
        core->set_open(true);
    }

    // Window pixels of a panel point.
    int wx(int px) const { return px + core->geometry().panel_x; }
    // Only x is shifted, by panel_x; y is the same in panel and window coordinates.
    void press(int px, int py, int button) { core->button_press_handler(wx(px), py, button); }
    // Each tick is one GUI update, which is where the banner countdown and queued mailbox changes
    // are processed.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) core->gui_update_handler();
    }
    std::string banner() const { return core->banner_text(); }
    std::string shown() const { return core->banner_shown(); }

    RecordingHost host;
    FakeWindow window;
    std::unique_ptr<KVX_engine> engine;
    std::unique_ptr<KVX_font_engine> fonts;
    std::unique_ptr<EditorCore> core;
};

// Panel centres of the controls.
constexpr int kLFPeakX = 270, kMidFreqX = 368, kKnobY = 90;
// kTopY is the row shared by the STATUS, left and right buttons.
constexpr int kBypassX = 103, kBypassY = 97;
constexpr int kPowerX = 728, kPowerY = 123;
constexpr int kStatusX = 52, kLeftX = 776, kRightX = 810, kTopY = 9;

} // namespace editor_core_test
