// The installer's folder chooser in a real window: OK answers the directory
// the user walked to, files cannot be picked, the window manager's close
// cancels, and the layout of its shorter window. Other tests share the server
// and may cover our window, so it is redirected off-screen (Composite) and its
// own pixels are read from there.
#include "tests/ui/file_selector/selector_window_fixture.h" // gtest before Xlib

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

#include "installer_gui_main/installer_folder_chooser.h"

namespace {

// Window points at magnification 1: OK and CANCEL centres, the list's rows.
constexpr int kOkX = 48, kCancelX = 128, kButtonY = 376;
constexpr int kPortY = 82;
int entry_row(int n) {
    return kPortY + 16 * n + 8;
}

class FolderChooser : public SelectorWindowTest {
protected:
    void SetUp() override { start(&installer_folder_chooser_style, 432, "Select your VST plugins folder"); }
};

TEST_F(FolderChooser, OkAnswersTheStartingDirectory) {
    tree.dir("plugins");
    open_in(tree.root());
    click(kOkX, kButtonY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.path(), tree.root());
    EXPECT_FALSE(selector->get_file_selector_open());
    EXPECT_EQ(answers.cancels(), 0);
}

TEST_F(FolderChooser, OkAfterParentAnswersTheParentAndItIsTheCurrentDirectory) {
    tree.dir("inner");
    open_in(tree.path("inner"));
    click(34, entry_row(1)); // ".." (a click must land left of a name's end)
    ASSERT_TRUE(wait_until([&] { return cwd_now() == tree.root(); }));
    click(kOkX, kButtonY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.path(), tree.root());
    EXPECT_EQ(cwd_now(), tree.root());
}

TEST_F(FolderChooser, ClickingAFileChangesNothing) {
    tree.dir("sub");
    tree.file("Dunmere.so");
    open_in(tree.root());
    sleep_ms(100);
    const Pixels before = window_pixels();
    ASSERT_FALSE(before.p.empty());
    click(60, entry_row(3)); // ".", "..", "sub", "Dunmere.so"
    sleep_ms(300);
    EXPECT_EQ(window_pixels(), before);
    EXPECT_EQ(CLoadFileSelectorProbe::selected_path(*selector), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(CLoadFileSelectorProbe::entries(*selector)[i].highlighted);

    click(kOkX, kButtonY);
    ASSERT_TRUE(wait_until([&] { return answers.oks() == 1; }));
    EXPECT_EQ(answers.path(), tree.root());
}

TEST_F(FolderChooser, WindowManagerCloseCancelsWithNull) {
    open_in(tree.root());
    send_wm_delete();
    ASSERT_TRUE(wait_until([&] { return answers.cancels() == 1; })); // with a null path
    EXPECT_EQ(answers.oks(), 0);
}

TEST_F(FolderChooser, ShorterWindowWithoutClassOnTopWithTheLargeIcon) {
    // ".", ".." and 14 folders: 16 entries fill the viewport exactly.
    for (int i = 0; i < 14; ++i) tree.dir("d" + std::to_string(i));
    open_in(tree.root());
    Display* d = other.get();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(d, x_window(), &a));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 432);
    EXPECT_EQ(CLoadFileSelectorProbe::list_height(*selector), 268);
    EXPECT_EQ(CLoadFileSelectorProbe::scroller(*selector)->get_scroller_value(), 0.0f);

    XClassHint hint = {};
    EXPECT_EQ(XGetClassHint(d, x_window(), &hint), 0); // no class

    auto atom_list = [&](const char* property) {
        std::vector<Atom> atoms;
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, x_window(), XInternAtom(d, property, False), 0, 16, False, XA_ATOM, &type, &format,
                               &n, &after, &data) == Success &&
            data) {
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

} // namespace
