#pragma once
// A file selector (or the folder chooser) in a real window. Mouse and
// window-manager events are sent from a second connection, as the server
// would deliver them. Other tests share the server and may put their windows
// on top of ours, so our window is redirected off-screen (Composite), redrawn
// there in full, and its own pixels are read back from there.
#include "tests/platform/linux/kvx_engine_test_support.h" // gtest before Xlib

#include <X11/extensions/Xcomposite.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "tests/ui/file_selector/file_selector_fixtures.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_load_file_selector.h"

struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned long> p;
    unsigned long at(int x, int y) const { return p[(size_t)y * (size_t)w + (size_t)x]; }
    bool operator==(const Pixels& o) const { return w == o.w && h == o.h && p == o.p; }
    bool operator!=(const Pixels& o) const { return !(*this == o); }
    bool all_black() const {
        for (unsigned long v : p)
            if (v != 0) return false;
        return true;
    }
};

inline Pixels pixels_of(XImage* image, int x, int y, int w, int h) {
    Pixels out;
    out.w = w;
    out.h = h;
    out.p.resize((size_t)w * (size_t)h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.p[(size_t)j * (size_t)w + (size_t)i] = XGetPixel(image, x + i, y + j);
    return out;
}

// What the selector answered, written on the GUI thread.
struct SelectorAnswers {
    std::mutex lock;
    int ok = 0, cancel = 0;
    bool ok_path_null = false;
    std::string ok_path;

    static void on_ok(char* path, void* user) {
        SelectorAnswers* a = static_cast<SelectorAnswers*>(user);
        std::lock_guard<std::mutex> g(a->lock);
        ++a->ok;
        a->ok_path_null = path == nullptr;
        a->ok_path = path ? path : "";
    }
    static void on_cancel(char* path, void* user) {
        SelectorAnswers* a = static_cast<SelectorAnswers*>(user);
        std::lock_guard<std::mutex> g(a->lock);
        ++a->cancel;
        EXPECT_EQ(path, nullptr); // a cancel never carries a path
    }
    int oks() {
        std::lock_guard<std::mutex> g(lock);
        return ok;
    }
    int cancels() {
        std::lock_guard<std::mutex> g(lock);
        return cancel;
    }
    std::string path() {
        std::lock_guard<std::mutex> g(lock);
        return ok_path;
    }
};

class SelectorWindowTest : public ::testing::Test {
protected:
    // Called from the test's SetUp: a selector of the given style (null: the
    // file selector's own), window height and title, its loop running.
    void start(const kvx_file_selector_style* style, int window_height, const char* title) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        ASSERT_FALSE(tree.root().empty());
        ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0); // reachable for an unprivileged user too
        ASSERT_EQ(engine.open_display_connection(), 1);
        ASSERT_NE(other.get(), nullptr);
        int event_base = 0, error_base = 0;
        if (!XCompositeQueryExtension(other.get(), &event_base, &error_base)) GTEST_SKIP() << "no Composite extension";
        height = window_height;
        font = new KVX_font_engine(&engine);
        selector = style ? new CLoadFileSelector(&engine, font, *style) : new CLoadFileSelector(&engine, font);
        selector->set_title(title);
        selector->register_ok_callback(SelectorAnswers::on_ok, &answers);
        selector->register_cancel_callback(SelectorAnswers::on_cancel, &answers);
        gui = new GuiThread(engine);
    }
    void TearDown() override {
        // The selector closes its window while the loop still runs.
        delete selector;
        delete gui;
        delete font;
    }

    Window x_window() { return KVXEngineProbe::x_window(engine, CLoadFileSelectorProbe::window(*selector)); }

    // Opens the selector in a directory and waits until its list is on the screen.
    void open_in(const std::string& dir) {
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        selector->open_file_selector_window();
        ASSERT_TRUE(selector->get_file_selector_open());
        ASSERT_TRUE(wait_until([&] {
            XWindowAttributes a;
            return XGetWindowAttributes(other.get(), x_window(), &a) && a.map_state == IsViewable;
        }));
        XCompositeRedirectWindow(other.get(), x_window(), CompositeRedirectAutomatic);
        send_expose(640, height);
        // The title plate is drawn when that exposure has been handled.
        ASSERT_TRUE(wait_until([&] { return !capture(16, 16, 608, 16).all_black(); }));
        // And every exposure queued by then has been handled.
        ASSERT_TRUE(wait_until([&] {
            const Pixels first = capture(0, 0, 640, height - 32);
            sleep_ms(100);
            return capture(0, 0, 640, height - 32) == first;
        }));
    }

    // The window's own pixels in the area; empty when they cannot be read.
    Pixels capture(int x, int y, int w, int h) {
        Pixels out;
        XSync(other.get(), False);
        const Pixmap own = XCompositeNameWindowPixmap(other.get(), x_window());
        XImage* image = XGetImage(other.get(), own, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
        XFreePixmap(other.get(), own);
        if (!image) return out;
        out = pixels_of(image, 0, 0, w, h);
        XDestroyImage(image);
        return out;
    }
    Pixels window_pixels() { return capture(0, 0, 640, height); }

    void send_button(int type, int x, int y, unsigned button = 1) {
        XEvent e = {};
        e.xbutton.type = type;
        e.xbutton.window = x_window();
        e.xbutton.root = other.root();
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.button = button;
        e.xbutton.same_screen = True;
        XSendEvent(other.get(), x_window(), True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
        XFlush(other.get());
    }
    void send_expose(int w, int h) {
        XEvent e = {};
        e.xexpose.type = Expose;
        e.xexpose.window = x_window();
        e.xexpose.width = w;
        e.xexpose.height = h;
        XSendEvent(other.get(), x_window(), False, ExposureMask, &e);
        XFlush(other.get());
    }
    void send_motion(int x, int y) {
        XEvent e = {};
        e.xmotion.type = MotionNotify;
        e.xmotion.window = x_window();
        e.xmotion.root = other.root();
        e.xmotion.x = x;
        e.xmotion.y = y;
        e.xmotion.state = Button1Mask;
        e.xmotion.same_screen = True;
        XSendEvent(other.get(), x_window(), True, ButtonMotionMask, &e);
        XFlush(other.get());
    }
    // A press and release. Two button-1 presses within 0.3 s would make a
    // double click, so every click waits that long first.
    void click(int x, int y, unsigned button = 1) {
        sleep_ms(350);
        send_button(ButtonPress, x, y, button);
        send_button(ButtonRelease, x, y, button);
    }
    // The window manager's close request.
    void send_wm_delete() {
        XEvent e = {};
        e.xclient.type = ClientMessage;
        e.xclient.window = x_window();
        e.xclient.message_type = XInternAtom(other.get(), "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)XInternAtom(other.get(), "WM_DELETE_WINDOW", False);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(other.get(), x_window(), False, NoEventMask, &e);
        XFlush(other.get());
    }

    WorkingDirectoryGuard cwd_guard; // destroyed last: the process ends up where it started
    ScratchTree tree;
    KVX_engine engine;
    OtherClient other;
    KVX_font_engine* font = nullptr;
    CLoadFileSelector* selector = nullptr;
    GuiThread* gui = nullptr;
    SelectorAnswers answers;
    int height = 0;
};
