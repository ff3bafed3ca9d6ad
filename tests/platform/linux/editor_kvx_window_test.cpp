// The toolkit window an editor draws in (EditorKvxWindow) on a real X server,
// in an editor made as the shipped ones are (EditorKvxParts: the host
// adapter, the core and the window together) around the Linux VST2 editor's
// core and a host adapter of the test's: how the core moves between threads
// at an opening, and an editor's teardown that a handler still inside a host
// call outlasts.
#include "tests/platform/linux/kvx_engine_test_support.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "editor/editor_core.h"
#include "editor/editor_host.h"
#include "editor/editor_inline_images.h"
#include "editor/editor_kvx_parts.h"
#include "ui/kvx_font_engine.h"

namespace {

// The LF peak knob's centre in the window (the panel sits 20 pixels in).
constexpr int kLFPeakX = 270 + 20, kLFPeakY = 90;

// What the host saw of the editor's gestures, and a begin_edit the test can
// hold until it lets go. It outlives the host adapters that report to it.
class HostRecord {
public:
    void begin() {
        std::unique_lock<std::mutex> lock(mutex);
        ++begins;
        changed.notify_all();
        changed.wait(lock, [this] { return !holding; });
    }
    void perform() {
        std::lock_guard<std::mutex> lock(mutex);
        ++performs;
    }
    void end() {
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
    int performed() {
        std::lock_guard<std::mutex> lock(mutex);
        return performs;
    }
    int ended() {
        std::lock_guard<std::mutex> lock(mutex);
        return ends;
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
    int begins = 0, performs = 0, ends = 0;
};

// The editor's host adapter, owned by its editor as the shipped adapters are.
class RecordingAdapter : public EditorHost {
public:
    explicit RecordingAdapter(HostRecord& r) : record(r) { ++alive; }
    ~RecordingAdapter() override { --alive; }
    void begin_edit(int) override { record.begin(); }
    void perform_edit(int, float) override { record.perform(); }
    void end_edit(int) override { record.end(); }

    static std::atomic<int> alive; // adapters made and not yet freed
private:
    HostRecord& record;
};
std::atomic<int> RecordingAdapter::alive{0};

typedef EditorKvxPartsOf<RecordingAdapter> TestEditor;

// One editor as a window shell makes it, opened in a host window of another
// client's, with the engines.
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
        record.let_go();
        if (editor) editor_kvx_teardown(std::move(editor), kEditorTeardownWaitMs);
        gui.reset();
        // As at a module's unload: the loop has torn its windows down, and
        // what teardowns left goes before the engines.
        EXPECT_TRUE(editor_kvx_free_parts_left());
        EXPECT_EQ(RecordingAdapter::alive.load(), 0);
        testing::internal::CaptureStdout();
        engine.close_display_connection();
        testing::internal::GetCapturedStdout();
        if (parent) XDestroyWindow(host_client.get(), parent);
    }

    std::unique_ptr<TestEditor> make_editor() {
        return std::make_unique<TestEditor>(kEditorProfileLinuxVst2, editor_inline_image, kEditorKvxRulesX11, record);
    }
    static void prepare(EditorCore& c, void* data) {
        EditorKvxWindowTest& t = *static_cast<EditorKvxWindowTest*>(data);
        c.set_engines(&t.engine, &t.fonts);
    }
    bool open() { return editor->window().open(&engine, static_cast<kvx_native_window>(parent), "", prepare, this); }
    // Another client presses `button` on the LF peak knob.
    void press_knob(unsigned button) {
        XEvent ev = {};
        ev.type = ButtonPress;
        ev.xbutton.window = KVXEngineProbe::x_window(engine, editor->window().window_index());
        ev.xbutton.x = kLFPeakX;
        ev.xbutton.y = kLFPeakY;
        ev.xbutton.button = button;
        XSendEvent(host_client.get(), ev.xbutton.window, False, ButtonPressMask, &ev);
        XSync(host_client.get(), False);
    }

    KVX_engine engine;
    KVX_font_engine fonts{&engine};
    HostRecord record;
    std::unique_ptr<TestEditor> editor = make_editor();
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
    EditorCore& core = editor->core();
    core.gui_update_handler(); // the window's thread: this one
    editor->window().close();
    bool reopened = false;
    std::thread host_thread([&] {
        reopened = open();
        if (!reopened) return;
        core.button_press_handler(kLFPeakX, kLFPeakY, 1);
        core.button_release_handler(kLFPeakX, kLFPeakY, 1);
        core.gui_update_handler();
    });
    host_thread.join();
    EXPECT_TRUE(reopened);
    EXPECT_EQ(record.begun(), 1);
}

// Once a closed window is gone its owner has the core back on its own thread,
// whichever thread served the window: the Windows VST3 view's detach tears
// the core down so at the module's unload.
TEST_F(EditorKvxWindowTest, AWindowGoneHandsTheCoreToTheThreadThatClosedIt) {
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    press_knob(4); // the GUI thread's handler uses the core
    ASSERT_TRUE(record.wait_for_ends(1));
    ASSERT_TRUE(editor->window().close_and_wait(kEditorTeardownWaitMs));
    editor->core().cleanup_gui_objects();
    editor->core().set_engines(nullptr, nullptr);
}

// A handler still inside a host call when the editor's teardown runs out of
// time: the teardown says so and frees nothing the handler reaches, the host
// adapter included (with AddressSanitizer a freed one would be caught). The
// handler's later calls go nowhere, and the log says so once. Once the window
// has gone, the next editor's teardown frees what was left.
TEST_F(EditorKvxWindowTest, ATeardownAHandlerOutlastsLeavesItAllItReachesUntilTheWindowHasGone) {
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    record.hold();
    press_knob(4); // the wheel: begin, step, end
    ASSERT_TRUE(record.wait_for_begins(1));

    EditorKvxWindow& window = editor->window();
    testing::internal::CaptureStdout();
    editor_kvx_teardown(std::move(editor), 50);
    EXPECT_EQ(RecordingAdapter::alive.load(), 1);
    record.let_go();
    const bool gone = window.wait_until_gone(30000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "** ERROR ** Dunmere: editor still busy at teardown\n"
              "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    ASSERT_TRUE(gone);
    EXPECT_EQ(record.performed(), 0);
    EXPECT_EQ(record.ended(), 0);

    editor_kvx_teardown(make_editor(), kEditorTeardownWaitMs);
    EXPECT_EQ(RecordingAdapter::alive.load(), 0);
}
