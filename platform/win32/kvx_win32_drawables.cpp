// Screen drawables on Win32: 24-bit top-down DIB sections, bytes blue, green,
// red, rows padded to 4 bytes; put on a window with BitBlt through the
// slot's memory DC. The pixel code that fills and stretches them is shared.
#include <cstring>
#include <new>

#include "platform/win32/kvx_win32_platform.h"
#include "ui/kvx_platform.h"

namespace {

// Bytes per row: 3 per pixel, rounded up to a multiple of 4.
int dib_stride(int width) {
    return (width * 3 + 3) & ~3;
}

// The largest side a drawable may have: its rows and size stay well inside int.
constexpr int kLargestSide = 32767;

} // namespace

kvx_pixmap* kvx_platform_pixmap_create(kvx_platform*, int width, int height) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
    kvx_pixmap* pixmap = new (std::nothrow) kvx_pixmap();
    if (!pixmap) return nullptr;
    pixmap->width = width;
    pixmap->height = height;
    pixmap->stride = dib_stride(width);
    BITMAPINFOHEADER& h = pixmap->info.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = -height; // rows run top-down
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 3;
    void* bits = nullptr;
    // A 24-bit DIB takes no colours from a device context.
    pixmap->bitmap = CreateDIBSection(nullptr, &pixmap->info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!pixmap->bitmap || !bits) {
        // Nothing half-made is handed out: the caller draws nothing.
        if (pixmap->bitmap) DeleteObject(pixmap->bitmap);
        delete pixmap;
        return nullptr;
    }
    pixmap->bits = static_cast<uint8_t*>(bits);
    std::memset(pixmap->bits, 0, static_cast<size_t>(pixmap->stride) * static_cast<size_t>(height)); // black
    return pixmap;
}

void kvx_platform_pixmap_destroy(kvx_pixmap* pixmap) {
    DeleteObject(pixmap->bitmap); // the pixels go with it
    delete pixmap;
}

kvx_surface kvx_platform_pixmap_surface(kvx_pixmap* pixmap) {
    // Little-endian 24-bit pixels: blue in the first byte, red in the third.
    return kvx_surface{pixmap->bits,
                       pixmap->stride,
                       pixmap->width,
                       pixmap->height,
                       3,
                       false,
                       kvx_pixel_format_from_masks(0xFF0000u, 0x00FF00u, 0x0000FFu)};
}

kvx_rgba_view kvx_platform_pixmap_rgba(kvx_pixmap*) {
    return kvx_rgba_view{nullptr, 0, 0, 0}; // pixels in the screen's order
}

// A 24-bit DIB is always a format the drawing code takes.
void kvx_platform_report_unsupported(kvx_pixmap*, const char*) {}

void kvx_platform_present(kvx_platform* p, kvx_native_window native, kvx_pixmap* pixmap, int sx, int sy, int dx, int dy,
                          int width, int height) {
    const HWND hwnd = kvx_win32_hwnd(native);
    const int slot = kvx_win32_slot_of(p, hwnd);
    if (slot < 0) return;
    const kvx_win32_window& w = p->windows[slot];
    // The source area is cut to the drawable.
    if (sx < 0) sx = 0;
    if (sy < 0) sy = 0;
    if (sx > pixmap->width) sx = pixmap->width;
    if (sy > pixmap->height) sy = pixmap->height;
    if (width > pixmap->width - sx) width = pixmap->width - sx;
    if (height > pixmap->height - sy) height = pixmap->height - sy;
    if (width <= 0 || height <= 0) return;
    HGDIOBJ previous = SelectObject(w.memory_dc, pixmap->bitmap);
    if (!previous) return;
    BitBlt(w.window_dc, dx, dy, width, height, w.memory_dc, sx, sy, SRCCOPY);
    SelectObject(w.memory_dc, previous);
}
