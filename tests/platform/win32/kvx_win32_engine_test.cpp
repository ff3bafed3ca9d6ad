// The Win32 toolkit engine in real windows: the class per build, creation
// sizes and failures, the message table, timers, the update region, and the
// release of every handle by destroy, WM_DESTROY and stop.
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <tuple>

#include "import_hook.h"
#include "win32_engine_fixture.h"

namespace {

std::string class_name(HWND hwnd) {
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

SIZE client_size(HWND hwnd) {
    RECT r = {};
    GetClientRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

bool class_registered(const char* name) {
    WNDCLASSA wc;
    return GetClassInfoA(kvx_win32_module(), name, &wc) != 0;
}

// A GDI handle that still names an object.
bool gdi_alive(HGDIOBJ handle) {
    return handle && GetObjectType(handle) != 0;
}

// One window of the VST2 build's engine in a host window.
class KvxWin32Window : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GE(w.window, 0); }
    void TearDown() override { engine.stop_engine(); }
    HostWindow host;
    KVX_engine engine{"4CFE23A1123D"};
    EngineWindow w{engine, host, 300, 200};
};

TEST(KvxWin32Engine, EachBuildNamesItsClass) {
    HostWindow host;
    for (const char* id : {"4CFE23A1123D", "9FC49B672E6F", "5E9B87197C0B"}) {
        SCOPED_TRACE(id);
        KVX_engine engine(id);
        EngineWindow w(engine, host);
        ASSERT_GE(w.window, 0);
        EXPECT_EQ(class_name(w.hwnd()), std::string(id) + "-UI");
        // A child window of the host's, hidden until shown.
        EXPECT_EQ(GetParent(w.hwnd()), host.hwnd());
        EXPECT_TRUE(GetWindowLongA(w.hwnd(), GWL_STYLE) & WS_CHILD);
        engine.stop_engine();
    }
}

TEST(KvxWin32Engine, CreationSizesFollowTheScale) {
    HostWindow host(2000, 600);
    KVX_engine engine("4CFE23A1123D");
    for (auto [scale, width, height] : {std::tuple{1.0f, 868, 161}, {1.5f, 1302, 242}, {2.0f, 1736, 322}}) {
        SCOPED_TRACE(scale);
        EngineWindow w(engine, host, 868, 161, scale);
        ASSERT_GE(w.window, 0);
        const SIZE size = client_size(w.hwnd());
        EXPECT_EQ(size.cx, width);
        EXPECT_EQ(size.cy, height);
        engine.destroy_kvx_window(w.window);
    }
}

TEST(KvxWin32Engine, CreationFailsWithoutAUsableParent) {
    KVX_engine engine("4CFE23A1123D");
    engine.open_display_connection();
    Calls calls;
    EXPECT_EQ(engine.create_new_kvx_child_window(0, 0, 0, 10, 10, 1.0f, &calls), -1);
    HWND gone;
    {
        HostWindow host;
        gone = host.hwnd();
    }
    EXPECT_EQ(engine.create_new_kvx_child_window(reinterpret_cast<kvx_native_window>(gone), 0, 0, 10, 10, 1.0f, &calls),
              -1);
    // No slot was taken: the first window made next is slot 0.
    HostWindow host;
    EXPECT_EQ(engine.create_new_kvx_child_window(host.native(), 0, 0, 10, 10, 1.0f, &calls), 0);
    engine.stop_engine();
}

TEST(KvxWin32Engine, AFullTableLeavesNoWindowBehind) {
    HostWindow host;
    KVX_engine engine("4CFE23A1123D");
    engine.open_display_connection();
    Calls calls;
    for (int i = 0; i < KVX_MAX_WINDOWS; ++i)
        ASSERT_EQ(engine.create_new_kvx_child_window(host.native(), 0, 0, 4, 4, 1.0f, &calls), i);
    EXPECT_EQ(engine.create_new_kvx_child_window(host.native(), 0, 0, 4, 4, 1.0f, &calls), -1);
    EXPECT_EQ(host.children(), KVX_MAX_WINDOWS);
    engine.stop_engine();
    EXPECT_EQ(host.children(), 0);
}

TEST_F(KvxWin32Window, ButtonMessagesReachTheirCallbacks) {
    send_mouse(w.hwnd(), WM_LBUTTONDOWN, 12, -3, MK_LBUTTON);
    send_mouse(w.hwnd(), WM_LBUTTONUP, 14, 5);
    send_mouse(w.hwnd(), WM_LBUTTONDBLCLK, 7, 8, MK_LBUTTON);
    // No button is held: a move is no motion.
    send_mouse(w.hwnd(), WM_MOUSEMOVE, 30, 30);
    // Right-button messages are the window system's in this build.
    send_mouse(w.hwnd(), WM_RBUTTONDOWN, 1, 1, MK_RBUTTON);
    send_mouse(w.hwnd(), WM_RBUTTONUP, 1, 1);

    ASSERT_EQ(w.calls.presses.size(), 1u);
    EXPECT_EQ(w.calls.presses[0].x, 12);
    EXPECT_EQ(w.calls.presses[0].y, -3); // sign-extended
    EXPECT_EQ(w.calls.presses[0].button, 0);
    ASSERT_EQ(w.calls.releases.size(), 1u);
    EXPECT_EQ(w.calls.releases[0].button, 0);
    ASSERT_EQ(w.calls.double_clicks.size(), 1u);
    EXPECT_EQ(w.calls.double_clicks[0].x, 7);
    EXPECT_EQ(w.calls.double_clicks[0].button, 0);
    EXPECT_TRUE(w.calls.motions.empty());
    // A press takes the keyboard focus.
    EXPECT_EQ(GetFocus(), w.hwnd());
}

TEST(KvxWin32Engine, RightButtonReachesAnEngineThatTakesIt) {
    HostWindow host;
    kvx_engine_options aax = {"9FC49B672E6F", true, true};
    KVX_engine engine(aax);
    EngineWindow w(engine, host);
    ASSERT_GE(w.window, 0);
    send_mouse(w.hwnd(), WM_RBUTTONDOWN, 3, 4, MK_RBUTTON);
    send_mouse(w.hwnd(), WM_RBUTTONUP, 5, 6);
    ASSERT_EQ(w.calls.presses.size(), 1u);
    EXPECT_EQ(w.calls.presses[0].button, 1);
    ASSERT_EQ(w.calls.releases.size(), 1u);
    EXPECT_EQ(w.calls.releases[0].button, 1);
    EXPECT_EQ(w.calls.releases[0].x, 5);
    // Quick presses of the right button are no double click here.
    send_mouse(w.hwnd(), WM_RBUTTONDOWN, 3, 4, MK_RBUTTON);
    EXPECT_EQ(w.calls.presses.size(), 2u);
    EXPECT_TRUE(w.calls.double_clicks.empty());
    engine.stop_engine();
}

TEST_F(KvxWin32Window, OnlyTheFirstBackgroundEraseErases) {
    // Erase into a white bitmap: the class brush is black.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto erase_into_white = [&] {
        RECT all = {0, 0, 8, 8};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SendMessageA(w.hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        return GetPixel(dc, 2, 2) & 0xFFFFFF;
    };
    // Showing the window may have used the one erase already.
    KVXEngineProbe::platform(engine)->windows[w.window].erase_once.store(true);
    EXPECT_EQ(erase_into_white(), 0u);
    EXPECT_EQ(erase_into_white(), 0xFFFFFFu);
    EXPECT_NE(SendMessageA(w.hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0); // "erased"
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(KvxWin32Window, ExposeGetsTheUpdateRectangle) {
    UpdateWindow(w.hwnd());
    w.calls.exposes.clear();
    engine.kvx_queue_redraw(w.window, 10, 20, 30, 40);
    engine.kvx_queue_redraw(w.window, 100, 50, 10, 10);
    UpdateWindow(w.hwnd());
    // Windows merges the requests: one expose of their bounding rectangle.
    ASSERT_EQ(w.calls.exposes.size(), 1u);
    EXPECT_EQ(w.calls.exposes[0].x, 10);
    EXPECT_EQ(w.calls.exposes[0].y, 20);
    EXPECT_EQ(w.calls.exposes[0].width, 100);
    EXPECT_EQ(w.calls.exposes[0].height, 40);
    // The region is validated: nothing more comes.
    UpdateWindow(w.hwnd());
    EXPECT_EQ(w.calls.exposes.size(), 1u);
}

TEST_F(KvxWin32Window, TimerMessagesDriveTheGuiUpdate) {
    // Any timer id; a callback that answers false stays registered.
    SendMessageA(w.hwnd(), WM_TIMER, 1, 0);
    SendMessageA(w.hwnd(), WM_TIMER, 7, 0);
    EXPECT_EQ(w.calls.ticks, 2);
    // Registering again restarts timer 1 with the interval of now.
    engine.set_gui_update_interval(20);
    engine.register_gui_update_callback(w.window, [](void* data) {
        ++static_cast<Calls*>(data)->ticks;
        return true;
    });
    EXPECT_TRUE(pump_messages_until([&] { return w.calls.ticks >= 5; }, 3000));
}

// Windows is asked for timer 1 of the window at the engine's interval, and
// registering again asks again: the timer restarts with the interval of now.
TEST(KvxWin32Engine, TheGuiUpdateAsksForTimer1AtTheIntervalAndRestartsIt) {
    SetTimerRecorder timers(GetModuleHandleA(nullptr));
    ASSERT_TRUE(timers.installed());
    HostWindow host;
    KVX_engine engine("4CFE23A1123D");
    EngineWindow w(engine, host); // registered at an interval of 60000 ms
    ASSERT_GE(w.window, 0);
    engine.set_gui_update_interval(20);
    engine.register_gui_update_callback(w.window, [](void*) { return true; });
    const std::vector<SetTimerCall> calls = timers.calls(w.hwnd());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].id, 1u);
    EXPECT_EQ(calls[0].elapse, 60000u);
    EXPECT_EQ(calls[1].id, 1u);
    EXPECT_EQ(calls[1].elapse, 20u);
    engine.stop_engine();
}

TEST_F(KvxWin32Window, DestroyReleasesEveryHandleOnce) {
    const HWND hwnd = w.hwnd();
    const uint32_t generation = engine.kvx_window_generation(w.window);
    const kvx_win32_window& slot = KVXEngineProbe::slot(engine, w.window);
    const HDC memory = slot.memory_dc, spare = slot.spare_dc;
    ASSERT_TRUE(gdi_alive(memory) && gdi_alive(spare) && gdi_alive(slot.window_dc));
    engine.destroy_kvx_window(w.window);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(gdi_alive(memory));
    EXPECT_FALSE(gdi_alive(spare));
    // Nothing is left in the slot to release a second time.
    EXPECT_FALSE(KVXEngineProbe::in_use(engine, w.window));
    EXPECT_EQ(slot.hwnd.load(), nullptr);
    EXPECT_EQ(slot.memory_dc, nullptr);
    EXPECT_EQ(slot.spare_dc, nullptr);
    // A later window takes the slot: destroying the old creation again
    // leaves it alone, and stopping releases it.
    EngineWindow next(engine, host);
    ASSERT_EQ(next.window, w.window);
    const HDC next_memory = slot.memory_dc;
    engine.destroy_kvx_window(w.window, generation);
    EXPECT_TRUE(IsWindow(next.hwnd()));
    EXPECT_TRUE(gdi_alive(next_memory));
    const HWND next_hwnd = next.hwnd();
    engine.stop_engine();
    EXPECT_FALSE(gdi_alive(next_memory));
    EXPECT_FALSE(IsWindow(next_hwnd));
    EXPECT_EQ(slot.memory_dc, nullptr);
}

TEST(KvxWin32Engine, TheHostDestroyingItsWindowFreesTheSlot) {
    KVX_engine engine("4CFE23A1123D");
    auto host = std::make_unique<HostWindow>();
    EngineWindow w(engine, *host);
    ASSERT_GE(w.window, 0);
    const uint32_t generation = engine.kvx_window_generation(w.window);
    const HDC memory = KVXEngineProbe::slot(engine, w.window).memory_dc;
    host.reset(); // WM_DESTROY reaches the child
    EXPECT_FALSE(engine.kvx_window_alive(w.window, generation));
    EXPECT_FALSE(gdi_alive(memory));
    // Another window takes the slot; the first one's late destroy leaves it alone.
    HostWindow other;
    EngineWindow next(engine, other);
    ASSERT_EQ(next.window, w.window);
    engine.destroy_kvx_window(w.window, generation);
    engine.request_destroy_kvx_window(w.window, generation);
    EXPECT_TRUE(IsWindow(next.hwnd()));
    send_mouse(next.hwnd(), WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_EQ(next.calls.presses.size(), 1u);
    EXPECT_TRUE(w.calls.presses.empty());
    engine.stop_engine();
}

TEST(KvxWin32Engine, StopDestroysTheWindowsAndUnregistersTheClass) {
    HostWindow host;
    KVX_engine engine("4CFE23A1123D");
    EngineWindow a(engine, host), b(engine, host);
    ASSERT_TRUE(a.window >= 0 && b.window >= 0);
    const HWND ha = a.hwnd(), hb = b.hwnd();
    EXPECT_TRUE(class_registered("4CFE23A1123D-UI"));
    engine.stop_engine();
    EXPECT_FALSE(IsWindow(ha));
    EXPECT_FALSE(IsWindow(hb));
    EXPECT_FALSE(class_registered("4CFE23A1123D-UI"));
    // The engine opens again for the next editor.
    EngineWindow again(engine, host);
    EXPECT_GE(again.window, 0);
    engine.stop_engine();
}

TEST_F(KvxWin32Window, StopFromInsideACallbackNeitherWaitsNorUnregistersUnderIt) {
    const HWND hwnd = w.hwnd();
    bool class_kept = false;
    w.calls.on_press = [&] {
        engine.stop_engine(); // the window procedure is running below
        class_kept = class_registered("4CFE23A1123D-UI");
    };
    send_mouse(hwnd, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_TRUE(class_kept);
    EXPECT_FALSE(IsWindow(hwnd));
    // The class stays for the next engine of this module, which serves its windows.
    KVX_engine next("4CFE23A1123D");
    EngineWindow again(next, host);
    ASSERT_GE(again.window, 0);
    send_mouse(again.hwnd(), WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
    EXPECT_EQ(again.calls.presses.size(), 1u);
    next.stop_engine();
}

TEST_F(KvxWin32Window, APressCanCloseItsOwnWindow) {
    const HWND hwnd = w.hwnd();
    const uint32_t generation = engine.kvx_window_generation(w.window);
    w.calls.on_press = [&] { engine.request_destroy_kvx_window(w.window, generation); };
    send_mouse(hwnd, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    // Destroyed once the press callback had returned.
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(engine.kvx_window_alive(w.window, generation));
}

// A close asked for from another thread while a paint or a tick runs waits
// for the callback, and happens as soon as it has returned: the host's
// message dispatch is the only loop there is.
TEST_F(KvxWin32Window, ACloseFromAnotherThreadDuringAPaintOrTickHappensWhenItReturns) {
    struct Case {
        const char* name;
        std::function<void()> Calls::* hook;
        std::function<void(HWND)> deliver;
    } cases[] = {
        {"paint", &Calls::on_expose,
         [](HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }},
        {"tick", &Calls::on_tick, [](HWND hwnd) { SendMessageA(hwnd, WM_TIMER, 1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineWindow win(engine, host);
        ASSERT_GE(win.window, 0);
        const HWND hwnd = win.hwnd();
        UpdateWindow(hwnd);
        const uint32_t generation = engine.kvx_window_generation(win.window);
        bool requested = false, alive_after_request = false;
        win.calls.*c.hook = [&] {
            if (requested) return;
            requested = true;
            std::thread host_thread([&] { engine.request_destroy_kvx_window(win.window, generation); });
            host_thread.join();
            alive_after_request = IsWindow(hwnd) != 0;
        };
        c.deliver(hwnd);
        ASSERT_TRUE(requested);
        EXPECT_TRUE(alive_after_request); // never under the running callback
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_FALSE(engine.kvx_window_alive(win.window, generation));
    }
}

} // namespace
