/*
 * Builds the windows and recorders that Win32 engine tests run on. HostWindow makes a visible
 * popup of a class registered once per process, and it pumps messages after creating and after
 * destroying the window. EngineWindow opens the engine's display and creates an engine child
 * window inside the host, passing its own Calls as the callback data. It then registers recording
 * callbacks and shows the window. Each callback turns that data pointer back into the Calls
 * through calls_of. send_mouse delivers a message straight to a window, while send_mouse_input and
 * move_pointer go through the system's real input.
 */
#include "win32_engine_fixture.h"

namespace {

const char kHostClass[] = "DunmereTestHostWindow";

void register_host_class() {
    // registered stays false after a failed RegisterClassA, so the next HostWindow tries again.
    static bool registered = false;
    if (registered) return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = kHostClass;
    registered = RegisterClassA(&wc) != 0;
    if (!registered) ADD_FAILURE() << "RegisterClassA of the host window's class failed: error " << GetLastError();
}

// The LPARAM carries the address of the caller's int. Returning TRUE keeps the enumeration going,
// so every descendant window is counted, not only direct children.
BOOL CALLBACK count_child(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// data is the pointer given to create_new_kvx_child_window, here an EngineWindow's calls.
Calls& calls_of(void* data) {
    return *static_cast<Calls*>(data);
}

} // namespace

HostWindow::HostWindow(int width, int height, int x, int y) {
    register_host_class();
    window = CreateWindowExA(0, kHostClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Every editor test stands on this window: a failure names itself here.
    if (!window) ADD_FAILURE() << "the host window was not made: CreateWindowExA failed, error " << GetLastError();
    // Handles the messages from creation before a test starts sending its own.
    pump_pending_messages();
}

HostWindow::~HostWindow() {
    // IsWindow skips a window that was already destroyed by other means.
    if (window && IsWindow(window)) DestroyWindow(window);
    pump_pending_messages();
}

int HostWindow::children() const {
    int count = 0;
    EnumChildWindows(window, count_child, reinterpret_cast<LPARAM>(&count));
    return count;
}

void register_recorders(KVX_engine& engine, int window) {
    engine.register_button_press_callback(window, [](int x, int y, int button, int, void* data) {
        calls_of(data).presses.push_back({x, y, button});
        // The press is recorded before the hook runs, so on_press already sees it in presses.
        if (calls_of(data).on_press) calls_of(data).on_press();
    });
    engine.register_button_release_callback(
        window, [](int x, int y, int button, int, void* data) { calls_of(data).releases.push_back({x, y, button}); });
    engine.register_double_click_callback(window, [](int x, int y, int button, int, void* data) {
        calls_of(data).double_clicks.push_back({x, y, button});
    });
    engine.register_motion_notify_callback(
        window, [](int x, int y, int, void* data) { calls_of(data).motions.push_back(POINT{x, y}); });
    engine.register_expose_callback(window, [](int x, int y, int w, int h, int, void* data) {
        calls_of(data).exposes.push_back({x, y, w, h});
        if (calls_of(data).on_expose) calls_of(data).on_expose();
    });
    engine.register_gui_update_callback(window, [](void* data) {
        ++calls_of(data).ticks;
        if (calls_of(data).on_tick) calls_of(data).on_tick();
        return false; // a window's own timer keeps calling all the same
    });
}

EngineWindow::EngineWindow(KVX_engine& e, const HostWindow& host, int width, int height, float scale) : engine(e) {
    engine.open_display_connection();
    window = engine.create_new_kvx_child_window(host.native(), 0, 0, width, height, scale, &calls);
    // A negative window means creation failed. Nothing is then registered or shown, and tests can
    // check window.
    if (window >= 0) {
        // Ticks only where a test asks for them (WM_TIMER, or a shorter interval).
        engine.set_gui_update_interval(60000);
        // Runs after the interval is set, and its GUI update registration comes last.
        register_recorders(engine, window);
        engine.show_kvx_window(window);
    }
}

HWND EngineWindow::hwnd() const {
    // Turns the engine's native handle for this window into the HWND.
    return kvx_win32_hwnd(engine.kvx_window_native_handle(window));
}

void send_mouse(HWND hwnd, UINT message, int x, int y, WPARAM keys) {
    // MAKELPARAM puts x in the low word and y in the high word, so (10, 20) becomes 0x0014000A.
    SendMessageA(hwnd, message, keys, MAKELPARAM(x, y));
}

void send_mouse_input(DWORD flags, LONG data) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // A negative wheel delta such as -120 is stored as its two's-complement DWORD.
    input.mi.mouseData = static_cast<DWORD>(data);
    // SendInput returns how many events it inserted. The ASSERT returns from this function when
    // that is not 1.
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
}

void move_pointer(HWND hwnd, POINT p) {
    // SetCursorPos takes screen coordinates, so the client point is converted first.
    ClientToScreen(hwnd, &p);
    ASSERT_TRUE(SetCursorPos(p.x, p.y));
}
