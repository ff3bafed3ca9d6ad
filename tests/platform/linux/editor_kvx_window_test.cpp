// The toolkit window an editor draws in (EditorKvxWindow) on a real X server,
// in an editor made as the shipped ones are (EditorKvxParts: the host
// adapter, the core and the window together) around the Linux VST2 editor's
// core and a host adapter of the test's: how the core moves between threads
// at an opening, and an editor's teardown that a handler still inside a host
// call outlasts.
#include "tests/platform/linux/kvx_engine_test_support.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "editor/editor_core.h"
#include "editor/editor_inline_images.h"
#include "editor/editor_kvx_parts.h"
#include "tests/support/editor_teardown_probe.h"
#include "ui/kvx_font_engine.h"

using namespace editor_teardown_test;

namespace {

// The LF peak knob's centre in the window (the panel sits 20 pixels in).
constexpr int kLFPeakX = 270 + 20, kLFPeakY = 90;

typedef EditorKvxPartsOf<RecordingAdapter> TestEditor;

// Another client presses `button` on the LF peak knob of an editor's window.
void press_knob(Display* client, KVX_engine& engine, TestEditor& editor, unsigned button) {
    XEvent ev = {};
    ev.type = ButtonPress;
    ev.xbutton.window = KVXEngineProbe::x_window(engine, editor.window().window_index());
    ev.xbutton.x = kLFPeakX;
    ev.xbutton.y = kLFPeakY;
    ev.xbutton.button = button;
    XSendEvent(client, ev.xbutton.window, False, ButtonPressMask, &ev);
    XSync(client, False);
}

// One editor as a window shell makes it, opened in a host window of another
// client's, with the engines.
// Public: the shared teardown scenarios take it (editor_teardown_probe.h).
class EditorKvxWindowTest : public ::testing::Test {
public:
    void SetUp() override {
        REQUIRE_X_SERVER();
        ASSERT_NE(host_client.get(), nullptr);
        parent = XCreateSimpleWindow(host_client.get(), host_client.root(), 0, 0, 900, 200, 0, 0, 0);
        XMapWindow(host_client.get(), parent);
        XSync(host_client.get(), False);
    }
    void TearDown() override {
        record.let_go();
        if (editor) editor_kvx_teardown(std::move(editor), kEditorTeardownOnClose);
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
    void press_knob(unsigned button) { ::press_knob(host_client.get(), engine, *editor, button); }
    // A wheel step on the LF peak knob: begin, step, end, on the GUI thread.
    bool start_a_gesture() {
        press_knob(4);
        return record.wait_for_begins(1);
    }
    std::thread::id window_thread() const { return gui->id(); }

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
// whichever thread served the window: a teardown on another thread than the
// window's frees the core there (the checked core stops the process at a
// call from a thread that does not own it).
TEST_F(EditorKvxWindowTest, AWindowGoneHandsTheCoreToTheThreadThatTearsItDown) {
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    press_knob(4); // the GUI thread's handler uses the core
    ASSERT_TRUE(record.wait_for_ends(1));
    editor_kvx_teardown(std::move(editor), kEditorTeardownOnClose);
    EXPECT_EQ(RecordingAdapter::alive.load(), 0);
}

TEST_F(EditorKvxWindowTest, ATeardownAHandlerOutlastsLeavesItAllItReachesUntilTheWindowHasGone) {
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    expect_a_teardown_a_handler_outlasts_to_leave_all_it_reaches(*this);
}

TEST_F(EditorKvxWindowTest, ACallMadeWhileTheTeardownWaitsGoesNowhere) {
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    expect_a_call_made_while_the_teardown_waits_to_go_nowhere(*this);
}

// A host that tears the editor down inside a host call of the editor's own
// handler, on the window's thread: waiting there could never end, so the
// teardown gives up at once, long before its limit; the edit the handler
// began ends from the teardown, and the handler's later calls go nowhere.
TEST_F(EditorKvxWindowTest, ATeardownInsideItsOwnHandlersHostCallGivesUpAtOnce) {
    constexpr int kLimitMs = 60000;
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    std::promise<std::chrono::steady_clock::duration> teardown_took;
    EditorKvxWindow& window = editor->window();
    record.on_begin([&] {
        const auto start = std::chrono::steady_clock::now();
        editor_kvx_teardown(std::move(editor), {kLimitMs, true, true});
        teardown_took.set_value(std::chrono::steady_clock::now() - start);
    });
    testing::internal::CaptureStdout();
    press_knob(4); // the wheel: begin, step, end
    // The begin is counted before the host's work inside the call starts:
    // wait for the teardown itself.
    std::future<std::chrono::steady_clock::duration> teardown_done = teardown_took.get_future();
    ASSERT_EQ(teardown_done.wait_for(std::chrono::milliseconds(kLimitMs * 2)), std::future_status::ready);
    const std::chrono::steady_clock::duration took = teardown_done.get();
    const bool gone = window.wait_until_gone(kLimitMs * 2);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(gone);
    EXPECT_LT(took, std::chrono::milliseconds(kLimitMs)) << "waited for its own handler";
    EXPECT_EQ(log, "** ERROR ** Dunmere: editor still busy at teardown\n"
                   "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    EXPECT_EQ(record.performed(), 0);
    EXPECT_EQ(record.ended(), 1); // the begun edit's, from the teardown inside the begin
}

namespace {

// An editor on an engine of its own, with a GUI thread of its own: its
// handler runs while another engine's does.
struct EditorOnItsOwnEngine {
    EditorOnItsOwnEngine(Display* client, Window parent) : client(client) {
        opened = editor->window().open(&engine, static_cast<kvx_native_window>(parent), "", prepare, this);
    }
    ~EditorOnItsOwnEngine() {
        record.let_go();
        if (editor) editor_kvx_teardown(std::move(editor), kEditorTeardownOnClose);
        gui.reset();
        testing::internal::CaptureStdout();
        engine.close_display_connection();
        testing::internal::GetCapturedStdout();
    }
    static void prepare(EditorCore& c, void* data) {
        EditorOnItsOwnEngine& e = *static_cast<EditorOnItsOwnEngine*>(data);
        c.set_engines(&e.engine, &e.fonts);
    }
    bool start_a_gesture() {
        press_knob(client, engine, *editor, 4);
        return record.wait_for_begins(1);
    }

    Display* client;
    KVX_engine engine;
    KVX_font_engine fonts{&engine};
    HostRecord record;
    std::unique_ptr<TestEditor> editor =
        std::make_unique<TestEditor>(kEditorProfileLinuxVst2, editor_inline_image, kEditorKvxRulesX11, record);
    std::unique_ptr<GuiThread> gui{new GuiThread(engine)};
    bool opened = false;
};

} // namespace

// Two teardowns that both give up while their handlers, on two engines' GUI
// threads, are inside host calls: the list holds both. The one whose window
// goes first is freed by the next sweep, which says that parts are left (a
// module keeps its engines then) and keeps the other, adapter and all, until
// its handler has returned too.
TEST_F(EditorKvxWindowTest, TwoTeardownsThatGiveUpBothStayOnTheListUntilTheirWindowsHaveGone) {
    gui.reset(new GuiThread(engine));
    ASSERT_TRUE(open());
    EditorOnItsOwnEngine other(host_client.get(), parent);
    ASSERT_TRUE(other.opened);
    record.hold();
    other.record.hold();
    ASSERT_TRUE(start_a_gesture());
    ASSERT_TRUE(other.start_a_gesture());
    EditorKvxWindow& first = editor->window();
    EditorKvxWindow& second = other.editor->window();
    testing::internal::CaptureStdout(); // the handlers' later calls go nowhere, and say so
    editor_kvx_teardown(std::move(editor), {0, false, false});
    editor_kvx_teardown(std::move(other.editor), {0, false, false});
    EXPECT_EQ(RecordingAdapter::alive.load(), 2);

    other.record.let_go();
    const bool second_gone = second.wait_until_gone(30000);
    const bool none_left_while_the_first_runs = editor_kvx_free_parts_left();
    const int alive_while_the_first_runs = RecordingAdapter::alive.load();
    record.let_go();
    const bool first_gone = first.wait_until_gone(30000);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(second_gone);
    ASSERT_TRUE(first_gone);
    EXPECT_FALSE(none_left_while_the_first_runs) << "the first teardown's parts fell off the list";
    EXPECT_EQ(alive_while_the_first_runs, 1);
    EXPECT_TRUE(editor_kvx_free_parts_left());
    EXPECT_EQ(RecordingAdapter::alive.load(), 0);
}
