// The file selector in a real window: callbacks, entering directories,
// scrolling, and directories that cannot be listed or no longer exist.
// Mouse and window-manager events are sent from a second connection, as the
// server would deliver them. Other tests share the server and may put their
// windows on top of ours, so our window is redirected off-screen (Composite),
// redrawn there in full, and its own pixels are read back from there.
#include "tests/ui/file_selector/selector_window_fixture.h" // gtest before Xlib

#include <atomic>
#include <string>
#include <vector>

namespace {

class FileSelectorWindow : public SelectorWindowTest {
protected:
    void SetUp() override { start(nullptr, 464, "Load File"); }
};

// Window points of the selector at magnification 1.
constexpr int kOkX = 48, kOkY = 408, kCancelX = 128;
constexpr int kPortX = 18, kPortY = 82, kPortW = 588, kPortH = 300;
// The window row of the n-th listed entry (0 = "."); x 30 is left of every
// name, which hits the entry too.
int entry_row(int n) {
    return kPortY + 16 * n + 8;
}

TEST_F(FileSelectorWindow, OkWithoutASelectionAnswersNull) {
    tree.file("song.wav");
    open_in(tree.root());
    click(kOkX, kOkY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_TRUE(answers.ok_path_null);
    EXPECT_FALSE(selector->get_file_selector_open());
    EXPECT_EQ(answers.cancels(), 0);
}

TEST_F(FileSelectorWindow, ClickingAFileSelectsItsFullPathForOk) {
    tree.dir("sub");
    tree.file("song.wav");
    open_in(tree.root());
    click(30, entry_row(3)); // ".", "..", "sub", "song.wav"
    click(kOkX, kOkY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.ok_path, tree.path("song.wav"));
}

TEST_F(FileSelectorWindow, WindowManagerCloseCallsCancelAndTheSelectorOpensAgain) {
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

TEST_F(FileSelectorWindow, ClickingADirectoryEntersItAndShowsItsPath) {
    tree.dir("alpha");
    tree.dir("beta");
    tree.file("alpha/inner.txt");
    open_in(tree.root());
    const Pixels path_before = capture(16, 48, 609, 17);

    click(30, entry_row(2)); // ".", "..", "alpha"
    ASSERT_TRUE(wait_until([&] { return cwd_now() == tree.path("alpha"); }));
    ASSERT_TRUE(wait_until([&] { return capture(16, 48, 609, 17) != path_before; }));
    sleep_ms(100); // the whole line is on the screen
    const Pixels path_after = capture(16, 48, 609, 17);
    EXPECT_EQ(CLoadFileSelectorProbe::listed_names(*selector), (std::vector<std::string>{".", "..", "inner.txt"}));

    // A selector opened afresh in that directory shows the same path line.
    selector->close_file_selector_window();
    open_in(cwd_now());
    EXPECT_TRUE(wait_until([&] { return capture(16, 48, 609, 17) == path_after; }));
}

TEST_F(FileSelectorWindow, WheelScrollMovesThePortContents) {
    for (int i = 0; i < 60; ++i) tree.file("track" + std::to_string(i) + ".wav");
    open_in(tree.root());
    kvx_pixmap* list = CLoadFileSelectorProbe::list_drawable(*selector);
    ASSERT_NE(list, nullptr);
    // The port shows the list's first rows, then (moved up in the window, the
    // uncovered rows put from the list) the rows 16 further down.
    const Pixels top = pixels_of(list, 0, 0, kPortW, kPortH);
    const Pixels moved = pixels_of(list, 0, 16, kPortW, kPortH);
    ASSERT_NE(top, moved);
    ASSERT_TRUE(wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH) == top; }));

    sleep_ms(350);
    send_button(ButtonPress, 300, 200, 5); // wheel: 16 rows down
    EXPECT_TRUE(wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH) == moved; }));
    EXPECT_TRUE(wait_until([&] { return CLoadFileSelectorProbe::scroller(*selector)->get_scroller_value() > 0.0f; }));

    sleep_ms(350);
    send_button(ButtonPress, 300, 200, 4); // and back up
    EXPECT_TRUE(wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH) == top; }));
}

TEST_F(FileSelectorWindow, DraggingTheHandleScrollsByTheHandlesShare) {
    for (int i = 0; i < 60; ++i) tree.file("track" + std::to_string(i) + ".wav");
    open_in(tree.root());
    ASSERT_TRUE(wait_until([&] { return !capture(kPortX, kPortY, kPortW, kPortH).all_black(); }));
    // 62 entries: a list of 994 rows; the handle is (int)(272 x 304 / 994) = 83 rows at the top.
    sleep_ms(350);
    send_button(ButtonPress, 616, 120, 1);
    send_motion(616, 130); // 10 rows down: value 10 / 189, source row (int)(694 x 10 / 189 + 0.5) = 37
    send_button(ButtonRelease, 616, 130, 1);
    kvx_pixmap* list = CLoadFileSelectorProbe::list_drawable(*selector);
    ASSERT_NE(list, nullptr);
    const Pixels expected = pixels_of(list, 0, 37, kPortW, kPortH);
    EXPECT_TRUE(wait_until([&] { return capture(kPortX, kPortY, kPortW, kPortH) == expected; }));
}

TEST_F(FileSelectorWindow, ListHeightsFollowTheVisibleEntries) {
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
        kvx_pixmap* list = s.list_dir(dir.root().c_str(), nullptr, &w, &h);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(h, c.height) << c.files << " files at " << c.magnification;
        EXPECT_EQ(w, (int)(608 * c.magnification + 0.5f));
        EXPECT_EQ(list->height, h);
        engine.kvx_pixmap_destroy(list);
    }
}

// A directory with mode --x can be entered but not listed: the list is empty,
// drawn from a live drawable.
TEST_F(FileSelectorWindow, EnteringAnUnlistableDirectoryShowsAnEmptyList) {
    tree.dir("locked");
    tree.file("locked/secret.txt");
    ASSERT_EQ(::chmod(tree.path("locked").c_str(), 0111), 0);
    for (int i = 0; i < 30; ++i) tree.file("f" + std::to_string(i)); // a list taller than the port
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
TEST_F(FileSelectorWindow, AVanishedCurrentDirectoryShowsAnEmptyPath) {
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
TEST_F(FileSelectorWindow, NoWindowLeavesTheSelectorClosed) {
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

// A folder chooser is the same selector in another style (the installer's).
const kvx_file_selector_style kFolderStyle = {432, 352, 368, true, nullptr, true, nullptr};

TEST_F(FileSelectorWindow, FolderChooserAnswersTheDirectoryReachedAndIgnoresFiles) {
    delete selector;
    selector = new CLoadFileSelector(&engine, font, kFolderStyle);
    selector->register_ok_callback(SelectorAnswers::on_ok, &answers);
    selector->register_cancel_callback(SelectorAnswers::on_cancel, &answers);
    tree.dir("sub");
    for (int i = 0; i < 13; ++i) tree.file("f" + std::to_string(i)); // 16 visible entries
    open_in(tree.root());
    EXPECT_EQ(CLoadFileSelectorProbe::list_height(*selector), 268); // exactly the port
    EXPECT_FLOAT_EQ(CLoadFileSelectorProbe::scroller(*selector)->get_scroller_value(), 0.0f);

    const Pixels before = capture(0, 0, 640, 432);
    click(30, entry_row(3)); // a file: nothing happens
    sleep_ms(200);
    EXPECT_EQ(capture(0, 0, 640, 432), before);
    EXPECT_EQ(CLoadFileSelectorProbe::selected_path(*selector), nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(CLoadFileSelectorProbe::entries(*selector)[i].highlighted);

    const std::string parent = tree.root().substr(0, tree.root().rfind('/'));
    click(30, entry_row(1)); // ".."
    ASSERT_TRUE(wait_until([&] { return cwd_now() == parent; })) << cwd_now() << " vs " << parent;
    click(48, 376); // OK at y 368
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.ok_path, parent);
}

} // namespace
