// The Windows AAX DLL's editor in a host window under Wine, as an AAX host
// shows it: the DLL started through its module entry, the stereo effect
// instantiated, its editor made by the GUI factory with a recording parameter
// object, and opened with a recording HWND view container.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "AAX_IViewContainer.h"
#include "tools/testhosts/aax_test_gui_host.h"
#include "tools/testhosts/aax_test_module.h"
#include "win32_engine_fixture.h"

namespace aax_test {

// Window pixels of the panel's controls (the panel fills the window).
constexpr POINT kLFPeak{270, 72 + 18};
constexpr POINT kMidFreq{368, 72 + 18};
constexpr POINT kPower{728, 105 + 18};
constexpr POINT kRight{810, 9};

struct AaxWindowsEditor : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    HWND editor() const { return GetWindow(window.hwnd(), GW_CHILD); }
    // Dispatches messages for a few of the editor's 50 ms ticks, then paints.
    void settle();
    // The plug-in's own value of a parameter.
    double value(const char* id);
    std::vector<ParameterCall>& edits() { return session->Parameters().calls; }

    Module module{DUNMERE_AAX_MODULE_PATH};
    Collection collection;
    std::unique_ptr<Instance> instance;
    std::unique_ptr<EditorSession> session;
    HostWindow window{828, 161};
    RecordingViewContainer container{AAX_eViewContainer_Type_HWND, window.hwnd()};
};

} // namespace aax_test
