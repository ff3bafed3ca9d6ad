// The toolkit window an editor draws in (EditorKvxWindow) on a real X server,
// around the Linux VST2 editor's core and a host of the test's: how the core
// moves between threads at an opening, and an editor's teardown that a
// handler still inside a host call outlasts.
#include "tests/platform/linux/kvx_engine_test_support.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "editor/editor_core.h"
#include "editor/editor_host.h"
#include "editor/editor_inline_images.h"
#include "editor/editor_kvx_window.h"
#include "ui/kvx_font_engine.h"

namespace {

// The LF peak knob's centre in the window (the panel sits 20 pixels in).
constexpr int kLFPeakX = 270 + 20, kLFPeakY = 90;

// A host whose begin_edit can be held until the test lets it go.
class HoldingHost : public EditorHost {
public:
    void begin_edit(int) override {
        std::unique_lock<std::mutex> lock(mutex);
        ++begins;
        changed.notify_all();
        changed.wait(lock, [this] { return !holding; });
    }
    void perform_edit(int, float) override {}
    void end_edit(int) override {
        std::lock_guard<std::mutex> lock(mutex);
        ++ends;
        changed.notify_all();
    }

    void hold() {
        std::lock_guard<std::mutex> lock(mutex);
        holding = true;
    }
    void let_go() {
        std::lock_guard<std::mutex> lock(mutex);
        holding = false;
        changed.notify_all();
    }
    int begun() {
        std::lock_guard<std::mutex> lock(mutex);
        return begins;
    }
    // Waits until the host has seen `n` begins, or `n` ends.
    bool wait_for_begins(int n) {
        return wait([&] { return begins >= n; });
    }
    bool wait_for_ends(int n) {
        return wait([&] { return ends >= n; });
    }

private:
    template <class Done> bool wait(Done done) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), done);
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    int begins = 0, ends = 0;
};

// One editor as a window shell makes it: its core, its window and the
// engines, opened in a host window of another client's.
class EditorKvxWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_X_SERVER();
        ASSERT_NE(host_client.get(), nullptr);
        parent = XCreateSimpleWindow(host_client.get(), host_client.root(), 0, 0, 900, 200, 0, 0, 0);
        XMapWindow(host_client.get(), parent);
        XSync(host_client.get(), False);
    }
    void TearDown() override {
        host.let_go();
        if (window) editor_kvx_teardown(window, core, kEditorTeardownWaitMs);
        gui.reset();
        testing::internal::CaptureStdout();
        engine.close_display_connection();
        testing::internal::GetCapturedStdout();
        if (parent) XDestroyWindow(host_client.get(), parent);
    }

    static void prepare(EditorCore& c, void* data) {
        EditorKvxWindowTest& t = *static_cast<EditorKvxWindowTest*>(data);
        c.set_engines(&t.engine, &t.fonts);
    }
    bool open() { return window->open(&engine, static_cast<kvx_native_window>(parent), "", prepare, this); }
    // Another client presses `button` on the LF peak knob.
    void press_knob(unsigned button) {
        XEvent ev = {};
        ev.type = ButtonPress;
        ev.xbutton.window = KVXEngineProbe::x_window(engine, window->window_index());
        ev.xbutton.x = kLFPeakX;
        ev.xbutton.y = kLFPeakY;
        ev.xbutton.button = button;
        XSendEvent(host_client.get(), ev.xbutton.window, False, ButtonPressMask, &ev);
        XSync(host_client.get(), False);
    }

    KVX_engine engine;
    KVX_font_engine fonts{&engine};
    HoldingHost host;
    std::unique_ptr<EditorCore> core{new EditorCore(kEditorProfileLinuxVst2, host, editor_inline_image)};
    std::unique_ptr<EditorKvxWindow> window{new EditorKvxWindow(*core, kEditorKvxRulesX11)};
    OtherClient host_client;
    Window parent = 0;
    std::unique_ptr<GuiThread> gui;
};

} // namespace

// Without a loop of the engine's the thread that opens the window serves it,
// as a host's thread does on Win32. Opened again on another thread once the
// window is gone, the opening takes the core over from the thread that
// served the last window, and the new thread serves the new one.
TEST_F(EditorKvxWindowTest, AnOpeningOnAnotherThreadTakesTheCoreOver) {
    ASSERT_TRUE(open());
    core->gui_update_handler(); // the window's thread: this one
    window->close();
    bool reopened = false;
    std::thread host_thread([&] {
        reopened = open();
        if (!reopened) return;
        core->button_press_handler(kLFPeakX, kLFPeakY, 1);
        core->button_release_handler(kLFPeakX, kLFPeakY, 1);
        core->gui_update_handler();
    });
    host_thread.join();
    EXPECT_TRUE(reopened);
    EXPECT_EQ(host.begun(), 1);
}

// Once a closed window is gone its owner has the core back on its own thread,
// whichever thread served the window: the Windows VST3 view's detach tears
// the core down so at the module's unload.
TEST_F(EditorKvxWindowTest, AWindowGoneHandsTheCoreToTheThreadThatClosedIt) {
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    press_knob(4); // the GUI thread's handler uses the core
    ASSERT_TRUE(host.wait_for_ends(1));
    ASSERT_TRUE(window->close_and_wait(kEditorTeardownWaitMs));
    core->cleanup_gui_objects();
    core->set_engines(nullptr, nullptr);
}

// A handler still inside a host call when the editor's teardown runs out of
// time: the teardown says so and frees nothing the handler uses, which goes
// on with the core and the window once the host returns (with AddressSanitizer
// a freed one would be caught); then the window goes, and both can be freed.
TEST_F(EditorKvxWindowTest, ATeardownAHandlerOutlastsSaysSoAndFreesNothing) {
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    host.hold();
    press_knob(4); // the wheel: begin, step, end
    ASSERT_TRUE(host.wait_for_begins(1));

    EditorKvxWindow* const held_window = window.get();
    EditorCore* const held_core = core.get();
    testing::internal::CaptureStdout();
    editor_kvx_teardown(window, core, 50);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "** ERROR ** Dunmere: editor still busy at teardown\n");
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(core, nullptr);

    host.let_go();
    EXPECT_TRUE(host.wait_for_ends(1));
    EXPECT_TRUE(held_window->wait_until_gone(30000));
    // What was left alive is the owner's again: the fixture frees it.
    if (!window) window.reset(held_window);
    if (!core) core.reset(held_core);
}
