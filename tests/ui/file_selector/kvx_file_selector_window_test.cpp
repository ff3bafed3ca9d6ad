// The file selector in a real window: callbacks, entering directories,
// scrolling, and directories that cannot be listed or no longer exist.
// Mouse and window-manager events are sent from a second connection, as the
// server would deliver them. Other tests share the server and may put their
// windows on top of ours, so our window is redirected off-screen (Composite),
// redrawn there in full, and its own pixels are read back from there.
#include "tests/ui/x11/kvx_engine_test_support.h"  // gtest before Xlib

#include <X11/extensions/Xcomposite.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "tests/ui/file_selector/file_selector_fixtures.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_load_file_selector.h"

namespace {

struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned long> p;
    unsigned long at(int x, int y) const { return p[(size_t)y * (size_t)w + (size_t)x]; }
    bool operator==(const Pixels& o) const { return w == o.w && h == o.h && p == o.p; }
    bool operator!=(const Pixels& o) const { return !(*this == o); }
    bool all_black() const
    {
        for (unsigned long v : p)
            if (v != 0) return false;
        return true;
    }
};

Pixels pixels_of(XImage* image, int x, int y, int w, int h)
{
    Pixels out;
    out.w = w;
    out.h = h;
    out.p.resize((size_t)w * (size_t)h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.p[(size_t)j * (size_t)w + (size_t)i] = XGetPixel(image, x + i, y + j);
    return out;
}

struct Answers {
    std::mutex lock;
    int ok = 0, cancel = 0;
    bool ok_path_null = false;
    std::string ok_path;

    static void on_ok(char* path, void* user)
    {
        Answers* a = static_cast<Answers*>(user);
        std::lock_guard<std::mutex> g(a->lock);
        ++a->ok;
        a->ok_path_null = path == nullptr;
        a->ok_path = path ? path : "";
    }
    static void on_cancel(char* path, void* user)
    {
        Answers* a = static_cast<Answers*>(user);
        std::lock_guard<std::mutex> g(a->lock);
        ++a->cancel;
        EXPECT_EQ(path, nullptr);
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
};

class FileSelectorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        ASSERT_FALSE(tree.root().empty());
        ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);  // reachable for an unprivileged user too
        ASSERT_EQ(engine.open_display_connection(), 1);
        ASSERT_NE(other.get(), nullptr);
        int event_base = 0, error_base = 0;
        if (!XCompositeQueryExtension(other.get(), &event_base, &error_base))
            GTEST_SKIP() << "no Composite extension";
        font = new KVX_font_engine(&engine);
        selector = new CLoadFileSelector(&engine, &font_ref());
        selector->set_title("Load File");
        selector->register_ok_callback(Answers::on_ok, &answers);
        selector->register_cancel_callback(Answers::on_cancel, &answers);
        gui = new GuiThread(engine);
    }
    void TearDown() override
    {
        // The selector closes its window while the loop still runs.
        delete selector;
        delete gui;
        delete font;
    }
    KVX_font_engine& font_ref() { return *font; }

    Window x_window() { return KVXEngineProbe::x_window(engine, CLoadFileSelectorProbe::window(*selector)); }

    // Opens the selector in a directory and waits until its list is on the screen.
    void open_in(const std::string& dir)
    {
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        selector->open_file_selector_window();
        ASSERT_TRUE(selector->get_file_selector_open());
        ASSERT_TRUE(wait_until([&] {
            XWindowAttributes a;
            return XGetWindowAttributes(other.get(), x_window(), &a) && a.map_state == IsViewable;
        }));
        XCompositeRedirectWindow(other.get(), x_window(), CompositeRedirectAutomatic);
        send_expose(640, 464);
        // The title plate is drawn when that exposure has been handled.
        ASSERT_TRUE(wait_until([&] { return !capture(16, 16, 608, 16).all_black(); }));
        // And every exposure queued by then has been handled.
        ASSERT_TRUE(wait_until([&] {
            const Pixels first = capture(0, 0, 640, 432);
            sleep_ms(100);
            return capture(0, 0, 640, 432) == first;
        }));
    }

    Pixels capture(int x, int y, int w, int h)
    {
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

    void send_button(int type, int x, int y, unsigned button)
    {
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
    void send_motion(int x, int y)
    {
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
    void click(int x, int y, unsigned button = 1)
    {
        sleep_ms(350);
        send_button(ButtonPress, x, y, button);
        send_button(ButtonRelease, x, y, button);
    }
    void send_wm_delete()
    {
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

    WorkingDirectoryGuard cwd_guard;  // destroyed last: the process ends up where it started
    ScratchTree tree;
    KVX_engine engine;
    OtherClient other;
    KVX_font_engine* font = nullptr;
    CLoadFileSelector* selector = nullptr;
    GuiThread* gui = nullptr;
    Answers answers;
};

// Window points of the selector at magnification 1.
constexpr int kOkX = 48, kOkY = 408, kCancelX = 128;
constexpr int kPortX = 18, kPortY = 82, kPortW = 588, kPortH = 300;
// The window row of the n-th listed entry (0 = "."); x 30 is left of every
// name, which hits the entry too.
int entry_row(int n) { return kPortY + 16 * n + 8; }

TEST_F(FileSelectorWindow, OkWithoutASelectionAnswersNull)
{
    tree.file("song.wav");
    open_in(tree.root());
    click(kOkX, kOkY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_TRUE(answers.ok_path_null);
    EXPECT_FALSE(selector->get_file_selector_open());
    EXPECT_EQ(answers.cancels(), 0);
}

TEST_F(FileSelectorWindow, ClickingAFileSelectsItsFullPathForOk)
{
    tree.dir("sub");
    tree.file("song.wav");
    open_in(tree.root());
    click(30, entry_row(3));  // ".", "..", "sub", "song.wav"
    click(kOkX, kOkY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.ok_path, tree.path("song.wav"));
}

TEST_F(FileSelectorWindow, WindowManagerCloseCallsCancelAndTheSelectorOpensAgain)
{
    open_in(tree.root());
    send_wm_delete();
    ASSERT_TRUE(wait_until([&] { return answers.cancels() == 1; }));
    EXPECT_FALSE(selector->get_file_selector_open());
    EXPECT_EQ(answers.oks(), 0);

    open_in(tree.root());
    click(kCancelX, kOkY);
    ASSERT_TRUE(wait_until([&] { return answers.cancels() == 2; }));
    EXPECT_FALSE(selector->get_file_selector_open());
}

TEST_F(FileSelectorWindow, ClickingADirectoryEntersItAndShowsItsPath)
{
    tree.dir("alpha");
    tree.dir("beta");
    tree.file("alpha/inner.txt");
    open_in(tree.root());
    const Pixels path_before = capture(16, 48, 609, 17);

    click(30, entry_row(2));  // ".", "..", "alpha"
    ASSERT_TRUE(wait_until([&] { return cwd_now() == tree.path("alpha"); }));
    ASSERT_TRUE(wait_until([&] { return capture(16, 48, 609, 17) != path_before; }));
    sleep_ms(100);  // the whole line is on the screen
    const Pixels path_after = capture(16, 48, 609, 17);
    EXPECT_EQ(CLoadFileSelectorProbe::listed_names(*selector),
              (std::vector<std::string>{".", "..", "inner.txt"}));

    // A selector opened afresh in that directory shows the same path line.
    selector->close_file_selector_window();
    open_in(cwd_now());
    EXPECT_TRUE(wait_until([&] { return capture(16, 48, 609, 17) == path_after; }));
}

TEST_F(FileSelectorWindow, WheelScrollMovesThePortContents)
{
    for (int i = 0; i < 60; ++i) tree.file("track" + std::to_string(i) + ".wav");
    open_in(tree.root());
    XImage* list = CLoadFileSelectorProbe::list_drawable(*selector);
    ASSERT_NE(list, nullptr);
    // The port shows the list's first rows, then (moved up in the window, the
    // uncovered rows put from the list) the rows 16 further down.
    const Pixels top = pixels_of(list, 0, 0, kPortW, kPortH);
    const Pixels moved = pixels_of(list, 0, 16, kPortW, kPortH);
    ASSERT_NE(top, moved);
    ASSERT_TRUE(wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH) == top; }));

    sleep_ms(350);
    send_button(ButtonPress, 300, 200, 5);  // wheel: 16 rows down
    EXPECT_TRUE(wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH) == moved; }));
    EXPECT_TRUE(wait_until([&] { return CLoadFileSelectorProbe::scroller(*selector)->get_scroller_value() > 0.0f; }));

    sleep_ms(350);
    send_button(ButtonPress, 300, 200, 4);  // and back up
    EXPECT_TRUE(wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH) == top; }));
}

TEST_F(FileSelectorWindow, DraggingTheHandleScrollsByTheHandlesShare)
{
    for (int i = 0; i < 60; ++i) tree.file("track" + std::to_string(i) + ".wav");
    open_in(tree.root());
    ASSERT_TRUE(wait_until([&] { return !capture(kPortX, kPortY, kPortW, kPortH).all_black(); }));
    // 62 entries: a list of 994 rows; the handle is (int)(272 x 304 / 994) = 83 rows at the top.
    sleep_ms(350);
    send_button(ButtonPress, 616, 120, 1);
    send_motion(616, 130);  // 10 rows down: value 10 / 189, source row (int)(694 x 10 / 189 + 0.5) = 37
    send_button(ButtonRelease, 616, 130, 1);
    XImage* list = CLoadFileSelectorProbe::list_drawable(*selector);
    ASSERT_NE(list, nullptr);
    const Pixels expected = pixels_of(list, 0, 37, kPortW, kPortH);
    EXPECT_TRUE(wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH) == expected; }));
}

TEST_F(FileSelectorWindow, ListHeightsFollowTheVisibleEntries)
{
    // "." and ".." count; hidden names do not.
    struct Case {
        int files;
        float magnification;
        int height;
    };
    const Case cases[] = {{16, 1.0f, 300}, {17, 1.0f, 306}, {16, 2.0f, 600}, {17, 2.0f, 612}, {60, 1.0f, 994}};
    for (const Case& c : cases) {
        ScratchTree dir;
        for (int i = 0; i < c.files; ++i) dir.file("f" + std::to_string(i));
        dir.file(".hidden");
        CLoadFileSelector s(&engine, font);
        s.set_magnification(c.magnification);
        int w = 0, h = 0;
        XImage* list = s.list_dir(dir.root().c_str(), nullptr, &w, &h);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(h, c.height) << c.files << " files at " << c.magnification;
        EXPECT_EQ(w, (int)(608 * c.magnification + 0.5f));
        EXPECT_EQ(list->height, h);
        engine.kvx_pixmap_destroy(list);
    }
}

// A directory with mode --x can be entered but not listed: the list is empty,
// drawn from a live drawable.
TEST_F(FileSelectorWindow, EnteringAnUnlistableDirectoryShowsAnEmptyList)
{
    tree.dir("locked");
    tree.file("locked/secret.txt");
    ASSERT_EQ(::chmod(tree.path("locked").c_str(), 0111), 0);
    for (int i = 0; i < 30; ++i) tree.file("f" + std::to_string(i));  // a list taller than the port
    open_in(tree.root());

    // Permissions bind root only once it has become an ordinary user.
    const bool was_root = geteuid() == 0;
    if (was_root) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    click(30, entry_row(2));
    const bool entered = wait_until([&] { return cwd_now() == tree.path("locked"); });
    // The port turns black once the handler has put the new list on the window.
    const bool emptied = wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH).all_black(); });
    if (was_root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    ASSERT_TRUE(entered);
    ASSERT_TRUE(emptied);

    EXPECT_TRUE(CLoadFileSelectorProbe::listed_names(*selector).empty());
    EXPECT_NE(CLoadFileSelectorProbe::list_drawable(*selector), nullptr);
    EXPECT_EQ(CLoadFileSelectorProbe::list_height(*selector), 300);
    // Scrolling and clicking the empty list are harmless.
    click(300, 200, 5);
    click(30, entry_row(1));
    click(kOkX, kOkY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_TRUE(answers.ok_path_null);
}

// The current directory was removed: the path line is empty and nothing breaks.
TEST_F(FileSelectorWindow, AVanishedCurrentDirectoryShowsAnEmptyPath)
{
    tree.dir("gone");
    ASSERT_EQ(::chdir(tree.path("gone").c_str()), 0);
    ASSERT_EQ(::rmdir(tree.path("gone").c_str()), 0);
    selector->open_file_selector_window();
    ASSERT_TRUE(selector->get_file_selector_open());
    ASSERT_TRUE(wait_until([&] {
        XWindowAttributes a;
        return XGetWindowAttributes(other.get(), x_window(), &a) && a.map_state == IsViewable;
    }));
    const kvx_pixbuf* pb = CLoadFileSelectorProbe::window_pixbuf(*selector);
    ASSERT_NE(pb, nullptr);
    for (int y = 49; y < 64; ++y)
        for (int x = 65; x < 624; ++x)
            ASSERT_EQ(pb->data[y * pb->rowstride + x * 4], 0) << "path line pixel " << x << "," << y;
    EXPECT_EQ(CLoadFileSelectorProbe::visible_count(*selector), 0);
    click(kOkX, kOkY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_TRUE(answers.ok_path_null);
}

// With the engine's window table full the selector cannot make its window:
// it stays closed, keeps nothing, and opens once a window is free again.
TEST_F(FileSelectorWindow, NoWindowLeavesTheSelectorClosed)
{
    std::vector<int> filler;
    for (;;) {
        const int w = engine.create_new_kvx_window(0, 0, 10, 10, 1.0f, nullptr);
        if (w < 0) break;
        filler.push_back(w);
    }
    ASSERT_EQ(filler.size(), (size_t)KVX_MAX_WINDOWS);
    ASSERT_EQ(::chdir(tree.root().c_str()), 0);
    selector->open_file_selector_window();
    EXPECT_FALSE(selector->get_file_selector_open());
    EXPECT_EQ(CLoadFileSelectorProbe::window_pixbuf(*selector), nullptr);

    engine.destroy_kvx_window(filler.back());
    filler.pop_back();
    open_in(tree.root());
    click(kCancelX, kOkY);
    ASSERT_TRUE(wait_until([&] { return answers.cancels() == 1; }));
    for (int w : filler) engine.destroy_kvx_window(w);
}

// The folder chooser is the same selector in another style.
TEST_F(FileSelectorWindow, FolderChooserAnswersTheDirectoryReachedAndIgnoresFiles)
{
    delete selector;
    selector = new CLoadFileSelector(&engine, font, kvx_folder_chooser_style);
    selector->register_ok_callback(Answers::on_ok, &answers);
    selector->register_cancel_callback(Answers::on_cancel, &answers);
    tree.dir("sub");
    for (int i = 0; i < 13; ++i) tree.file("f" + std::to_string(i));  // 16 visible entries
    open_in(tree.root());
    EXPECT_EQ(CLoadFileSelectorProbe::list_height(*selector), 268);  // exactly the port
    EXPECT_FLOAT_EQ(CLoadFileSelectorProbe::scroller(*selector)->get_scroller_value(), 0.0f);

    const Pixels before = capture(0, 0, 640, 432);
    click(30, entry_row(3));  // a file: nothing happens
    sleep_ms(200);
    EXPECT_EQ(capture(0, 0, 640, 432), before);
    EXPECT_EQ(CLoadFileSelectorProbe::selected_path(*selector), nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(CLoadFileSelectorProbe::entries(*selector)[i].highlighted);

    const std::string parent = tree.root().substr(0, tree.root().rfind('/'));
    click(30, entry_row(1));  // ".."
    ASSERT_TRUE(wait_until([&] { return cwd_now() == parent; })) << cwd_now() << " vs " << parent;
    click(48, 376);  // OK at y 368
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.ok_path, parent);
}

}  // namespace
