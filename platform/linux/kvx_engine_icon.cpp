// The window icon: the top-left corner of a pixel buffer, blended onto black.
#include "ui/kvx_platform.h"
#include "platform/linux/kvx_x11_input.h"
#include "platform/linux/kvx_x11_platform.h"

void KVX_engine::set_kvx_window_icon(kvx_pixbuf* pixbuf, int window) {
    if (!pixbuf || !pixbuf->data || !valid_index(window)) return;
    const int size = kvx_x11_icon_size();
    // A smaller buffer fills what it can; the rest of the icon stays black.
    const int w = pixbuf->width < size ? pixbuf->width : size;
    const int h = pixbuf->height < size ? pixbuf->height : size;
    kvx_pixmap* drawable = kvx_pixmap_create_fixed(size, size);
    if (!drawable) return;
    kvx_draw_pixbuf_fixed(drawable, pixbuf, 0, 0, 0, 0, w, h); // alpha 15 or less stays black
    {
        KVXNativeLock lock(&table_mutex, platform);
        Display* display = platform->display;
        if (display && live(window)) {
            const Window xw = kvx_x11_window_id(windows[window].native);
            kvx_x11_window& entry = platform->windows[window];
            Pixmap icon = XCreatePixmap(display, xw, size, size, (unsigned)platform->depth);
            GC gc = XCreateGC(display, icon, 0, nullptr);
            XPutImage(display, icon, gc, drawable, 0, 0, 0, 0, size, size);
            XFreeGC(display, gc);
            XWMHints hints = {};
            hints.flags = IconPixmapHint | IconPositionHint;
            hints.icon_pixmap = icon;
            hints.icon_x = 0;
            hints.icon_y = 0;
            XSetWMHints(display, xw, &hints);
            // A second icon replaces the first, which would otherwise leak
            // on the server for the life of the window.
            if (entry.icon_pixmap) XFreePixmap(display, entry.icon_pixmap);
            entry.icon_pixmap = icon;
        }
    }
    kvx_pixmap_destroy(drawable);
}
