// Window services, read back through a second connection as a window manager
// or a host would see them.
#include <X11/Xatom.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "kvx_engine_test_support.h" // gtest before X headers
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

namespace {

std::atomic<int> g_other_errors{0};
int count_other_error(Display*, XErrorEvent*) {
    g_other_errors++;
    return 0;
}

// An engine with one window, and a second connection for reading it back.
class Services : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        // Errors of the second connection (asking for freed resources) are
        // expected; they reach this handler through the engine's.
        previous_ = XSetErrorHandler(count_other_error);
        ASSERT_EQ(e.open_display_connection(), 1);
        w = e.create_new_kvx_window(37, 41, 60, 40, 1.0f, nullptr);
        ASSERT_EQ(w, 0);
        xw = KVXEngineProbe::x_window(e, w);
        KVXEngineProbe::sync(e);
    }
    void TearDown() override {
        testing::internal::CaptureStdout();
        e.close_display_connection();
        testing::internal::GetCapturedStdout();
        XSetErrorHandler(previous_);
    }
    Display* d() { return other.get(); }
    std::string property(Atom name, Atom* type = nullptr, int* format = nullptr) {
        KVXEngineProbe::sync(e);
        Atom t = None;
        int f = 0;
        unsigned long n = 0, after = 0;
        unsigned char* bytes = nullptr;
        XGetWindowProperty(d(), xw, name, 0, 1 << 20, False, AnyPropertyType, &t, &f, &n, &after, &bytes);
        std::string s;
        if (bytes) {
            s.assign(reinterpret_cast<char*>(bytes), n * (f == 32 ? sizeof(long) : (size_t)f / 8));
            XFree(bytes);
        }
        if (type) *type = t;
        if (format) *format = f;
        return s;
    }
    Atom atom(const char* name) { return XInternAtom(d(), name, False); }
    Atom atom_property(const char* name) {
        Atom type;
        int format;
        std::string s = property(atom(name), &type, &format);
        EXPECT_EQ(type, XA_ATOM);
        EXPECT_EQ(format, 32);
        EXPECT_EQ(s.size(), sizeof(long));
        long v = 0;
        if (s.size() == sizeof(long)) std::memcpy(&v, s.data(), sizeof(long));
        return (Atom)v;
    }

    KVX_engine e;
    OtherClient other;
    int w = -1;
    Window xw = 0;
    XErrorHandler previous_ = nullptr;
};

} // namespace

TEST_F(Services, ShowAndInputEvents) {
    e.select_kvx_input_events(w);
    e.show_kvx_window(w);
    KVXEngineProbe::sync(e);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(KVXEngineProbe::display(e), xw, &a));
    EXPECT_EQ(a.your_event_mask, KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                                     ButtonMotionMask | ExposureMask | StructureNotifyMask);
    EXPECT_NE(a.map_state, IsUnmapped);
}

TEST_F(Services, TitleIsStoredByteForByteInBothProperties) {
    const char* title = "Dunmere \xC3\x9C \xE2\x80\x94 EQ";
    e.set_kvx_window_title(w, "old title that is longer");
    e.set_kvx_window_title(w, title);
    Atom type;
    int format;
    EXPECT_EQ(property(XA_WM_NAME, &type, &format), title);
    EXPECT_EQ(type, XA_STRING);
    EXPECT_EQ(format, 8);
    EXPECT_EQ(property(atom("_NET_WM_NAME"), &type, &format), title);
    EXPECT_EQ(type, atom("UTF8_STRING"));
    EXPECT_EQ(format, 8);
}

TEST_F(Services, ClassTypeAndState) {
    char name[] = "Dunmere";
    e.set_kvx_window_class(name, w);
    KVXEngineProbe::sync(e);
    XClassHint hint;
    ASSERT_TRUE(XGetClassHint(d(), xw, &hint));
    EXPECT_STREQ(hint.res_name, "Dunmere");
    EXPECT_STREQ(hint.res_class, "Dunmere");
    XFree(hint.res_name);
    XFree(hint.res_class);

    e.set_kvx_window_type_wm_utility(w);
    EXPECT_EQ(atom_property("_NET_WM_WINDOW_TYPE"), atom("_NET_WM_WINDOW_TYPE_UTILITY"));
    e.set_kvx_window_type_wm_splash(w);
    EXPECT_EQ(atom_property("_NET_WM_WINDOW_TYPE"), atom("_NET_WM_WINDOW_TYPE_SPLASH"));
    e.set_kvx_window_on_top(w);
    EXPECT_EQ(atom_property("_NET_WM_STATE"), atom("_NET_WM_STATE_ABOVE"));
}

TEST_F(Services, SizePolicyFlags) {
    struct Case {
        int args[8];
        long flags;
    } cases[] = {
        {{868, 161, 868, 161, 868, 161, 0, 0}, PSize | PMinSize | PMaxSize | PAspect},
        {{100, 50, 0, 0, 0, 0, 0, 0}, PSize | PMinSize},
        {{100, 50, 0, 300, 0, 0, 10, 0}, PSize | PMinSize | PMaxSize | PPosition},
        {{100, 50, 0, 0, 0, 3, 0, 20}, PSize | PMinSize | PAspect | PPosition},
    };
    for (const Case& c : cases) {
        const int* a = c.args;
        e.set_kvx_window_size_policy(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], w);
        KVXEngineProbe::sync(e);
        XSizeHints h;
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(d(), xw, &h, &supplied));
        EXPECT_EQ(h.flags, c.flags) << a[0] << "," << a[1] << "," << a[2] << "," << a[3];
        EXPECT_EQ(h.min_width, a[0]);
        EXPECT_EQ(h.min_height, a[1]);
        EXPECT_EQ(h.max_width, a[2]);
        EXPECT_EQ(h.max_height, a[3]);
        EXPECT_EQ(h.min_aspect.x, a[4]);
        EXPECT_EQ(h.max_aspect.y, a[5]);
    }
}

TEST_F(Services, ReparentIntoLiveAndDestroyedParents) {
    Window parent = XCreateSimpleWindow(d(), other.root(), 100, 120, 300, 300, 0, 0, 0);
    Window gone = XCreateSimpleWindow(d(), other.root(), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d(), gone);
    XSync(d(), False);

    testing::internal::CaptureStdout();
    EXPECT_NE(reparent_kvx_window_to_SYS_window(&e, w, gone, 5, 5), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZELK-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n");
    Window root, p, *children = nullptr;
    unsigned n;
    ASSERT_TRUE(XQueryTree(d(), xw, &root, &p, &children, &n));
    if (children) XFree(children);
    EXPECT_EQ(p, other.root()); // still a top-level window

    EXPECT_EQ(reparent_kvx_window_to_SYS_window(&e, w, parent, 5, 5), 0);
    ASSERT_TRUE(XQueryTree(d(), xw, &root, &p, &children, &n));
    if (children) XFree(children);
    EXPECT_EQ(p, parent);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(d(), xw, &a));
    EXPECT_EQ(a.x, 0); // always the parent's corner
    EXPECT_EQ(a.y, 0);

    // The position is that of the top-level ancestor.
    int x = -1, y = -1;
    e.kvx_get_KVX_window_position(&x, &y, w);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 120);
}

TEST_F(Services, PositionCentreAndResize) {
    int x = -1, y = -1;
    e.kvx_get_KVX_window_position(&x, &y, w);
    EXPECT_EQ(x, 37);
    EXPECT_EQ(y, 41);
    e.kvx_get_KVX_window_position(&x, &y, 7); // free entry
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    e.find_screen_centre(&x, &y);
    int sw = DisplayWidth(d(), DefaultScreen(d())), sh = DisplayHeight(d(), DefaultScreen(d()));
    EXPECT_EQ(x, sw / 2);
    EXPECT_EQ(y, sh / 2);
    e.kvx_window_resize(w, 123, 45);
    int width, height;
    KVXEngineProbe::size(e, w, &width, &height);
    EXPECT_EQ(width, 123);
    EXPECT_EQ(height, 45);
    KVXEngineProbe::sync(e);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(d(), xw, &a));
    EXPECT_EQ(a.width, 123);
    EXPECT_EQ(a.height, 45);
}

TEST_F(Services, FreeOrBadIndexesAreIgnored) {
    kvx_pixbuf* icon = KVX_engine::kvx_pixbuf_new_with_allocation(32, 32, 0);
    char name[] = "x";
    testing::internal::CaptureStdout();
    for (int bad : {5, -1, 255, 100000}) {
        e.show_kvx_window(bad);
        e.select_kvx_input_events(bad);
        e.set_kvx_window_title(bad, "t");
        e.set_kvx_window_class(name, bad);
        e.set_kvx_window_icon(icon, bad);
        e.set_kvx_window_size_policy(1, 1, 1, 1, 1, 1, 1, 1, bad);
        e.set_kvx_window_type_wm_utility(bad);
        e.set_kvx_window_on_top(bad);
        e.kvx_window_resize(bad, 10, 10);
        e.convert_KVX_clipboard_data(bad);
        e.kvx_vertical_scroll(bad, 0, 0, 10, 10, 3);
        e.kvx_set_busy_cursor(bad, true);
        e.register_expose_callback(bad, nullptr);
        e.kvx_queue_redraw(bad, 0, 0, 1, 1);
    }
    e.set_kvx_window_icon(nullptr, w);
    KVXEngineProbe::sync(e);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // no X errors either
    KVX_engine::kvx_pixbuf_destroy_with_allocation(icon);
}

TEST_F(Services, IconFromTheBufferCornerAndReplacedOnce) {
    kvx_pixbuf* pb = KVX_engine::kvx_pixbuf_new_with_allocation(40, 40, w);
    ASSERT_NE(pb, nullptr);
    auto px = [&](int x, int y) { return pb->data + y * pb->rowstride + x * 4; };
    const uint8_t red[4] = {255, 0, 0, 255}, faint[4] = {0, 255, 0, 15}, half[4] = {200, 100, 0, 128};
    std::memcpy(px(0, 0), red, 4);
    std::memcpy(px(1, 0), faint, 4);
    std::memcpy(px(2, 0), half, 4);

    e.set_kvx_window_icon(pb, w);
    KVXEngineProbe::sync(e);
    XWMHints* hints = XGetWMHints(d(), xw);
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->flags & (IconPixmapHint | IconPositionHint), IconPixmapHint | IconPositionHint);
    EXPECT_EQ(hints->icon_x, 0);
    EXPECT_EQ(hints->icon_y, 0);
    Pixmap first = hints->icon_pixmap;
    XFree(hints);
    Window root;
    int gx, gy;
    unsigned gw, gh, border, depth;
    ASSERT_TRUE(XGetGeometry(d(), first, &root, &gx, &gy, &gw, &gh, &border, &depth));
    EXPECT_EQ(gw, 32u);
    EXPECT_EQ(gh, 32u);
    XImage* img = XGetImage(d(), first, 0, 0, 3, 1, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(XGetPixel(img, 0, 0), 0xFE0000ul); // 255 over black at alpha 255
    EXPECT_EQ(XGetPixel(img, 1, 0), 0ul);        // alpha 15: left black
    EXPECT_EQ(XGetPixel(img, 2, 0), 0x643200ul); // (200 x 128) >> 8 = 100, (100 x 128) >> 8 = 50
    XDestroyImage(img);

    e.set_kvx_window_icon(pb, w);
    KVXEngineProbe::sync(e);
    hints = XGetWMHints(d(), xw);
    ASSERT_NE(hints, nullptr);
    EXPECT_NE(hints->icon_pixmap, first);
    XFree(hints);
    g_other_errors = 0;
    EXPECT_FALSE(XGetGeometry(d(), first, &root, &gx, &gy, &gw, &gh, &border, &depth)); // freed
    XSync(d(), False);
    EXPECT_EQ(g_other_errors.load(), 1);
    KVX_engine::kvx_pixbuf_destroy_with_allocation(pb);
}

namespace {

// Reads the window's own off-screen pixels (it is redirected), which other
// tests' windows on top of it cannot change.
unsigned long row_pixel(Display* d, Window w, int y) {
    const Pixmap own = XCompositeNameWindowPixmap(d, w);
    XImage* img = XGetImage(d, own, 5, y, 1, 1, AllPlanes, ZPixmap);
    XFreePixmap(d, own);
    if (!img) return 0xDEAD;
    unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

} // namespace

TEST_F(Services, VerticalScrollMovesRows) {
    // Other tests share the server and may map windows over this one: it is
    // redirected off-screen, so its copies and read-backs see only its own
    // pixels.
    int event_base = 0, error_base = 0;
    if (!XCompositeQueryExtension(d(), &event_base, &error_base)) GTEST_SKIP() << "no Composite extension";
    e.kvx_window_resize(w, 20, 40);
    {
        XSetWindowAttributes a;
        a.override_redirect = True;
        XChangeWindowAttributes(KVXEngineProbe::display(e), xw, CWOverrideRedirect, &a);
    }
    e.show_kvx_window(w);
    KVXEngineProbe::sync(e);
    ASSERT_TRUE(wait_until([&] {
        XWindowAttributes a;
        return XGetWindowAttributes(d(), xw, &a) && a.map_state == IsViewable;
    }));
    XCompositeRedirectWindow(d(), xw, CompositeRedirectAutomatic);
    XSync(d(), False);
    GC gc = XCreateGC(d(), xw, 0, nullptr);
    auto paint = [&]() {
        XSetForeground(d(), gc, 0);
        XFillRectangle(d(), xw, gc, 0, 0, 20, 40);
        XSetForeground(d(), gc, 0xFFFFFF);
        XFillRectangle(d(), xw, gc, 0, 10, 20, 5); // rows 10..14 white
        XSync(d(), False);
    };
    paint();
    ASSERT_EQ(row_pixel(d(), xw, 12), 0xFFFFFFul) << "window not drawable";

    e.kvx_vertical_scroll(w, 0, 0, 20, 40, 5); // down by 5
    KVXEngineProbe::sync(e);
    EXPECT_EQ(row_pixel(d(), xw, 15), 0xFFFFFFul);
    EXPECT_EQ(row_pixel(d(), xw, 19), 0xFFFFFFul);
    EXPECT_EQ(row_pixel(d(), xw, 12), 0ul);
    EXPECT_EQ(row_pixel(d(), xw, 20), 0ul);

    paint();
    e.kvx_vertical_scroll(w, 0, 0, 20, 40, -5); // up by 5
    KVXEngineProbe::sync(e);
    EXPECT_EQ(row_pixel(d(), xw, 5), 0xFFFFFFul);
    EXPECT_EQ(row_pixel(d(), xw, 9), 0xFFFFFFul);
    EXPECT_EQ(row_pixel(d(), xw, 12), 0ul);

    paint();
    e.kvx_vertical_scroll(w, 0, 9, 20, 3, 5); // more than the area: nothing moves
    KVXEngineProbe::sync(e);
    for (int y : {9, 10, 11, 12, 14}) EXPECT_EQ(row_pixel(d(), xw, y), y >= 10 ? 0xFFFFFFul : 0ul) << y;
    XFreeGC(d(), gc);
}

TEST_F(Services, BusyCursorIsMadeOnce) {
    e.kvx_set_busy_cursor(w, true);
    e.kvx_set_busy_cursor(w, false);
    e.kvx_set_busy_cursor(w, true);
    testing::internal::CaptureStdout();
    KVXEngineProbe::sync(e);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(MouseDeltas, TruncatedAndUpwardPositive) {
    KVX_engine e;
    e.init_mouse(0.0, 10.0);
    EXPECT_EQ(e.get_mouse_delta_y(10.0), 0);
    EXPECT_EQ(e.get_mouse_delta_y(4.0), 6);
    EXPECT_EQ(e.get_mouse_delta_y(6.5), -2); // (int)(-2.5)
    EXPECT_EQ(e.get_mouse_delta_x(3.9), 3);
    EXPECT_EQ(e.get_mouse_delta_x(1.0), -2); // (int)(-2.9)
}

namespace {

struct Clip {
    std::mutex m;
    int calls = 0;
    bool got_null = false;
    std::string text;
};

void on_selection(unsigned char* bytes, int, void* data) {
    Clip* c = static_cast<Clip*>(data);
    std::lock_guard<std::mutex> l(c->m);
    c->calls++;
    c->got_null = bytes == nullptr;
    c->text = bytes ? reinterpret_cast<char*>(bytes) : "";
    KVX_engine::free_clipboard_data(bytes);
}

// Answers a selection request on the owner's connection: with text, or
// refused (property None) when text is null.
void answer(Display* d, const XSelectionRequestEvent& rq, const char* text) {
    XEvent reply = {};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = rq.requestor;
    reply.xselection.selection = rq.selection;
    reply.xselection.target = rq.target;
    reply.xselection.time = rq.time;
    reply.xselection.property = None;
    if (text && rq.target == XA_STRING) {
        XChangeProperty(d, rq.requestor, rq.property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text), (int)std::strlen(text));
        reply.xselection.property = rq.property;
    }
    XSendEvent(d, rq.requestor, False, NoEventMask, &reply);
    XSync(d, False);
}

// Serves the request of the requestor window on the owner's connection. Any
// client of the server may ask the owner too, and its request may come
// first: it is refused, so that client is not left waiting, and it is never
// taken for the one the case waits for.
testing::AssertionResult serve_request(Display* d, Window requestor, const char* text) {
    std::string others;
    const bool served = wait_until([&] {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type != SelectionRequest) continue;
            const XSelectionRequestEvent& rq = ev.xselectionrequest;
            const bool ours = rq.requestor == requestor;
            answer(d, rq, ours ? text : nullptr);
            if (ours) return true;
            char id[32];
            std::snprintf(id, sizeof id, " 0x%lx", rq.requestor);
            others += id;
        }
        return false;
    });
    if (served) return testing::AssertionSuccess();
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", requestor);
    return testing::AssertionFailure() << "no request of window " << id << " reached the owner"
                                       << (others.empty() ? "" : "; it refused the requests of other windows:")
                                       << others;
}

} // namespace

// CLIPBOARD belongs to the whole server: every clipboard case runs here in
// turn, so no other case of these tests asks the owner this test sets up.
TEST_F(Services, ClipboardRequests) {
    Clip clip;
    int cw = e.create_new_kvx_window(1800, 1100, 10, 10, 1.0f, &clip);
    ASSERT_GE(cw, 0);
    Window cxw = KVXEngineProbe::x_window(e, cw);
    e.register_selection_callback(cw, on_selection);
    e.show_kvx_window(cw);
    KVXEngineProbe::sync(e);
    GuiThread gui(e);
    Atom clipboard = atom("CLIPBOARD");
    auto callbacks = [&] {
        std::lock_guard<std::mutex> l(clip.m);
        return clip.calls;
    };

    // No owner: only the focus changes, no request and no callback (what
    // it might wrongly bring the engine's window would come before the
    // answer to the next request: counted there).
    XSetSelectionOwner(d(), clipboard, None, CurrentTime);
    XSync(d(), False);
    e.convert_KVX_clipboard_data(cw);
    Window focus;
    int revert;
    XGetInputFocus(d(), &focus, &revert);
    EXPECT_EQ(focus, cxw);
    EXPECT_EQ(callbacks(), 0);

    // The fixture's window is unmapped: the focus it asks for is refused with
    // an X error, which is trapped.
    testing::internal::CaptureStdout();
    e.convert_KVX_clipboard_data(w);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZELK-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n");

    // A round trip with the test owning the clipboard; the reply is read
    // with delete.
    Window owner = XCreateSimpleWindow(d(), other.root(), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d(), clipboard, owner, CurrentTime);
    XSync(d(), False);
    e.convert_KVX_clipboard_data(cw);
    ASSERT_TRUE(serve_request(d(), cxw, "clip text \xC3\xA9"));
    ASSERT_TRUE(wait_until([&] {
        std::lock_guard<std::mutex> l(clip.m);
        return clip.text == "clip text \xC3\xA9";
    })) << "the owner answered the engine's window, yet the text did not reach its selection callback";
    EXPECT_EQ(callbacks(), 1) << "the request without an owner called back too";
    Atom type = 0;
    int format;
    unsigned long n, after;
    unsigned char* bytes = nullptr;
    XGetWindowProperty(d(), cxw, XA_PRIMARY, 0, 100, False, AnyPropertyType, &type, &format, &n, &after, &bytes);
    if (bytes) XFree(bytes);
    EXPECT_EQ(type, (Atom)None); // deleted on reading

    // A refused request hands over nothing, not the old text left on the
    // window. Another requestor window asks the owner first (made on the
    // owner's own connection): the engine's window still gets the answer to
    // its own request.
    XChangeProperty(d(), cxw, XA_PRIMARY, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("stale"), 5);
    Window stranger = XCreateSimpleWindow(d(), other.root(), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(d(), clipboard, XA_STRING, XA_PRIMARY, stranger, CurrentTime);
    XSync(d(), False);
    e.convert_KVX_clipboard_data(cw);
    ASSERT_TRUE(serve_request(d(), cxw, nullptr));
    ASSERT_TRUE(wait_until([&] { return callbacks() == 2; }))
        << "the owner answered the engine's window; selection callbacks so far: " << callbacks();
    {
        std::lock_guard<std::mutex> l(clip.m);
        EXPECT_TRUE(clip.got_null);
    }
    gui.stop();
    XSetSelectionOwner(d(), clipboard, None, CurrentTime);
    XSync(d(), False);
}
