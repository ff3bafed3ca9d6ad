// Window services on X11: showing, naming and decorating windows for the
// window manager, embedding, resizing, positions, the clipboard request,
// scrolling and the busy cursor.
#include <X11/Xatom.h>
#include <X11/cursorfont.h>

#include <cstring>

#include "ui/kvx_platform.h"
#include "platform/linux/kvx_x11_platform.h"

// Flushes after mapping so the request reaches the server now rather than at the event loop's next
// round.
void KVX_engine::show_kvx_window(int window) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    XMapWindow(display, kvx_x11_window_id(windows[window].native));
    XFlush(display);
}

// Sets this client's event mask on the window; Expose and StructureNotify bring the expose,
// configure, reparent and destroy events that dispatch_native_event translates.
void KVX_engine::select_kvx_input_events(int window) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    // Motion only while a button is held.
    XSelectInput(display, kvx_x11_window_id(windows[window].native),
                 KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | ExposureMask |
                     StructureNotifyMask);
}

void KVX_engine::set_kvx_window_title(int window, const char* title) {
    if (!title) return;
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    Window xw = kvx_x11_window_id(windows[window].native);
    // The length excludes the terminator, so the property holds only the title's bytes.
    int n = (int)std::strlen(title);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(title);
    // Both properties get the same bytes without conversion: WM_NAME typed STRING, and
    // _NET_WM_NAME typed UTF8_STRING.
    XChangeProperty(display, xw, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, n);
    XChangeProperty(display, xw, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace, bytes, n);
}

void KVX_engine::set_kvx_window_class(char* name, int window) {
    if (!name) return;
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    // Instance and class both get the same name; the hint's char* fields take the pointer as is.
    XClassHint hint;
    hint.res_name = name;
    hint.res_class = name;
    XSetClassHint(display, kvx_x11_window_id(windows[window].native), &hint);
}

void KVX_engine::set_kvx_window_size_policy(int min_w, int min_h, int max_w, int max_h, int aspect_x, int aspect_y,
                                            int x, int y, int window) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    XSizeHints hints;
    // Zeroes every field the flags below do not cover.
    std::memset(&hints, 0, sizeof(hints));
    // The minimum size doubles as the base size. In each optional pair, both values zero leaves
    // that hint out: for example min 400 x 300 with max 0 x 0 sets only PSize and PMinSize, and x
    // = y = 0 sends no position at all.
    hints.flags = PSize | PMinSize;
    hints.min_width = hints.base_width = min_w;
    hints.min_height = hints.base_height = min_h;
    if (max_w || max_h) {
        hints.flags |= PMaxSize;
        hints.max_width = max_w;
        hints.max_height = max_h;
    }
    if (aspect_x || aspect_y) {
        // Equal minimum and maximum aspect ask the window manager for one fixed ratio, aspect_x :
        // aspect_y.
        hints.flags |= PAspect;
        hints.min_aspect.x = hints.max_aspect.x = aspect_x;
        hints.min_aspect.y = hints.max_aspect.y = aspect_y;
    }
    if (x || y) {
        hints.flags |= PPosition;
        hints.x = x;
        hints.y = y;
    }
    XSetNormalHints(display, kvx_x11_window_id(windows[window].native), &hints);
}

namespace {

// A one-atom property, replacing the old value.
void set_atom_property(Display* display, Window window, const char* property, const char* value) {
    // With format 32 Xlib reads the data as an array of long, so the one Atom is passed as a
    // single item.
    Atom v = XInternAtom(display, value, False);
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&v), 1);
}

} // namespace

void KVX_engine::set_kvx_window_type_wm_utility(int window) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    set_atom_property(display, kvx_x11_window_id(windows[window].native), "_NET_WM_WINDOW_TYPE",
                      "_NET_WM_WINDOW_TYPE_UTILITY");
}

void KVX_engine::set_kvx_window_type_wm_splash(int window) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    set_atom_property(display, kvx_x11_window_id(windows[window].native), "_NET_WM_WINDOW_TYPE",
                      "_NET_WM_WINDOW_TYPE_SPLASH");
}

void KVX_engine::set_kvx_window_on_top(int window) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    // Replaces the whole _NET_WM_STATE property with this one atom.
    set_atom_property(display, kvx_x11_window_id(windows[window].native), "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
}

// The position arguments are ignored and the window goes to 0,0 in the parent. Returns BadWindow
// for an index outside the table, 0 without a display, and otherwise the X error code trapped
// during the reparent, 0 when none came.
int KVX_engine::embed_kvx_window(int window, kvx_native_window parent, int, int) {
    if (!valid_index(window)) return BadWindow;
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display) return 0;
    kvx_platform_trap_errors(platform);
    XReparentWindow(display, kvx_x11_window_id(windows[window].native), kvx_x11_window_id(parent), 0, 0);
    // XSync waits for the server, so an error from a bad parent arrives while the trap is still in
    // place.
    XSync(display, False);
    return kvx_platform_untrap_errors(platform);
}

void KVX_engine::kvx_window_resize(int window, int w, int h) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    // Zero or negative sizes are refused, since the unsigned casts below would turn them into huge
    // ones; the stored size changes only together with the request.
    if (!display || !live(window) || w < 1 || h < 1) return;
    XResizeWindow(display, kvx_x11_window_id(windows[window].native), (unsigned)w, (unsigned)h);
    windows[window].width = w;
    windows[window].height = h;
}

void KVX_engine::find_screen_centre(int* x, int* y) {
    *x = 0;
    *y = 0;
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display) return;
    XWindowAttributes attributes;
    // Outputs stay 0,0 when there is no display or the root's attributes can't be read; a 1920 x
    // 1080 root gives 960,540.
    if (!XGetWindowAttributes(display, DefaultRootWindow(display), &attributes)) return;
    *x = attributes.width / 2;
    *y = attributes.height / 2;
}

void KVX_engine::kvx_get_KVX_window_position(int* x, int* y, int window) {
    *x = 0;
    *y = 0;
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    Window current = kvx_x11_window_id(windows[window].native);
    // Climbs the parents until the next one is the root, so the origin measured is that of the
    // top-level window, a window manager's frame where there is one. After 10 levels without
    // reaching the root, or on a failed query, the outputs stay 0,0.
    for (int level = 0; level < 10; ++level) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &n)) return;
        // XQueryTree allocates the child list; only the parent is needed here.
        if (children) XFree(children);
        if (parent == root) {
            Window child;
            XTranslateCoordinates(display, current, root, 0, 0, x, y, &child);
            return;
        }
        current = parent;
    }
}

void KVX_engine::convert_KVX_clipboard_data(int window) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    Window xw = kvx_x11_window_id(windows[window].native);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    // Focus on an unmapped window is refused with an X error: trap it.
    kvx_platform_trap_errors(platform);
    XSetInputFocus(display, xw, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    kvx_platform_untrap_errors(platform);
    // Without an owner no SelectionNotify would ever come, so no request is made.
    if (XGetSelectionOwner(display, clipboard) == None) return;
    // Asks the owner to store CLIPBOARD as STRING in the property PRIMARY on our window; the reply
    // comes as SelectionNotify, which take_selection reads.
    XConvertSelection(display, clipboard, XA_STRING, XA_PRIMARY, xw, CurrentTime);
    XFlush(display);
}

void KVX_engine::free_clipboard_data(uint8_t* bytes) {
    // The bytes come from XGetWindowProperty in take_selection, so they go back through XFree, not
    // free.
    if (bytes) XFree(bytes);
}

void KVX_engine::kvx_vertical_scroll(int window, int x, int y, int w, int h, int dy) {
    if (dy == 0) return;
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    // The distance is held to the height. For example h = 100 and dy = -30 copies 70 rows from y +
    // 30 up to y; the 30 rows left behind at the bottom keep their old pixels until the caller
    // redraws them.
    int d = dy > 0 ? dy : -dy;
    if (d > h) d = h;
    // Nothing stays visible when the move is the whole height: the caller redraws.
    if (w <= 0 || h - d <= 0) return;
    Window xw = kvx_x11_window_id(windows[window].native);
    GC gc = XCreateGC(display, xw, 0, nullptr);
    // dy > 0 moves the content down by d, dy < 0 moves it up.
    if (dy > 0)
        XCopyArea(display, xw, xw, gc, x, y, (unsigned)w, (unsigned)(h - d), x, y + d);
    else
        XCopyArea(display, xw, xw, gc, x, y + d, (unsigned)w, (unsigned)(h - d), x, y);
    XFreeGC(display, gc);
}

void KVX_engine::kvx_set_busy_cursor(int window, bool busy) {
    KVXNativeLock lock(&table_mutex, platform);
    Display* display = platform->display;
    if (!display || !live(window)) return;
    if (busy) {
        // The watch cursor is created once per platform and shared by every window it is set on.
        if (!platform->busy_cursor) platform->busy_cursor = XCreateFontCursor(display, XC_watch);
        XDefineCursor(display, kvx_x11_window_id(windows[window].native), platform->busy_cursor);
    } else {
        // Without a cursor of its own the window shows its parent's cursor again.
        XUndefineCursor(display, kvx_x11_window_id(windows[window].native));
    }
    XFlush(display);
}

// The X server grabs the pointer for the window a button was pressed in.
void KVX_engine::kvx_window_grab(int) {}
void KVX_engine::kvx_window_ungrab() {}
// The X11 editor is reparented into the host's window, which keeps its size.
void KVX_engine::kvx_resize_native_window_by(kvx_native_window, int, int) {}
// Always 0: the modifier state of a key press travels in the event's state field instead.
uint32_t KVX_engine::kvx_modifier_flags() {
    return 0;
}
