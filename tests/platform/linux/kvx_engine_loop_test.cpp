// The GUI loop: queued redraws, configure, the double click, the window
// manager's close request, events read into Xlib's queue by the loop's own
// calls, the GUI-update timer and stopping.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "kvx_engine_test_support.h" // first: gtest before X headers

namespace {

struct Call {
    std::string kind;
    int a, b, c, d, window;
};

// Records what the callbacks of a window receive; the data pointer of each window.
struct Recorder {
    KVX_engine* engine = nullptr;
    std::mutex m;
    std::vector<Call> calls;
    bool destroy_in_expose = false;
    int destroy_result = -1;

    void add(Call c) {
        std::lock_guard<std::mutex> l(m);
        calls.push_back(c);
    }
    size_t count(const std::string& kind) {
        std::lock_guard<std::mutex> l(m);
        return (size_t)std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.kind == kind; });
    }
    std::vector<Call> of(const std::string& kind) {
        std::lock_guard<std::mutex> l(m);
        std::vector<Call> v;
        for (const Call& c : calls)
            if (c.kind == kind) v.push_back(c);
        return v;
    }
};

void on_expose(int x, int y, int w, int h, int window, void* data) {
    Recorder* r = static_cast<Recorder*>(data);
    r->add({"expose", x, y, w, h, window});
    if (r->destroy_in_expose) r->destroy_result = r->engine->destroy_kvx_window(window);
}
void on_configure(int height, int width, int window, void* data) {
    static_cast<Recorder*>(data)->add({"configure", height, width, 0, 0, window});
}
void on_press(int x, int y, int button, int window, void* data) {
    static_cast<Recorder*>(data)->add({"press", x, y, button, 0, window});
}
void on_double(int x, int y, int button, int window, void* data) {
    static_cast<Recorder*>(data)->add({"double", x, y, button, 0, window});
}
void on_client_message(unsigned long message, void* data) {
    static_cast<Recorder*>(data)->add({"client", (int)message, 0, 0, 0, -1});
}
void on_window_destroy(int x, int y, int window, void* data) {
    Recorder* r = static_cast<Recorder*>(data);
    r->add({"destroy", x, y, 0, 0, window});
}

void expect_rect(const Call& c, int x, int y, int w, int h) {
    EXPECT_EQ(c.a, x);
    EXPECT_EQ(c.b, y);
    EXPECT_EQ(c.c, w);
    EXPECT_EQ(c.d, h);
}

} // namespace

TEST(EngineLoop, QueuedAreasArriveLastFirstMergedAndSplit) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    Recorder r1, r2;
    int w1 = e.create_new_kvx_window(0, 0, 200, 200, 1.0f, &r1);
    int w2 = e.create_new_kvx_window(0, 0, 200, 200, 1.0f, &r2);
    for (int w : {w1, w2}) {
        e.select_kvx_input_events(w);
        e.register_expose_callback(w, on_expose);
    }
    e.kvx_queue_redraw(w1, 10, 10, 10, 10);
    e.kvx_queue_redraw(w1, 50, 50, 5, 5);
    e.kvx_queue_redraw(w1, 10, 10, 10, 10); // twice: drawn once
    e.kvx_queue_redraw(w1, 30, 0, 0, 20);   // empty: never drawn
    e.kvx_queue_redraw(w1, 0, 100, 20, 20);
    e.kvx_queue_redraw(w2, 0, 0, 10, 10);
    e.kvx_queue_redraw(w2, 5, 5, 10, 10); // overlaps: the first is cut
    KVXEngineProbe::sync(e);              // all of it in one pass

    GuiThread gui(e);
    ASSERT_TRUE(wait_until([&] { return r1.count("expose") >= 3 && r2.count("expose") >= 3; }));
    sleep_ms(50);
    gui.stop();

    std::vector<Call> a = r1.of("expose");
    ASSERT_EQ(a.size(), 3u);
    expect_rect(a[0], 0, 100, 20, 20);
    expect_rect(a[1], 50, 50, 5, 5);
    expect_rect(a[2], 10, 10, 10, 10);
    std::vector<Call> b = r2.of("expose");
    ASSERT_EQ(b.size(), 3u);
    expect_rect(b[0], 5, 5, 10, 10); // the new area
    expect_rect(b[1], 0, 5, 5, 5);   // left part of the first
    expect_rect(b[2], 0, 0, 10, 5);  // top part of the first
}

TEST(EngineLoop, ConfigureGivesHeightFirstThenOneWholeWindowExpose) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    Recorder r;
    int w = e.create_new_kvx_window(0, 0, 100, 100, 1.0f, &r);
    e.select_kvx_input_events(w);
    e.register_configure_callback(w, on_configure);
    e.register_expose_callback(w, on_expose);
    e.kvx_window_resize(w, 300, 200);
    GuiThread gui(e);
    ASSERT_TRUE(wait_until([&] { return r.count("expose") >= 1; }));
    sleep_ms(60);
    gui.stop();
    std::vector<Call> c = r.of("configure");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].a, 200); // height
    EXPECT_EQ(c[0].b, 300); // width
    EXPECT_EQ(c[0].window, w);
    std::vector<Call> x = r.of("expose");
    ASSERT_EQ(x.size(), 1u);
    expect_rect(x[0], 0, 0, 300, 200);
    EXPECT_EQ(r.calls.front().kind, "configure");
}

// Presses go straight to the dispatch, with real pauses between them.
TEST(EngineLoop, DoubleClickTable) {
    REQUIRE_X_SERVER();
    auto constructed = std::chrono::steady_clock::now();
    KVX_engine e; // the first press below comes within 0.3 s of this
    ASSERT_EQ(e.open_display_connection(), 1);
    Recorder r;
    int w = e.create_new_kvx_window(0, 0, 50, 50, 1.0f, &r);
    e.register_button_press_callback(w, on_press);
    e.register_double_click_callback(w, on_double);
    struct Step {
        int pause_ms;
        unsigned button;
        const char* kind;
        int reported_button;
    } steps[] = {
        {0, 1, "double", 1},                                                // right after construction
        {500, 1, "press", 1}, {150, 1, "double", 1}, {150, 1, "double", 1}, // a third press is another double click
        {500, 1, "press", 1}, {70, 3, "press", 3},                          // other buttons leave the window open
        {70, 1, "double", 1}, {500, 2, "press", 2},  {100, 2, "press", 2},  // button 2 never makes a double click
    };
    Window xw = KVXEngineProbe::x_window(e, w);
    int i = 0;
    for (const Step& s : steps) {
        sleep_ms(s.pause_ms);
        XEvent ev = {};
        ev.xbutton.type = ButtonPress;
        ev.xbutton.window = xw;
        ev.xbutton.button = s.button;
        ev.xbutton.x = 3 + i;
        ev.xbutton.y = 4;
        size_t before = r.calls.size();
        bool first_in_time = std::chrono::steady_clock::now() - constructed < std::chrono::milliseconds(250);
        dispatch_x_events(&e, &ev);
        if (i == 0 && !first_in_time) { // a slow server made the first press late
            ++i;
            continue;
        }
        ASSERT_EQ(r.calls.size(), before + 1) << "step " << i;
        EXPECT_EQ(r.calls.back().kind, s.kind) << "step " << i;
        EXPECT_EQ(r.calls.back().c, s.reported_button) << "step " << i;
        EXPECT_EQ(r.calls.back().a, 3 + i);
        ++i;
    }
}

TEST(EngineLoop, WindowManagerCloseDestroysThenCallsBackAndFrees) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    Recorder r;
    int w = e.create_new_kvx_window(37, 41, 50, 50, 1.0f, &r);
    e.register_window_destroy_callback(w, on_window_destroy);
    e.register_client_message_callback(w, on_client_message);
    Window xw = KVXEngineProbe::x_window(e, w);
    KVXEngineProbe::sync(e);
    GuiThread gui(e);

    OtherClient wm;
    XEvent ev = {};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xw;
    ev.xclient.message_type = XInternAtom(wm.get(), "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 1234; // some other message first
    XSendEvent(wm.get(), xw, False, NoEventMask, &ev);
    ev.xclient.data.l[0] = (long)XInternAtom(wm.get(), "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(wm.get(), xw, False, NoEventMask, &ev);
    XSync(wm.get(), False);

    ASSERT_TRUE(wait_until([&] { return r.count("destroy") == 1 && !KVXEngineProbe::in_use(e, w); }));
    gui.stop();
    std::vector<Call> c = r.of("client");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].a, 1234);
    std::vector<Call> d = r.of("destroy");
    EXPECT_EQ(d[0].a, 37);
    EXPECT_EQ(d[0].b, 41);
    EXPECT_EQ(d[0].window, w);
    EXPECT_FALSE(wm.window_exists(xw));
    EXPECT_TRUE(KVXEngineProbe::active(e).empty());
}

TEST(EngineLoop, DestroyFromInsideExposeReturns) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    Recorder r1, r2;
    r1.engine = &e;
    r1.destroy_in_expose = true;
    int w1 = e.create_new_kvx_window(0, 0, 50, 50, 1.0f, &r1);
    int w2 = e.create_new_kvx_window(0, 0, 50, 50, 1.0f, &r2);
    for (int w : {w1, w2}) {
        e.select_kvx_input_events(w);
        e.register_expose_callback(w, on_expose);
        e.kvx_queue_redraw(w, 0, 0, 10, 10);
        e.kvx_queue_redraw(w, 20, 20, 10, 10);
    }
    KVXEngineProbe::sync(e);
    GuiThread gui(e);
    ASSERT_TRUE(wait_until([&] { return r2.count("expose") == 2; }));
    gui.stop();
    EXPECT_EQ(r1.count("expose"), 1u); // its other area went with the window
    EXPECT_EQ(r1.destroy_result, 0);
    EXPECT_FALSE(KVXEngineProbe::in_use(e, w1));
    EXPECT_EQ(KVXEngineProbe::active(e).size(), 0u); // teardown at stop freed w2
}

namespace {

// Another client sends the window messages 1, 2, 3: on each of the first two
// the window has the next one sent and then asks the engine for something
// that takes a round trip. The reply comes after that message on the
// connection, so Xlib reads the message into its queue, and the connection
// has nothing more to read.
struct ReadAhead : Recorder {
    Display* sender = nullptr;
    Window target = 0;
};

void send_message(Display* sender, Window target, long message) {
    XEvent ev = {};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = target;
    ev.xclient.message_type = XInternAtom(sender, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = message;
    XSendEvent(sender, target, False, NoEventMask, &ev);
    XSync(sender, False);
}

void on_message_read_ahead(unsigned long message, void* data) {
    ReadAhead* r = static_cast<ReadAhead*>(static_cast<Recorder*>(data));
    r->add({"client", (int)message, 0, 0, 0, -1});
    if (message >= 3) return;
    send_message(r->sender, r->target, (long)message + 1);
    int x, y;
    r->engine->find_screen_centre(&x, &y);
}

} // namespace

// Events the loop's own calls read into Xlib's queue after it took the
// waiting ones are dispatched before it sleeps on the connection, which will
// not become readable for them. Two such messages in a row: a wake-up left
// over from before the first only covers the first.
TEST(EngineLoop, EventsReadIntoXlibsQueueAfterThePendingOnesAreDispatched) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    OtherClient sender;
    ReadAhead r;
    r.engine = &e;
    r.sender = sender.get();
    int w = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, static_cast<Recorder*>(&r));
    r.target = KVXEngineProbe::x_window(e, w);
    e.register_client_message_callback(w, on_message_read_ahead);
    KVXEngineProbe::sync(e);
    GuiThread gui(e);
    send_message(sender.get(), r.target, 1);
    ASSERT_TRUE(wait_until([&] { return r.count("client") == 3; }))
        << "messages dispatched: " << r.count("client") << " of 3";
    gui.stop();
    std::vector<Call> c = r.of("client");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c[(size_t)i].a, i + 1);
}

TEST(EngineLoop, CloseWhileRunningReturnsAfterTeardown) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    GuiThread gui(e);
    OtherClient other;
    std::vector<Window> made;
    for (int i = 0; i < 3; ++i) {
        int w = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, nullptr);
        ASSERT_EQ(w, i);
        made.push_back(KVXEngineProbe::x_window(e, w));
    }
    testing::internal::CaptureStdout();
    e.close_display_connection();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZELK-UI Engine: XClose\n");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(KVXEngineProbe::in_use(e, i));
    EXPECT_TRUE(KVXEngineProbe::active(e).empty());
    for (Window x : made) EXPECT_FALSE(other.window_exists(x));
    gui.join(); // the loop has ended already
}

namespace {

struct TimerLog {
    std::mutex m;
    std::vector<std::chrono::steady_clock::time_point> times;
    bool keep = true;
    size_t count() {
        std::lock_guard<std::mutex> l(m);
        return times.size();
    }
};

bool on_update(void* data) {
    TimerLog* t = static_cast<TimerLog*>(data);
    std::lock_guard<std::mutex> l(t->m);
    t->times.push_back(std::chrono::steady_clock::now());
    return t->keep;
}

} // namespace

TEST(EngineTimer, IntervalsZeroAndASecondNeverFire) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    TimerLog log;
    int w = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, &log);
    e.register_gui_update_callback(w, on_update);
    GuiThread gui(e);
    e.set_gui_update_interval(0);
    sleep_ms(300);
    EXPECT_EQ(log.count(), 0u);
    e.set_gui_update_interval(1000);
    sleep_ms(1300);
    EXPECT_EQ(log.count(), 0u);
}

TEST(EngineTimer, FiftyMillisecondsFiresEvery51To52) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    TimerLog log;
    int w = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, &log);
    e.register_gui_update_callback(w, on_update);
    e.set_gui_update_interval(50);
    GuiThread gui(e);
    ASSERT_TRUE(wait_until([&] { return log.count() >= 21; }));
    gui.stop();
    // The median of 20 periods: single callbacks jitter with the scheduling
    // of the GUI thread, and a busy machine can stall a few passes for far
    // longer, which would drag a mean along but leaves the median alone.
    std::vector<double> periods;
    for (size_t i = 1; i <= 20; ++i)
        periods.push_back(std::chrono::duration<double, std::milli>(log.times[i] - log.times[i - 1]).count());
    std::sort(periods.begin(), periods.end());
    const double median = (periods[9] + periods[10]) / 2.0;
    // 51-52 ms on a quiet machine. Never 50 or less: the period restarts
    // when it fires, at the pass that saw 51 ms. A loaded machine (or a
    // sanitizer) stretches passes, hence the room above.
    EXPECT_GE(median, 50.5);
    EXPECT_LE(median, 70.0);
}

TEST(EngineTimer, UpdateReturningFalseRunsOnce) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    TimerLog once, always;
    once.keep = false;
    int w1 = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, &once);
    int w2 = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, &always);
    e.register_gui_update_callback(w1, on_update);
    e.register_gui_update_callback(w2, on_update);
    e.set_gui_update_interval(20);
    GuiThread gui(e);
    ASSERT_TRUE(wait_until([&] { return always.count() >= 5; }));
    gui.stop();
    EXPECT_EQ(once.count(), 1u);
}
