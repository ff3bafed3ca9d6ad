// The window table: creation, destruction, index reuse, the full table, the
// display connection and the X error handling.
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

#include "kvx_engine_test_support.h" // first: gtest before X headers
#include "platform/linux/kvx_x11_error_guard.h"

namespace {

int count_windows_of_client(Display* d, Window sample) {
    const Window client = sample & ~(Window)0x1FFFFF;
    Window r, p, *children = nullptr;
    unsigned n = 0;
    XQueryTree(d, DefaultRootWindow(d), &r, &p, &children, &n);
    int count = 0;
    for (unsigned i = 0; i < n; ++i) count += (children[i] & ~(Window)0x1FFFFF) == client;
    if (children) XFree(children);
    return count;
}

} // namespace

TEST(EngineDisplay, WithoutServerOpenFailsAndWindowsAreRefused) {
    const char* saved = std::getenv("DISPLAY");
    std::string keep = saved ? saved : "";
    unsetenv("DISPLAY");
    {
        KVX_engine e;
        EXPECT_EQ(e.open_display_connection(), 0);
        EXPECT_EQ(e.create_new_kvx_window(0, 0, 10, 10, 1.0f, nullptr), -1);
        EXPECT_EQ(e.destroy_kvx_window(0), 0);
        int x = 7, y = 7;
        e.find_screen_centre(&x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        e.set_kvx_window_title(0, "x"); // does nothing, must not crash
        e.kvx_queue_redraw(0, 0, 0, 1, 1);
        testing::internal::CaptureStdout();
        e.close_display_connection(); // nothing to close: no log line
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    if (saved) setenv("DISPLAY", keep.c_str(), 1);
}

TEST(EngineDisplay, OpenTwiceAndCloseLogsOnce) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    Display* first = KVXEngineProbe::display(e);
    EXPECT_EQ(e.open_display_connection(), 1);
    EXPECT_EQ(KVXEngineProbe::display(e), first);
    int w = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, nullptr);
    ASSERT_EQ(w, 0);
    testing::internal::CaptureStdout();
    e.close_display_connection();
    e.close_display_connection();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZELK-UI Engine: XClose\n");
    EXPECT_FALSE(KVXEngineProbe::in_use(e, w));
    // The engine can connect again afterwards.
    EXPECT_EQ(e.open_display_connection(), 1);
    EXPECT_EQ(e.create_new_kvx_window(0, 0, 20, 20, 1.0f, nullptr), 0);
}

// The plug-in shares its host's process: its engine leaves the locale alone.
TEST(EngineDisplay, PluginBuildLeavesTheLocaleAlone) {
    std::string before = std::setlocale(LC_ALL, nullptr);
    {
        KVX_engine e;
        e.open_display_connection();
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(EngineWindows, CreationScalesAndFillsTheEntry) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    int w = e.create_new_kvx_window(5, 6, 828, 161, 1.5f, nullptr);
    ASSERT_EQ(w, 0);
    int width = 0, height = 0;
    KVXEngineProbe::size(e, w, &width, &height);
    EXPECT_EQ(width, 1242); // (int)(828 x 1.5 + 0.5)
    EXPECT_EQ(height, 242); // (int)(161 x 1.5 + 0.5) = (int)242.0
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(KVXEngineProbe::display(e), KVXEngineProbe::x_window(e, w), &a));
    EXPECT_EQ(a.width, 1242);
    EXPECT_EQ(a.height, 242);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 6);
    EXPECT_EQ(a.map_state, IsUnmapped); // the caller shows it
    Atom* protocols = nullptr;
    int n = 0;
    ASSERT_TRUE(XGetWMProtocols(KVXEngineProbe::display(e), KVXEngineProbe::x_window(e, w), &protocols, &n));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(protocols[0], XInternAtom(KVXEngineProbe::display(e), "WM_DELETE_WINDOW", False));
    XFree(protocols);

    // Sizes and scales X cannot take give the nearest window it can.
    struct Case {
        int width, height;
        float scale;
        int want_w, want_h;
    } odd[] = {
        {0, 10, 1.0f, 1, 10},        {10, 20, 0.0f, 10, 20},
        {10, 20, -2.0f, 10, 20},     {10, 20, std::numeric_limits<float>::quiet_NaN(), 10, 20},
        {100000, 5, 1.0f, 32767, 5},
    };
    for (const Case& c : odd) {
        int v = e.create_new_kvx_window(0, 0, c.width, c.height, c.scale, nullptr);
        ASSERT_GE(v, 0);
        KVXEngineProbe::size(e, v, &width, &height);
        EXPECT_EQ(width, c.want_w);
        EXPECT_EQ(height, c.want_h);
        e.set_kvx_window_scale_factor(v, c.scale);
        testing::internal::CaptureStdout();
        EXPECT_EQ(e.destroy_kvx_window(v), 0); // the window was made without an X error
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST(EngineWindows, TableHolds255AndTheNextLeavesNoWindow) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    for (int i = 0; i < 255; ++i) ASSERT_EQ(e.create_new_kvx_window(0, 0, 4, 4, 1.0f, nullptr), i);
    Display* d = KVXEngineProbe::display(e);
    Window sample = KVXEngineProbe::x_window(e, 0);
    EXPECT_EQ(count_windows_of_client(d, sample), 255);
    EXPECT_EQ(e.create_new_kvx_window(0, 0, 4, 4, 1.0f, nullptr), -1);
    EXPECT_EQ(count_windows_of_client(d, sample), 255);
    EXPECT_EQ(KVXEngineProbe::active(e).size(), 255u);
}

TEST(EngineWindows, FreedIndexesAreReusedLowestFirst) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(e.create_new_kvx_window(0, 0, 4, 4, 1.0f, nullptr), i);
    Window x1 = KVXEngineProbe::x_window(e, 1);
    EXPECT_EQ(e.destroy_kvx_window(2), 0);
    EXPECT_EQ(e.destroy_kvx_window(1), 0);
    EXPECT_EQ(KVXEngineProbe::active(e), (std::vector<int>{0, 3}));
    OtherClient other;
    EXPECT_FALSE(other.window_exists(x1));
    EXPECT_EQ(e.create_new_kvx_window(0, 0, 4, 4, 1.0f, nullptr), 1);
    EXPECT_EQ(e.create_new_kvx_window(0, 0, 4, 4, 1.0f, nullptr), 2);
    EXPECT_EQ(KVXEngineProbe::active(e), (std::vector<int>{0, 3, 1, 2}));
    // A free index destroys nothing and reports no error.
    EXPECT_EQ(e.destroy_kvx_window(9), 0);
    EXPECT_EQ(e.destroy_kvx_window(-1), 0);
    EXPECT_EQ(e.destroy_kvx_window(255), 0);
}

// The host destroys the parent, so the server destroys our window and the
// engine frees the index; a new window takes it. The first owner's late
// destroy must leave the newcomer alone.
TEST(EngineWindows, LateDestroyOfAFreedIndexSparesItsNewOwner) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    int a = e.create_new_kvx_window(0, 0, 8, 8, 1.0f, nullptr);
    ASSERT_EQ(a, 0);
    uint32_t gen_a = e.kvx_window_generation(a);
    e.select_kvx_input_events(a);
    KVXEngineProbe::sync(e);
    OtherClient host;
    XDestroyWindow(host.get(), KVXEngineProbe::x_window(e, a));
    XSync(host.get(), False);
    KVXEngineProbe::pump(e); // DestroyNotify frees the entry
    ASSERT_FALSE(KVXEngineProbe::in_use(e, a));
    EXPECT_TRUE(KVXEngineProbe::active(e).empty());

    int b = e.create_new_kvx_window(0, 0, 8, 8, 1.0f, nullptr);
    ASSERT_EQ(b, a);
    uint32_t gen_b = e.kvx_window_generation(b);
    EXPECT_NE(gen_a, gen_b);
    Window xb = KVXEngineProbe::x_window(e, b);

    EXPECT_EQ(e.destroy_kvx_window(a, gen_a), 0);
    EXPECT_TRUE(KVXEngineProbe::in_use(e, b));
    EXPECT_TRUE(host.window_exists(xb));

    EXPECT_EQ(e.destroy_kvx_window(b, gen_b), 0);
    EXPECT_FALSE(KVXEngineProbe::in_use(e, b));
    EXPECT_FALSE(host.window_exists(xb));
}

namespace {
std::atomic<int> g_foreign_errors{0};
int record_foreign_error(Display*, XErrorEvent*) {
    g_foreign_errors++;
    return 0;
}
} // namespace

// An X error on the engine's own connection, outside any trapped section,
// must not reach Xlib's default handler (which exits the process); errors of
// other connections go on to the handler that was there before.
TEST(EngineErrors, OwnErrorsAreCaughtOthersPassOn) {
    REQUIRE_X_SERVER();
    XErrorHandler before = XSetErrorHandler(record_foreign_error);
    g_foreign_errors = 0;
    {
        KVX_engine e;
        ASSERT_EQ(e.open_display_connection(), 1);
        int w = e.create_new_kvx_window(0, 0, 8, 8, 1.0f, nullptr);
        KVXEngineProbe::sync(e);
        OtherClient other;
        XDestroyWindow(other.get(), KVXEngineProbe::x_window(e, w));
        XSync(other.get(), False);

        testing::internal::CaptureStdout();
        e.kvx_window_resize(w, 9, 9); // BadWindow, not trapped
        int x, y;
        e.find_screen_centre(&x, &y); // a round trip reads the error
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "ZELK-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n");
        EXPECT_EQ(g_foreign_errors.load(), 0);
        EXPECT_EQ(x, 960);

        XMapWindow(other.get(), (Window)0x3fffff0); // no such window
        XSync(other.get(), False);
        EXPECT_EQ(g_foreign_errors.load(), 1);
        testing::internal::CaptureStdout();
        e.close_display_connection();
        testing::internal::GetCapturedStdout();
    }
    XSetErrorHandler(before);
}

namespace {
int set_after_ours(Display*, XErrorEvent*) {
    return 0;
}
// The handler in place, left in place.
XErrorHandler handler_in_place() {
    XErrorHandler current = XSetErrorHandler(nullptr);
    XSetErrorHandler(current);
    return current;
}
} // namespace

// The code behind our handler may be unloaded once the engines' last
// connection is closed: the handler it replaced goes back then, also through
// the trap around the close, unless someone has set one after ours.
TEST(EngineErrors, TheLastCloseGivesTheHandlerBackUnlessOneWasSetAfterOurs) {
    REQUIRE_X_SERVER();
    XErrorHandler before = XSetErrorHandler(record_foreign_error);
    {
        KVX_engine a, b;
        ASSERT_EQ(a.open_display_connection(), 1);
        ASSERT_EQ(b.open_display_connection(), 1);
        EXPECT_EQ(handler_in_place(), kvx_x11_error_handler);
        testing::internal::CaptureStdout();
        a.close_display_connection();
        EXPECT_EQ(handler_in_place(), kvx_x11_error_handler) << "b's connection is still open";
        b.close_display_connection();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(handler_in_place(), record_foreign_error);

        // Open again: ours comes back, and goes again with the close.
        ASSERT_EQ(a.open_display_connection(), 1);
        EXPECT_EQ(handler_in_place(), kvx_x11_error_handler);
        XSetErrorHandler(set_after_ours);
        testing::internal::CaptureStdout();
        a.close_display_connection();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(handler_in_place(), set_after_ours);
    }
    // The guard alone, without the engine's trap around the close.
    OtherClient connection;
    XSetErrorHandler(record_foreign_error);
    kvx_guard_display(connection.get());
    kvx_unguard_display(connection.get());
    EXPECT_EQ(handler_in_place(), record_foreign_error);
    kvx_guard_display(connection.get());
    XSetErrorHandler(set_after_ours);
    kvx_unguard_display(connection.get());
    EXPECT_EQ(handler_in_place(), set_after_ours);
    XSetErrorHandler(before);
}

TEST(EngineErrors, TrapReturnsTheCodeAndRestoresTheHandler) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    int w = e.create_new_kvx_window(0, 0, 8, 8, 1.0f, nullptr);
    OtherClient other;
    Window gone = XCreateSimpleWindow(other.get(), other.root(), 0, 0, 4, 4, 0, 0, 0);
    XDestroyWindow(other.get(), gone);
    XSync(other.get(), False);
    testing::internal::CaptureStdout();
    int code = reparent_kvx_window_to_SYS_window(&e, w, gone, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZELK-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n");
    EXPECT_EQ(code, BadWindow);
    EXPECT_EQ(reparent_kvx_window_to_SYS_window(&e, w, other.root(), 0, 0), 0);
}

TEST(EngineTime, DiffTimefCountsSecondsAndRefusesBackwards) {
    struct Case {
        timespec a, b;
        float want;
    } cases[] = {
        {{10, 0}, {10, 200000000}, 0.2f},
        {{10, 900000000}, {11, 100000000}, 0.2f}, // borrow across a second
        {{10, 0}, {12, 500000000}, 2.5f},
        {{10, 500000000}, {10, 500000000}, 0.0f},
        {{11, 500000000}, {11, 200000000}, -0.3f}, // a borrow makes the seconds negative: no -1
        {{12, 0}, {10, 0}, -1.0f},                 // backwards without a borrow
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(KVX_engine::diff_timef(c.a, c.b), c.want);
}

TEST(EngineTime, DiffTimeIsMillisecondsModuloOneSecond) {
    struct Case {
        timespec a, b;
        int want;
    } cases[] = {
        {{0, 0}, {0, 50999999}, 50},
        {{0, 0}, {0, 51000000}, 51},
        {{0, 980000000}, {1, 31000000}, 51}, // wraps through a second
        {{0, 0}, {1, 0}, 0},                 // whole seconds are not seen
        {{0, 0}, {3, 999000000}, 999},
    };
    for (const Case& c : cases) EXPECT_EQ(KVX_engine::diff_time(c.a, c.b), c.want);
}
