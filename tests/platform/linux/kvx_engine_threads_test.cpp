// Host threads against the GUI thread: teardown waits for callbacks that run
// without the engine's locks, a host thread's request wakes the sleeping
// loop, tasks handed to the GUI thread run there, and the shared state stays
// race-free.
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "kvx_engine_test_support.h"

namespace {

struct SlowCallback {
    KVX_engine* engine = nullptr;
    bool destroy_own = false;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};

    void run(int window) {
        entered = true;
        sleep_ms(150);
        // The engine stays usable from inside while a host thread waits.
        engine->kvx_window_generation(window);
        engine->register_motion_notify_callback(window, nullptr);
        engine->kvx_queue_redraw(window, 0, 0, 1, 1);
        if (destroy_own) engine->destroy_kvx_window(window); // while the host destroys it too
        finished = true;
    }
};

void slow_button(int, int, int, int window, void* data) {
    static_cast<SlowCallback*>(data)->run(window);
}
void slow_key(char*, unsigned, unsigned, int window, void* data) {
    static_cast<SlowCallback*>(data)->run(window);
}
void slow_configure(int, int, int window, void* data) {
    static_cast<SlowCallback*>(data)->run(window);
}

enum class Teardown { destroy_window, close_display, both_destroy };

struct LocklessCase {
    const char* name;
    int event_type;
    long mask;
    Teardown teardown;
};

void PrintTo(const LocklessCase& c, std::ostream* os) {
    *os << c.name;
}

class TeardownWaits : public ::testing::TestWithParam<LocklessCase> {};

} // namespace

TEST_P(TeardownWaits, ForTheRunningCallback) {
    REQUIRE_X_SERVER();
    const LocklessCase& p = GetParam();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    SlowCallback cb;
    cb.engine = &e;
    cb.destroy_own = p.teardown == Teardown::both_destroy;
    int w = e.create_new_kvx_window(0, 0, 40, 40, 1.0f, &cb);
    e.select_kvx_input_events(w);
    e.register_button_press_callback(w, slow_button);
    e.register_keypress_callback(w, slow_key);
    e.register_configure_callback(w, slow_configure);
    Window xw = KVXEngineProbe::x_window(e, w);
    KVXEngineProbe::sync(e); // the event selection reaches the server first
    GuiThread gui(e);

    OtherClient other;
    XEvent ev = {};
    ev.type = p.event_type;
    ev.xany.window = xw;
    if (p.event_type == ConfigureNotify) {
        ev.xconfigure.event = xw;
        ev.xconfigure.window = xw;
        ev.xconfigure.width = 40;
        ev.xconfigure.height = 40;
    } else if (p.event_type == ButtonPress) {
        ev.xbutton.button = 2;
    } else {
        ev.xkey.keycode = 38;
    }
    XSendEvent(other.get(), xw, False, p.mask, &ev);
    XSync(other.get(), False);
    ASSERT_TRUE(wait_until([&] { return cb.entered.load(); }));

    if (p.teardown != Teardown::close_display) {
        e.destroy_kvx_window(w);
        EXPECT_TRUE(cb.finished.load());
        EXPECT_FALSE(KVXEngineProbe::in_use(e, w));
    } else {
        testing::internal::CaptureStdout();
        e.close_display_connection();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(cb.finished.load());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lockless, TeardownWaits,
    ::testing::Values(LocklessCase{"ButtonDestroy", ButtonPress, ButtonPressMask, Teardown::destroy_window},
                      LocklessCase{"KeyDestroy", KeyPress, KeyPressMask, Teardown::destroy_window},
                      LocklessCase{"ConfigureDestroy", ConfigureNotify, StructureNotifyMask, Teardown::destroy_window},
                      LocklessCase{"ButtonClose", ButtonPress, ButtonPressMask, Teardown::close_display},
                      LocklessCase{"ButtonBothDestroy", ButtonPress, ButtonPressMask, Teardown::both_destroy}),
    [](const ::testing::TestParamInfo<LocklessCase>& info) { return info.param.name; });

namespace {

struct Counter {
    std::atomic<int> exposes{0};
    std::atomic<int> updates{0};
};
void count_expose(int, int, int, int, int, void* data) {
    static_cast<Counter*>(data)->exposes++;
}
bool count_update(void* data) {
    static_cast<Counter*>(data)->updates++;
    return true;
}

} // namespace

// Host threads create, decorate, queue and destroy windows and change the
// timer while the GUI thread runs; then the engine is closed. Run under
// ThreadSanitizer this finds unguarded shared state.
TEST(EngineThreads, HostThreadsWorkBesideTheLoop) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    e.set_gui_update_interval(5);
    GuiThread gui(e);
    Counter counter;
    auto host = [&](int seed) {
        for (int i = 0; i < 40; ++i) {
            int w = e.create_new_kvx_window(seed * 10, i, 30, 30, 1.0f, &counter);
            ASSERT_GE(w, 0);
            uint32_t gen = e.kvx_window_generation(w);
            e.select_kvx_input_events(w);
            e.register_expose_callback(w, count_expose);
            e.register_gui_update_callback(w, count_update);
            e.set_kvx_window_title(w, "busy");
            for (int k = 0; k < 5; ++k) e.kvx_queue_redraw(w, k, k, 5, 5);
            e.set_gui_update_interval(i % 2 ? 5 : 7);
            sleep_ms(2);
            e.destroy_kvx_window(w, gen);
        }
    };
    std::thread a(host, 1), b(host, 2);
    a.join();
    b.join();
    EXPECT_GT(counter.exposes.load(), 0);
    testing::internal::CaptureStdout();
    e.close_display_connection();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(KVXEngineProbe::active(e).empty());
}

namespace {

// The Linux id of the thread the task runs on.
void record_thread_id(void* data) {
    static_cast<std::atomic<long>*>(data)->store(syscall(SYS_gettid));
}

// Where the kernel shows the system call a thread of this process waits in.
std::string syscall_file(long tid) {
    return "/proc/self/task/" + std::to_string(tid) + "/syscall";
}

// Whether the thread sleeps in poll; false while it runs or waits on
// anything else.
bool sleeps_in_poll(long tid) {
    std::FILE* f = std::fopen(syscall_file(tid).c_str(), "r");
    if (!f) return false;
    long number = -1;
    const bool in_call = std::fscanf(f, "%ld", &number) == 1; // "running" otherwise
    std::fclose(f);
#ifdef SYS_poll
    if (in_call && number == SYS_poll) return true;
#endif
    return in_call && number == SYS_ppoll;
}

} // namespace

// A host thread's request while the loop sleeps on the connection: Xlib
// keeps it in its buffer, and the connection stays silent until it is sent,
// so the call wakes the loop, whose next pass sends it.
TEST(EngineThreads, AHostThreadsRequestWakesTheSleepingLoop) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    Counter counter;
    const int w = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, &counter);
    e.select_kvx_input_events(w);
    e.register_expose_callback(w, count_expose);
    GuiThread gui(e);
    // Before the loop serves tasks, the caller would run the task itself.
    ASSERT_TRUE(wait_until([&] { return KVXEngineProbe::serving_tasks(e); }));
    std::atomic<long> gui_tid{0};
    ASSERT_TRUE(e.run_on_gui_thread(record_thread_id, &gui_tid, 5000));
    if (access(syscall_file(gui_tid).c_str(), R_OK) != 0)
        GTEST_SKIP() << "cannot see what the GUI thread waits in: " << syscall_file(gui_tid);
    ASSERT_TRUE(wait_until([&] { return sleeps_in_poll(gui_tid); })) << "the loop never went to sleep";

    e.kvx_queue_redraw(w, 0, 0, 5, 5);
    EXPECT_TRUE(wait_until([&] { return counter.exposes.load() == 1; }));
    gui.stop();
}

namespace {

struct TaskRecord {
    std::atomic<int> runs{0};
    std::thread::id ran_on;
};

void record_task(void* data) {
    TaskRecord* r = static_cast<TaskRecord*>(data);
    r->ran_on = std::this_thread::get_id();
    r->runs.fetch_add(1);
}

struct BlockingTick {
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
};

bool block_tick(void* data) {
    BlockingTick* b = static_cast<BlockingTick*>(data);
    b->entered = true;
    while (!b->release.load()) sleep_ms(1);
    return false;
}

} // namespace

TEST(GuiTasks, RunOnTheGuiThreadWhileTheCallerWaits) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    std::thread::id gui_id;
    std::thread gui([&] {
        gui_id = std::this_thread::get_id();
        e.run_engine();
    });
    ASSERT_TRUE(wait_until([&] { return KVXEngineProbe::serving_tasks(e); }));
    // Two threads at once: each task runs once, on the GUI thread, before its
    // caller goes on.
    TaskRecord first, second;
    std::thread other([&] { EXPECT_TRUE(e.run_on_gui_thread(record_task, &second, 5000)); });
    EXPECT_TRUE(e.run_on_gui_thread(record_task, &first, 5000));
    EXPECT_EQ(first.runs.load(), 1);
    other.join();
    EXPECT_EQ(second.runs.load(), 1);
    EXPECT_EQ(first.ran_on, gui_id);
    EXPECT_EQ(second.ran_on, gui_id);
    e.stop_engine();
    gui.join();
}

TEST(GuiTasks, WithoutALoopTheCallerRunsThem) {
    KVX_engine e;
    TaskRecord r;
    EXPECT_TRUE(e.run_on_gui_thread(record_task, &r, 0));
    EXPECT_EQ(r.runs.load(), 1);
    EXPECT_EQ(r.ran_on, std::this_thread::get_id());
}

// A GUI thread busy past the caller's patience: the task is withdrawn and
// never runs; the next one runs once the loop is free again.
TEST(GuiTasks, ATaskTheLoopDoesNotTakeInTimeNeverRuns) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    BlockingTick busy;
    const int w = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, &busy);
    ASSERT_GE(w, 0);
    e.register_gui_update_callback(w, block_tick);
    e.set_gui_update_interval(5);
    GuiThread gui(e);
    ASSERT_TRUE(wait_until([&] { return busy.entered.load(); }));

    TaskRecord late;
    EXPECT_FALSE(e.run_on_gui_thread(record_task, &late, 100));
    busy.release = true;
    TaskRecord next;
    EXPECT_TRUE(e.run_on_gui_thread(record_task, &next, 5000));
    EXPECT_EQ(next.runs.load(), 1);
    EXPECT_EQ(late.runs.load(), 0);
    gui.stop();
    e.destroy_kvx_window(w);
}
