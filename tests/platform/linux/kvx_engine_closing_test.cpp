// Closing a window whose callback is still running on the GUI thread: the
// requested destroy never waits for it, the blocking one does.
#include <atomic>

#include "kvx_engine_test_support.h"

namespace {

// A button handler that, like an editor calling a host that waits for its own
// UI thread, stays inside until the closing thread has gone on.
struct HostCall {
    std::atomic<bool> entered{false};
    std::atomic<bool> closer_went_on{false};
    std::atomic<bool> returned{false};
    std::atomic<int> calls_after_close{0};
    std::atomic<bool> closed{false};
};

void waiting_button(int, int, int, int, void* data) {
    HostCall* call = static_cast<HostCall*>(data);
    if (call->closed) call->calls_after_close++;
    call->entered = true;
    // Bounded, so a broken engine fails the test instead of hanging it.
    wait_until([&] { return call->closer_went_on.load(); });
    call->returned = true;
}

bool counting_update(void* data) {
    HostCall* call = static_cast<HostCall*>(data);
    if (call->closed) call->calls_after_close++;
    return true;
}

class Closing : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_X_SERVER();
        ASSERT_EQ(engine.open_display_connection(), 1);
        window = engine.create_new_kvx_window(0, 0, 40, 40, 1.0f, &call);
        ASSERT_GE(window, 0);
        generation = engine.kvx_window_generation(window);
        engine.select_kvx_input_events(window);
        engine.register_button_press_callback(window, waiting_button);
        engine.register_gui_update_callback(window, counting_update);
        engine.set_gui_update_interval(5);
        xw = KVXEngineProbe::x_window(engine, window);
        KVXEngineProbe::sync(engine);
        gui.reset(new GuiThread(engine));
    }
    void TearDown() override {
        gui.reset();
        testing::internal::CaptureStdout();
        engine.close_display_connection();
        testing::internal::GetCapturedStdout();
    }
    // Another client presses button 2 in the window; returns once the handler runs.
    void press_and_wait_inside() {
        XEvent ev = {};
        ev.type = ButtonPress;
        ev.xbutton.window = xw;
        ev.xbutton.button = 2;
        XSendEvent(other.get(), xw, False, ButtonPressMask, &ev);
        XSync(other.get(), False);
        ASSERT_TRUE(wait_until([&] { return call.entered.load(); }));
    }

    KVX_engine engine;
    HostCall call;
    OtherClient other;
    int window = -1;
    uint32_t generation = 0;
    Window xw = 0;
    std::unique_ptr<GuiThread> gui;
};

} // namespace

TEST_F(Closing, RequestReturnsWhileTheHandlerWaitsForTheClosingThread) {
    ASSERT_NO_FATAL_FAILURE(press_and_wait_inside());
    engine.request_destroy_kvx_window(window, generation); // must not wait for the handler
    call.closed = true;
    EXPECT_FALSE(call.returned.load());
    EXPECT_TRUE(engine.kvx_window_alive(window, generation)); // the handler still uses it
    call.closer_went_on = true;

    ASSERT_TRUE(wait_until([&] { return !engine.kvx_window_alive(window, generation); }));
    EXPECT_TRUE(call.returned.load());
    EXPECT_FALSE(other.window_exists(xw));
    EXPECT_TRUE(KVXEngineProbe::active(engine).empty());
    sleep_ms(30); // several timer periods: nothing of the window runs any more
    EXPECT_EQ(call.calls_after_close.load(), 0);
}

// With no callback running (here: no loop at all) the request destroys at once,
// and a stale generation leaves a later window in the same slot alone.
TEST(ClosingIdle, RequestWithoutARunningCallbackDestroysAtOnce) {
    REQUIRE_X_SERVER();
    KVX_engine engine;
    ASSERT_EQ(engine.open_display_connection(), 1);
    OtherClient other;
    const int window = engine.create_new_kvx_window(0, 0, 10, 10, 1.0f, nullptr);
    ASSERT_GE(window, 0);
    const uint32_t generation = engine.kvx_window_generation(window);
    const Window xw = KVXEngineProbe::x_window(engine, window);
    engine.request_destroy_kvx_window(window, generation);
    EXPECT_FALSE(engine.kvx_window_alive(window, generation));
    EXPECT_FALSE(other.window_exists(xw));

    const int again = engine.create_new_kvx_window(0, 0, 10, 10, 1.0f, nullptr);
    ASSERT_EQ(again, window);
    const uint32_t later = engine.kvx_window_generation(again);
    engine.request_destroy_kvx_window(window, generation);
    EXPECT_TRUE(engine.kvx_window_alive(again, later));
    testing::internal::CaptureStdout();
    engine.close_display_connection();
    testing::internal::GetCapturedStdout();
}

// Beside a busy timer the request may have to wait for the loop's next pass,
// but the window goes, and none of its callbacks runs once it has gone.
TEST_F(Closing, RequestBesideTheTimerDestroysSoon) {
    engine.request_destroy_kvx_window(window, generation);
    ASSERT_TRUE(wait_until([&] { return !engine.kvx_window_alive(window, generation); }));
    call.closed = true;
    EXPECT_FALSE(other.window_exists(xw));
    sleep_ms(30);
    EXPECT_EQ(call.calls_after_close.load(), 0);
}

TEST_F(Closing, BlockingDestroyWaitsForTheHandler) {
    ASSERT_NO_FATAL_FAILURE(press_and_wait_inside());
    std::thread release([&] {
        sleep_ms(100);
        call.closer_went_on = true;
    });
    engine.destroy_kvx_window(window, generation);
    EXPECT_TRUE(call.returned.load()); // returned only after the handler did
    EXPECT_FALSE(engine.kvx_window_alive(window, generation));
    release.join();
}
