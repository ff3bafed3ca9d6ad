// The plug-in's editor view in a host window under Wine, as a VST3 host shows
// it: the DLL loaded by the VST3 test host, processor and controller made,
// the "editor" view attached to a top-level window with the "HWND" type.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "editor/editor_geometry.h"
#include "editor/editor_layout.h"
#include "tools/testhosts/vst3_test_host.h"
#include "win32_engine_fixture.h"

namespace vst3test {

// The screen scale of the bench screen the test runs on, as the editor takes it.
float screen_scale();

struct AttachedView {
    explicit AttachedView(IEditController* controller, int x = 40, int y = 40);
    ~AttachedView(); // removed and released; the host window goes after
    AttachedView(const AttachedView&) = delete;
    AttachedView& operator=(const AttachedView&) = delete;

    // The view's own child window in the host window; null when there is none.
    HWND editor() const;
    ViewRect size() const;
    // The host resizes the view (onSize) and its window with it.
    void resize(int width, int height);
    // Window pixels of a panel pixel at the view's current size.
    POINT panel_point(int px, int py) const;
    // The centre of a control.
    POINT at(EditorControl control) const;
    void click(POINT p);
    void double_click(POINT p);
    // Dispatches messages until the window's timer has ticked a few times and
    // everything it asked to be drawn is drawn.
    void settle();
    // Waits (dispatching messages) until the window's pixels satisfy the test.
    bool wait_for_pixels(const std::function<bool(const WindowPixels&)>& test);
    WindowPixels pixels() const { return read_window_pixels(editor()); }

    Ref<IPlugView> view;
    std::unique_ptr<HostWindow> host;
};

// Both halves of the plug-in and one attached view.
struct Vst3EditorTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override { attached.reset(); }
    // What the controller reported to the host, from the given call on.
    std::vector<HandlerCall> calls(size_t from = 0) const;
    bool any_edit_from(size_t from) const; // a begin or perform among them
    // After an unload of the module while the view was attached: the view
    // still answers the host, goes when released, and the module, loaded
    // again, opens a new one.
    void expect_the_view_answers_and_the_module_loads_again();

    PluginPair plug;
    std::unique_ptr<AttachedView> attached;
};

} // namespace vst3test
