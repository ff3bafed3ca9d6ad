// The internal platform API on Cocoa. There are no native windows and no
// events: the view that owns the engine receives AppKit's events itself and
// draws the engine's drawables in its drawRect:. What remains is the
// drawables, plain RGBA memory.
#include "platform/macos/kvx_cocoa_platform.h"

#include <langinfo.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "ui/kvx_platform.h"

// A drawing service needs no connection: it is ready from its creation.
struct kvx_platform {
    bool open;
};

kvx_platform* kvx_platform_new(KVX_engine*, const kvx_engine_options&) {
    return new (std::nothrow) kvx_platform{true};
}

// No loop and no windows: the view's run loop and AppKit serve it.
kvx_platform_traits kvx_platform_get_traits(const kvx_platform*) {
    return kvx_platform_traits{false, true};
}

void kvx_platform_delete(kvx_platform* p) {
    delete p;
}

bool kvx_platform_open(kvx_platform* p) {
    if (p) p->open = true;
    return p != nullptr;
}

bool kvx_platform_is_open(const kvx_platform* p) {
    return p && p->open;
}

void kvx_platform_close(kvx_platform* p) {
    if (p) p->open = false;
}

// ---- No native windows ----

kvx_native_window kvx_platform_create_window(kvx_platform*, int, kvx_native_window, int, int, int, int, bool) {
    return 0;
}
void kvx_platform_destroy_window(kvx_platform*, int, kvx_native_window) {}
void kvx_platform_release_window(kvx_platform*, int) {}
void kvx_platform_invalidate(kvx_platform*, kvx_native_window, int, int, int, int) {}
void kvx_platform_trap_errors(kvx_platform*) {}
int kvx_platform_untrap_errors(kvx_platform*) {
    return 0;
}
void kvx_platform_sync(kvx_platform*) {}
void kvx_platform_gui_update_registered(kvx_platform*, int, kvx_native_window, int, bool) {}

// ---- No event source: AppKit delivers the view's events ----

void kvx_platform_process_events(kvx_platform*, pthread_mutex_t*, KVX_engine*) {}
void kvx_platform_wait(kvx_platform*, pthread_mutex_t*, int) {}
void kvx_platform_wake(kvx_platform*) {}
void kvx_platform_set_loop_thread(kvx_platform*, bool) {}
void kvx_platform_after_native_calls(kvx_platform*) {}

// ---- Drawables ----

kvx_pixmap* kvx_platform_pixmap_create(kvx_platform*, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const size_t row = static_cast<size_t>(width) * 4;
    const size_t rows = static_cast<size_t>(height);
    if (row > 0x7FFFFFFFu || rows + 1 > SIZE_MAX / (row + 4)) return nullptr;
    kvx_pixmap* pixmap = new (std::nothrow) kvx_pixmap();
    if (!pixmap) return nullptr;
    pixmap->data = static_cast<uint8_t*>(std::malloc((row + 4) * (rows + 1)));
    if (!pixmap->data) {
        delete pixmap;
        return nullptr;
    }
    pixmap->width = static_cast<uint32_t>(width);
    pixmap->height = static_cast<uint32_t>(height);
    pixmap->rowstride = static_cast<uint32_t>(row);
    // Opaque black: every pixel the engine writes has alpha 255.
    static const uint8_t black[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < row * rows; i += 4) std::memcpy(pixmap->data + i, black, 4);
    return pixmap;
}

void kvx_platform_pixmap_destroy(kvx_pixmap* pixmap) {
    std::free(pixmap->data);
    delete pixmap;
}

kvx_surface kvx_platform_pixmap_surface(kvx_pixmap* pixmap) {
    // Little-endian 32-bit pixels hold R in the lowest byte and the opaque
    // alpha in the highest.
    kvx_pixel_format format = kvx_pixel_format_from_masks(0x0000FFu, 0x00FF00u, 0xFF0000u);
    format.opaque_bits = 0xFF000000u;
    return kvx_surface{pixmap->data,
                       static_cast<int>(pixmap->rowstride),
                       static_cast<int>(pixmap->width),
                       static_cast<int>(pixmap->height),
                       4,
                       false,
                       format};
}

kvx_rgba_view kvx_platform_pixmap_rgba(kvx_pixmap* pixmap) {
    return kvx_rgba_view{pixmap->data, static_cast<int>(pixmap->rowstride), static_cast<int>(pixmap->width),
                         static_cast<int>(pixmap->height)};
}

// RGBA drawables are always supported.
void kvx_platform_report_unsupported(kvx_pixmap*, const char*) {}

// Drawables reach the screen through the view's context, not a window.
void kvx_platform_present(kvx_platform*, kvx_native_window, kvx_pixmap*, int, int, int, int, int, int) {}

// ---- Text and screen ----

void kvx_platform_note_text_encoding(bool) {}

// A bad image gives null without a word: the images are build-time data.
bool kvx_platform_logs_refused_images() {
    return false;
}

// Only a toolkit window's teardown and close ask; the Cocoa editors are views
// of their own.
void kvx_platform_keep_module_loaded() {}
void kvx_platform_keep_module_if_reachable() {}

bool kvx_platform_locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// The views follow the backing scale, not a DPI.
bool kvx_platform_screen_dpi(kvx_platform*, int*) {
    return false;
}

bool kvx_platform_ui_scale(kvx_platform*, float*) {
    return false;
}
