// The editor in-process, on a real X server but without a GUI thread: the
// test thread calls the handlers itself, so the 50 ms tick is a function call.
#include <gtest/gtest.h>

#include "vst2/CEditorGUI.h"
#include "editor/dunmere_gui_engine.h"
#include "editor/editor_kvx_window.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "tests/platform/linux/vst2/x11_test_support.h"
#include "tests/support/dunmere_title.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_pushbutton_latching.h"
#include "vst2/CPlug.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

using namespace x11test;

// Allocation failure on demand for the editor's nothrow allocations.
static std::atomic<bool> g_fail_nothrow_new{false};
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_fail_nothrow_new.load()) return nullptr;
    // Through the ordinary allocator, so that ordinary delete frees it.
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

struct EditorCoreProbe {
    static CPushButtonLatchingObject* status(EditorCore& c) { return c.status_button; }
};

struct CEditorGUIProbe {
    static void tick(CEditorGUI& e, int n = 1) {
        for (int i = 0; i < n; ++i) e.parts->core().gui_update_handler();
    }
    static std::string banner(CEditorGUI& e) { return e.parts->core().banner_text(); }
    static int countdown(CEditorGUI& e) { return e.parts->core().banner_countdown(); }
    static float status(CEditorGUI& e) {
        return EditorCoreProbe::status(e.parts->core())->get_pushbutton_latching_value();
    }
    static void press(CEditorGUI& e, int x, int y, int b = 1) { e.parts->core().button_press_handler(x, y, b); }
    static void release(CEditorGUI& e) { e.parts->core().button_release_handler(0, 0, 1); }
    static int window(CEditorGUI& e) { return e.parts->window().window_index(); }
};

namespace {

struct HostCall {
    VstInt32 opcode, index;
    float opt;
};
std::mutex g_calls_mutex;
std::vector<HostCall> g_calls;

VstIntPtr VSTCALLBACK recording_host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
    if (opcode == audioMasterVersion) return 2400;
    std::lock_guard<std::mutex> lock(g_calls_mutex);
    g_calls.push_back({opcode, index, opt});
    return 0;
}

const std::string kBlank(45, ' ');

class EditorGui : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        // The engines as the module makes them, but no GUI thread.
        G_GUI_engine = new KVX_engine;
        G_FONT_engine = new KVX_font_engine(G_GUI_engine);
        plug = std::make_unique<CPlug>(recording_host);
        editor = static_cast<CEditorGUI*>(plug->getEditor());
        std::lock_guard<std::mutex> lock(g_calls_mutex);
        g_calls.clear();
    }
    void TearDown() override {
        plug.reset();
        delete G_FONT_engine;
        delete G_GUI_engine;
        G_FONT_engine = nullptr;
        G_GUI_engine = nullptr;
    }
    VstIntPtr open() { return plug->dispatcher(effEditOpen, 0, 0, screen.parent_handle(), 0.0f); }
    std::vector<HostCall> calls(VstInt32 opcode) {
        std::lock_guard<std::mutex> lock(g_calls_mutex);
        std::vector<HostCall> out;
        for (const HostCall& c : g_calls)
            if (c.opcode == opcode) out.push_back(c);
        return out;
    }

    HostScreen screen;
    std::unique_ptr<CPlug> plug;
    CEditorGUI* editor = nullptr;
};

TEST_F(EditorGui, BannerShowsAnEditThenTheTitleThenGoesBlank) {
    ASSERT_EQ(open(), 1);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kDunmereTitle64);
    EXPECT_EQ(CEditorGUIProbe::countdown(*editor), 500);

    // A press on the LF peak knob shows its value.
    CEditorGUIProbe::press(*editor, 290, 90);
    CEditorGUIProbe::release(*editor);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), " Low Peak  0.0");
    EXPECT_EQ(CEditorGUIProbe::countdown(*editor), 500);
    CEditorGUIProbe::tick(*editor, 49);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), " Low Peak  0.0");
    CEditorGUIProbe::tick(*editor); // 2.5 s
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kDunmereTitle64);
    CEditorGUIProbe::tick(*editor, 399);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kDunmereTitle64);
    CEditorGUIProbe::tick(*editor); // 20 s later
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kBlank);
    EXPECT_EQ(CEditorGUIProbe::status(*editor), 0.0f);
    CEditorGUIProbe::tick(*editor, 100);
    EXPECT_EQ(CEditorGUIProbe::countdown(*editor), 0);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kBlank);
}

TEST_F(EditorGui, StatusButtonShowsTheTitleForTwoAndAHalfSeconds) {
    ASSERT_EQ(open(), 1);
    CEditorGUIProbe::tick(*editor, 450);
    ASSERT_EQ(CEditorGUIProbe::banner(*editor), kBlank);
    CEditorGUIProbe::press(*editor, 52 + 20, 9);
    CEditorGUIProbe::release(*editor);
    EXPECT_EQ(CEditorGUIProbe::status(*editor), 99.0f);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kDunmereTitle64);
    EXPECT_EQ(CEditorGUIProbe::countdown(*editor), 100);
    CEditorGUIProbe::tick(*editor, 49);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kDunmereTitle64);
    CEditorGUIProbe::tick(*editor);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kBlank);
    EXPECT_EQ(CEditorGUIProbe::status(*editor), 0.0f);
}

TEST_F(EditorGui, HostChangesWriteTheTextButLeaveTheBannerRunning) {
    ASSERT_EQ(open(), 1);
    CEditorGUIProbe::tick(*editor, 10);
    // A host change reaches the editor at its next tick. The text waits in
    // the buffer for the editor's own next edit; the countdown (and so what
    // the banner shows) runs on.
    plug->setParameter(1, 1.0f);
    CEditorGUIProbe::tick(*editor);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), " Low Frequency  1000 Cycles");
    EXPECT_EQ(CEditorGUIProbe::countdown(*editor), 489);
    plug->setParameter(3, 0.45f);
    CEditorGUIProbe::tick(*editor);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), " Mid Frequency  1.0K Cycles");
    plug->setParameter(6, 0.5f);
    CEditorGUIProbe::tick(*editor);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), "Effect Out");
    plug->setParameter(6, 0.51f);
    CEditorGUIProbe::tick(*editor);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), "Effect In ");
    CEditorGUIProbe::tick(*editor, 36);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), kDunmereTitle64);
}

TEST_F(EditorGui, ProgramNamesAreShownAsText) {
    ASSERT_EQ(open(), 1);
    char name[] = "%s%n%x";
    plug->dispatcher(effSetProgramName, 0, 0, name, 0.0f);
    plug->dispatcher(effSetProgram, 0, 0, nullptr, 0.0f);
    CEditorGUIProbe::tick(*editor);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), "%s%n%x");
    EXPECT_EQ(CEditorGUIProbe::countdown(*editor), 499);
}

TEST_F(EditorGui, BypassSwitchClickTogglesTheEffect) {
    ASSERT_EQ(open(), 1);
    CEditorGUIProbe::press(*editor, 103 + 20 - 5, 79 + 18 - 5);
    ASSERT_EQ(calls(audioMasterBeginEdit).size(), 1u);
    EXPECT_EQ(calls(audioMasterBeginEdit)[0].index, 6);
    ASSERT_EQ(calls(audioMasterAutomate).size(), 1u);
    EXPECT_EQ(calls(audioMasterAutomate)[0].index, 6);
    EXPECT_EQ(calls(audioMasterAutomate)[0].opt, 0.0f);
    EXPECT_EQ(CEditorGUIProbe::banner(*editor), "Effect Out");
    CEditorGUIProbe::release(*editor);
    EXPECT_EQ(calls(audioMasterEndEdit).size(), 8u);
    EXPECT_EQ(plug->getParameter(6), 0.0f);
}

TEST_F(EditorGui, NoEngineIsReportedAndNothingOpens) {
    KVX_engine* engine = G_GUI_engine;
    G_GUI_engine = nullptr;
    StdoutCapture out;
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(out.text(), "** ERROR ** Dunmere: GUI Engine is not running or was not started\n");
    ERect* rect = nullptr;
    plug->dispatcher(effEditGetRect, 0, 0, &rect, 0.0f);
    EXPECT_EQ(rect->right, 828);
    EXPECT_EQ(rect->bottom, 161);
    G_GUI_engine = engine;
}

TEST_F(EditorGui, FailedOpenGivesItsWindowSlotBack) {
    StdoutCapture out;
    g_fail_nothrow_new.store(true);
    const VstIntPtr opened = open();
    g_fail_nothrow_new.store(false);
    EXPECT_EQ(opened, 0);
    EXPECT_NE(out.text().find("** ERROR ** Dunmere: Unable to allocate memory for GUI objects\n"), std::string::npos);
    // The slot the editor took is free again.
    const int probe_window = G_GUI_engine->create_new_kvx_window(0, 0, 10, 10, 1.0f, nullptr);
    EXPECT_EQ(probe_window, CEditorGUIProbe::window(*editor));
    G_GUI_engine->destroy_kvx_window(probe_window);
    // A later open succeeds.
    EXPECT_EQ(open(), 1);
}

TEST_F(EditorGui, FullWindowTableIsReported) {
    ASSERT_TRUE(G_GUI_engine->open_display_connection());
    std::vector<int> taken;
    for (int w; (w = G_GUI_engine->create_new_kvx_window(0, 0, 4, 4, 1.0f, nullptr)) >= 0;) taken.push_back(w);
    StdoutCapture out;
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(count_of(out.text(), "** ERROR ** Dunmere: Could not create GUI window\n"), 1);
    for (int w : taken) G_GUI_engine->destroy_kvx_window(w);
    EXPECT_EQ(open(), 1);
}

// A GUI thread that cannot start leaves no engines; the plug-in still works
// and its editor reports that it has no engine.
TEST(EditorModuleStart, ThreadThatCannotStartLeavesAWorkingPluginWithoutEditor) {
    pthread_attr_t normal, huge;
    ASSERT_EQ(pthread_getattr_default_np(&normal), 0);
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, size_t{1} << 46); // no such stack can be mapped
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    std::string text;
    {
        StdoutCapture out;
        dunmere_gui_start();
        text = out.text();
    }
    pthread_setattr_default_np(&normal);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&normal);
    EXPECT_EQ(text, "** ERROR ** Dunmere: Unable to create GUI thread :(\n");
    EXPECT_EQ(G_GUI_engine, nullptr);
    EXPECT_EQ(G_FONT_engine, nullptr);

    CPlug plug(recording_host);
    plug.setParameter(0, 0.5f);
    EXPECT_EQ(plug.getParameter(0), 0.5f);
    StdoutCapture out;
    EXPECT_EQ(plug.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(out.text(), "** ERROR ** Dunmere: GUI Engine is not running or was not started\n");
    dunmere_gui_stop(); // nothing to stop
}

// A GUI-update callback that stays on the GUI thread until it is let go, as
// a handler whose host call does not return.
struct StuckCallback {
    std::atomic<bool> inside{false}, let_go{false};
};
bool stuck_tick(void* data) {
    StuckCallback* stuck = static_cast<StuckCallback*>(data);
    stuck->inside.store(true);
    while (!stuck->let_go.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return false;
}

// The module's finaliser while a callback runs on the GUI thread beyond the
// teardown's limit, with no teardown that gave up on it: it returns after
// its limit without joining the thread, and the engines the thread runs on
// (the font engine too, which handlers draw with) stay. Once the thread has
// ended, a later stop joins it and frees them.
TEST(EditorModuleStop, AGuiThreadThatOutlastsTheWaitKeepsTheEngines) {
    dunmere_gui_start();
    KVX_engine* const engine = G_GUI_engine;
    KVX_font_engine* const font_engine = G_FONT_engine;
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->open_display_connection(), 1);
    StuckCallback stuck;
    const int window = engine->create_new_kvx_window(0, 0, 8, 8, 1.0f, &stuck);
    ASSERT_GE(window, 0);
    engine->register_gui_update_callback(window, stuck_tick);
    engine->set_gui_update_interval(1);
    ASSERT_TRUE(wait_for([&] { return stuck.inside.load(); }));

    std::atomic<bool> stopped{false};
    std::thread finaliser([&] {
        dunmere_gui_stop();
        stopped.store(true);
    });
    EXPECT_TRUE(wait_for([&] { return stopped.load(); }, 3 * kEditorTeardownWaitMs))
        << "the stop waited for the stuck thread beyond its limit";
    stuck.let_go.store(true);
    finaliser.join();
    EXPECT_EQ(G_GUI_engine, engine) << "the engines were freed under the GUI thread";
    EXPECT_EQ(G_FONT_engine, font_engine);
    dunmere_gui_stop();
    EXPECT_EQ(G_GUI_engine, nullptr);
}

} // namespace
