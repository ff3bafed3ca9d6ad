// The window icon: the top-left corner of a pixel buffer, blended onto black.
#include "ui/x11/kvx_display_lock.h"
#include "ui/x11/kvx_engine.h"

void KVX_engine::set_kvx_window_icon(kvx_pixbuf* pixbuf, int window) {
    if (!pixbuf || !pixbuf->data || !valid_index(window)) return;
    const int size = KVX_ICON_SIZE;
    // A smaller buffer fills what it can; the rest of the icon stays black.
    const int w = pixbuf->width < size ? pixbuf->width : size;
    const int h = pixbuf->height < size ? pixbuf->height : size;
    XImage* drawable = kvx_pixmap_create_fixed(size, size);
    if (!drawable) return;
    kvx_draw_pixbuf_fixed(drawable, pixbuf, 0, 0, 0, 0, w, h); // alpha 15 or less stays black
    {
        KVXScopedLock lock(&display_mutex);
        if (display && live(window)) {
            kvx_window& entry = windows[window];
            Pixmap icon = XCreatePixmap(display, entry.x_window, size, size, (unsigned)depth);
            GC gc = XCreateGC(display, icon, 0, nullptr);
            XPutImage(display, icon, gc, drawable, 0, 0, 0, 0, size, size);
            XFreeGC(display, gc);
            XWMHints hints = {};
            hints.flags = IconPixmapHint | IconPositionHint;
            hints.icon_pixmap = icon;
            hints.icon_x = 0;
            hints.icon_y = 0;
            XSetWMHints(display, entry.x_window, &hints);
            // A second icon replaces the first, which would otherwise leak
            // on the server for the life of the window.
            if (entry.icon_pixmap) XFreePixmap(display, entry.icon_pixmap);
            entry.icon_pixmap = icon;
        }
    }
    kvx_pixmap_destroy(drawable);
}
