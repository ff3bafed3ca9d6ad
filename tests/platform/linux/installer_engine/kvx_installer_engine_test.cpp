// The installer's build of the engine: key text through the X input method,
// white windows, and the input method's life beside the connection.
#include "../kvx_engine_test_support.h" // gtest before X headers
#include <X11/keysym.h>

#include <string>

namespace {

// Collects what the key and motion callbacks receive, passed to them as the window's user data.
struct Keys {
    std::vector<std::string> texts;
    std::vector<unsigned> keysyms;
    int motions = 0;
};

// Keeps the text and keysym of each press and ignores the other two arguments.
void on_key(char* text, unsigned keysym, unsigned, int, void* data) {
    Keys* k = static_cast<Keys*>(data);
    k->texts.push_back(text);
    k->keysyms.push_back(keysym);
}
void on_motion(int, int, int, void* data) {
    static_cast<Keys*>(data)->motions++;
}

// A press with no modifier state, its keycode looked up from the keysym on this display.
XEvent key_event(Display* d, Window w, KeySym sym) {
    XEvent ev = {};
    ev.xkey.type = KeyPress;
    ev.xkey.display = d;
    ev.xkey.window = w;
    ev.xkey.root = DefaultRootWindow(d);
    ev.xkey.keycode = XKeysymToKeycode(d, sym);
    ev.xkey.same_screen = True;
    return ev;
}

} // namespace

TEST(InstallerEngine, KeysThroughTheInputMethodAndSyntheticMotionIgnored) {
    REQUIRE_X_SERVER();
    testing::internal::CaptureStdout();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    std::string opening = testing::internal::GetCapturedStdout();
    // The engine reports a failed input method only through its output, so that output is captured
    // to decide on a skip.
    if (opening.find("Could not open Input Method") != std::string::npos) GTEST_SKIP() << "no input method";

    Keys keys;
    int w = e.create_new_kvx_window(0, 0, 20, 20, 1.0f, &keys);
    e.register_keypress_callback(w, on_key);
    e.register_motion_notify_callback(w, on_motion);
    Display* d = KVXEngineProbe::display(e);
    Window xw = KVXEngineProbe::x_window(e, w);

    XEvent a = key_event(d, xw, XK_a);
    dispatch_x_events(&e, &a);
    XEvent shift = key_event(d, xw, XK_Shift_L);
    dispatch_x_events(&e, &shift);
    // Both presses reach the callback: "a" with its text, and Shift with an empty text but its
    // keysym.
    ASSERT_EQ(keys.texts.size(), 2u);
    EXPECT_EQ(keys.texts[0], "a");
    EXPECT_EQ(keys.keysyms[0], (unsigned)XK_a);
    EXPECT_EQ(keys.texts[1], ""); // a key symbol without text
    EXPECT_EQ(keys.keysyms[1], (unsigned)XK_Shift_L);

    XEvent motion = {};
    motion.xmotion.type = MotionNotify;
    motion.xmotion.window = xw;
    // send_event True marks the event as synthetic, and the engine drops it. The same event with
    // False is counted once.
    motion.xmotion.send_event = True;
    dispatch_x_events(&e, &motion);
    EXPECT_EQ(keys.motions, 0);
    motion.xmotion.send_event = False;
    dispatch_x_events(&e, &motion);
    EXPECT_EQ(keys.motions, 1);

    // At closing, the input method must go before the connection, in this order.
    testing::internal::CaptureStdout();
    e.close_display_connection();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZELK-UI Engine: Closing Input Method (XIM)\nZELK-UI Engine: XClose\n");
}

TEST(InstallerEngine, WhiteWindowShowsWhite) {
    REQUIRE_X_SERVER();
    KVX_engine e;
    ASSERT_EQ(e.open_display_connection(), 1);
    // This overload takes a flag for a white window. The position keeps it near the bottom-right
    // of a large screen. Index 0 is expected because it is this engine's first window.
    int w = e.create_new_kvx_window(1700, 1150, 10, 10, true, 1.0f, nullptr);
    ASSERT_EQ(w, 0);
    e.show_kvx_window(w);
    KVXEngineProbe::sync(e);
    Display* d = KVXEngineProbe::display(e);
    Window xw = KVXEngineProbe::x_window(e, w);
    XRaiseWindow(d, xw);
    XSync(d, False);
    // Reads a single pixel (5,5) through the engine's own connection, after the raise and a sync.
    XImage* img = XGetImage(d, xw, 5, 5, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(XGetPixel(img, 0, 0), WhitePixel(d, DefaultScreen(d)));
    XDestroyImage(img);
}
