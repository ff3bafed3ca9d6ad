// The toolkit window an editor draws in, on Win32 under Wine, in an editor
// made as the shipped ones are (EditorKvxParts: the host adapter, the gate,
// the core and the window together) around the Windows AAX editor's core and
// a host adapter of the test's: teardowns on another thread than the window's
// while the window's handler is inside a host call. The window's thread is a
// host's UI thread of the test's, with its own message loop.
#include <chrono>
#include <condition_variable>
#include <functional>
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
#include "win32_engine_fixture.h"

using namespace editor_teardown_test;

namespace {

// The effect switch in the AAX editor's window (the panel fills it).
constexpr POINT kEffect{103, 97};

typedef EditorKvxPartsOf<RecordingAdapter> TestEditor;

// A host's UI thread: it runs the work it is given, and dispatches its
// windows' messages in between, until it goes.
class UiThread {
public:
    UiThread() : thread([this] { run(); }) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return thread_id != 0; });
    }
    ~UiThread() {
        PostThreadMessageW(thread_id, WM_QUIT, 0, 0);
        thread.join();
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Runs `work` on the UI thread, once it is back in its loop, and waits.
    void call(const std::function<void()>& work) {
        bool done = false;
        Call c{&work, &done};
        PostThreadMessageW(thread_id, kCall, 0, reinterpret_cast<LPARAM>(&c));
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return done; });
    }
    std::thread::id id() const { return thread.get_id(); }

private:
    static constexpr UINT kCall = WM_APP + 1;
    struct Call {
        const std::function<void()>* work;
        bool* done;
    };

    void run() {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue exists from here on
        {
            std::lock_guard<std::mutex> lock(mutex);
            thread_id = GetCurrentThreadId();
        }
        changed.notify_all();
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.hwnd == nullptr && msg.message == kCall) {
                Call& c = *reinterpret_cast<Call*>(msg.lParam);
                (*c.work)();
                std::lock_guard<std::mutex> lock(mutex);
                *c.done = true;
                changed.notify_all();
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    DWORD thread_id = 0;
    std::thread thread;
};

// Public: the shared teardown scenarios take it (editor_teardown_probe.h).
class EditorKvxWindowWindows : public ::testing::Test {
public:
    void SetUp() override {
        bool opened = false;
        ui.call([&] {
            host = std::make_unique<HostWindow>(828, 161);
            opened = editor->window().open(&engine, host->native(), "", prepare, this);
        });
        ASSERT_TRUE(opened);
        editor_window = GetWindow(host->hwnd(), GW_CHILD);
        ASSERT_NE(editor_window, nullptr);
    }
    void TearDown() override {
        record.let_go();
        ui.call([&] {
            if (editor) editor_kvx_teardown(std::move(editor), kEditorTeardownOnClose);
            EXPECT_TRUE(editor_kvx_free_parts_left());
            host.reset();
        });
        EXPECT_EQ(RecordingAdapter::alive.load(), 0);
    }

    std::unique_ptr<TestEditor> make_editor() {
        return std::make_unique<TestEditor>(kEditorProfileWindowsAax, editor_inline_image, kEditorKvxRulesWindowsAax,
                                            record);
    }
    static void prepare(EditorCore& c, void* data) {
        EditorKvxWindowWindows& t = *static_cast<EditorKvxWindowWindows*>(data);
        c.set_engines(&t.engine, &t.fonts);
    }
    // The host's user presses the effect switch: the handler runs on the UI
    // thread, and the begin of its edit reaches the record.
    bool start_a_gesture() {
        PostMessageW(editor_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kEffect.x, kEffect.y));
        PostMessageW(editor_window, WM_LBUTTONUP, 0, MAKELPARAM(kEffect.x, kEffect.y));
        return record.wait_for_begins(1);
    }
    std::thread::id window_thread() const { return ui.id(); }

    KVX_engine engine{kvx_engine_options{"TEARDOWNTEST", false, false}};
    KVX_font_engine fonts{&engine, kvx_windows_font_style};
    HostRecord record;
    std::unique_ptr<TestEditor> editor = make_editor();
    UiThread ui;
    std::unique_ptr<HostWindow> host;
    HWND editor_window = nullptr;
};

} // namespace

TEST_F(EditorKvxWindowWindows, ATeardownAHandlerOutlastsLeavesItAllItReachesUntilTheWindowHasGone) {
    expect_a_teardown_a_handler_outlasts_to_leave_all_it_reaches(*this);
}

TEST_F(EditorKvxWindowWindows, ACallMadeWhileTheTeardownWaitsGoesNowhere) {
    expect_a_call_made_while_the_teardown_waits_to_go_nowhere(*this);
}
