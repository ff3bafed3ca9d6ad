// The installer's folder chooser in a real window: OK answers the directory
// the user walked to, files cannot be picked, the window manager's close
// cancels, and the layout of its shorter window. Other tests share the server
// and may cover our window, so it is redirected off-screen (Composite) and its
// own pixels are read from there.
#include "tests/ui/x11/kvx_engine_test_support.h"  // gtest before Xlib

#include <X11/Xatom.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "installer_gui_main/installer_folder_chooser.h"
#include "tests/ui/file_selector/file_selector_fixtures.h"
#include "ui/kvx_font_engine.h"

namespace {

struct Answers {
    std::mutex lock;
    int ok = 0, cancel = 0;
    std::string ok_path;
    bool cancel_path_null = false;

    static void on_ok(char* path, void* user)
    {
        Answers* a = static_cast<Answers*>(user);
        std::lock_guard<std::mutex> g(a->lock);
        ++a->ok;
        a->ok_path = path ? path : "(null)";
    }
    static void on_cancel(char* path, void* user)
    {
        Answers* a = static_cast<Answers*>(user);
        std::lock_guard<std::mutex> g(a->lock);
        ++a->cancel;
        a->cancel_path_null = path == nullptr;
    }
    int oks()
    {
        std::lock_guard<std::mutex> g(lock);
        return ok;
    }
    int cancels()
    {
        std::lock_guard<std::mutex> g(lock);
        return cancel;
    }
    std::string path()
    {
        std::lock_guard<std::mutex> g(lock);
        return ok_path;
    }
};

// Window points at magnification 1: OK and CANCEL centres, the list's rows.
constexpr int kOkX = 48, kCancelX = 128, kButtonY = 376;
constexpr int kPortY = 82;
int entry_row(int n) { return kPortY + 16 * n + 8; }

class FolderChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        ASSERT_FALSE(tree.root().empty());
        ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
        ASSERT_EQ(engine.open_display_connection(), 1);
        ASSERT_NE(other.get(), nullptr);
        int event_base = 0, error_base = 0;
        if (!XCompositeQueryExtension(other.get(), &event_base, &error_base))
            GTEST_SKIP() << "no Composite extension";
        font = new KVX_font_engine(&engine);
        chooser = new CLoadFileSelector(&engine, font, installer_folder_chooser_style);
        chooser->set_title("Select your VST plugins folder");
        chooser->register_ok_callback(Answers::on_ok, &answers);
        chooser->register_cancel_callback(Answers::on_cancel, &answers);
        gui = new GuiThread(engine);
    }
    void TearDown() override
    {
        delete chooser;
        delete gui;
        delete font;
    }

    Window x_window() { return KVXEngineProbe::x_window(engine, CLoadFileSelectorProbe::window(*chooser)); }

    // The window's own pixels in the area; empty when they cannot be read.
    std::vector<unsigned long> capture(int x, int y, int w, int h)
    {
        std::vector<unsigned long> out;
        XSync(other.get(), False);
        const Pixmap own = XCompositeNameWindowPixmap(other.get(), x_window());
        XImage* image = XGetImage(other.get(), own, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
        XFreePixmap(other.get(), own);
        if (!image) return out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.push_back(XGetPixel(image, i, j));
        XDestroyImage(image);
        return out;
    }
    bool all_black(int x, int y, int w, int h)
    {
        const std::vector<unsigned long> p = capture(x, y, w, h);
        return !p.empty() && std::all_of(p.begin(), p.end(), [](unsigned long v) { return v == 0; });
    }
    std::vector<unsigned long> window_pixels() { return capture(0, 0, 640, 432); }

    void open_in(const std::string& dir)
    {
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        chooser->open_file_selector_window();
        ASSERT_TRUE(chooser->get_file_selector_open());
        ASSERT_TRUE(wait_until([&] {
            XWindowAttributes a;
            return XGetWindowAttributes(other.get(), x_window(), &a) && a.map_state == IsViewable;
        }));
        XCompositeRedirectWindow(other.get(), x_window(), CompositeRedirectAutomatic);
        send_expose(640, 432);
        ASSERT_TRUE(wait_until([&] { return !all_black(16, 16, 608, 16); }));  // that exposure handled
        ASSERT_TRUE(wait_until([&] { return !all_black(18, kPortY, 588, 32); }));  // list shown
    }

    void send_button(int type, int x, int y)
    {
        XEvent e = {};
        e.xbutton.type = type;
        e.xbutton.window = x_window();
        e.xbutton.root = other.root();
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.button = 1;
        e.xbutton.same_screen = True;
        XSendEvent(other.get(), x_window(), True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
        XFlush(other.get());
    }
    void send_expose(int w, int h)
    {
        XEvent e = {};
        e.xexpose.type = Expose;
        e.xexpose.window = x_window();
        e.xexpose.width = w;
        e.xexpose.height = h;
        XSendEvent(other.get(), x_window(), False, ExposureMask, &e);
        XFlush(other.get());
    }
    // Clicks wait out the double-click time first.
    void click(int x, int y)
    {
        sleep_ms(350);
        send_button(ButtonPress, x, y);
        send_button(ButtonRelease, x, y);
    }

    WorkingDirectoryGuard cwd_guard;
    ScratchTree tree;
    KVX_engine engine;
    OtherClient other;
    KVX_font_engine* font = nullptr;
    CLoadFileSelector* chooser = nullptr;
    GuiThread* gui = nullptr;
    Answers answers;
};

TEST_F(FolderChooser, OkAnswersTheStartingDirectory)
{
    tree.dir("plugins");
    open_in(tree.root());
    click(kOkX, kButtonY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.path(), tree.root());
    EXPECT_FALSE(chooser->get_file_selector_open());
    EXPECT_EQ(answers.cancels(), 0);
}

TEST_F(FolderChooser, OkAfterParentAnswersTheParentAndItIsTheCurrentDirectory)
{
    tree.dir("inner");
    open_in(tree.path("inner"));
    click(34, entry_row(1));  // ".." (a click must land left of a name's end)
    ASSERT_TRUE(wait_until([&] { return cwd_now() == tree.root(); }));
    click(kOkX, kButtonY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.path(), tree.root());
    EXPECT_EQ(cwd_now(), tree.root());
}

TEST_F(FolderChooser, ClickingAFileChangesNothing)
{
    tree.dir("sub");
    tree.file("Dunmere.so");
    open_in(tree.root());
    sleep_ms(100);
    const std::vector<unsigned long> before = window_pixels();
    ASSERT_FALSE(before.empty());
    click(60, entry_row(3));  // ".", "..", "sub", "Dunmere.so"
    sleep_ms(300);
    EXPECT_EQ(window_pixels(), before);
    EXPECT_EQ(CLoadFileSelectorProbe::selected_path(*chooser), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(CLoadFileSelectorProbe::entries(*chooser)[i].highlighted);

    click(kOkX, kButtonY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.path(), tree.root());
}

TEST_F(FolderChooser, WindowManagerCloseCancelsWithNull)
{
    open_in(tree.root());
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = x_window();
    e.xclient.message_type = XInternAtom(other.get(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(other.get(), "WM_DELETE_WINDOW", False);
    XSendEvent(other.get(), x_window(), False, NoEventMask, &e);
    XFlush(other.get());
    ASSERT_TRUE(wait_until([&] { return answers.cancels() == 1; }));
    std::lock_guard<std::mutex> g(answers.lock);
    EXPECT_TRUE(answers.cancel_path_null);
    EXPECT_EQ(answers.ok, 0);
}

TEST_F(FolderChooser, ShorterWindowWithoutClassOnTopWithTheLargeIcon)
{
    // ".", ".." and 14 folders: 16 entries fill the viewport exactly.
    for (int i = 0; i < 14; ++i) tree.dir("d" + std::to_string(i));
    open_in(tree.root());
    Display* d = other.get();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(d, x_window(), &a));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 432);
    EXPECT_EQ(CLoadFileSelectorProbe::list_height(*chooser), 268);
    EXPECT_EQ(CLoadFileSelectorProbe::scroller(*chooser)->get_scroller_value(), 0.0f);

    XClassHint hint = {};
    EXPECT_EQ(XGetClassHint(d, x_window(), &hint), 0);  // no class

    auto atom_list = [&](const char* property) {
        std::vector<Atom> atoms;
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, x_window(), XInternAtom(d, property, False), 0, 16, False, XA_ATOM, &type,
                               &format, &n, &after, &data) == Success && data) {
            for (unsigned long i = 0; i < n; ++i) atoms.push_back(reinterpret_cast<Atom*>(data)[i]);
            XFree(data);
        }
        return atoms;
    };
    EXPECT_EQ(atom_list("_NET_WM_WINDOW_TYPE"),
              std::vector<Atom>{XInternAtom(d, "_NET_WM_WINDOW_TYPE_UTILITY", False)});
    const std::vector<Atom> state = atom_list("_NET_WM_STATE");
    EXPECT_NE(std::find(state.begin(), state.end(), XInternAtom(d, "_NET_WM_STATE_ABOVE", False)), state.end());

    XWMHints* hints = XGetWMHints(d, x_window());
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->flags & IconPixmapHint);
    Window root;
    int x, y;
    unsigned w = 0, h = 0, border, depth;
    ASSERT_TRUE(XGetGeometry(d, hints->icon_pixmap, &root, &x, &y, &w, &h, &border, &depth));
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 64u);
    XFree(hints);

    // CANCEL sits at y 368 too.
    click(kCancelX, kButtonY);
    ASSERT_TRUE(wait_until([&] { return answers.cancels() == 1; }));
}

}  // namespace
