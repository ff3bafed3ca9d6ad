#include "wine_test_window.h"

#include <cstdlib>
#include <cstring>

bool pump_messages_until(const std::function<bool()>& done, DWORD timeout_ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeout_ms) return done();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout_ms - elapsed, QS_ALLINPUT);
        pump_pending_messages();
    }
    return true;
}

void pump_pending_messages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

WindowPixels read_window_pixels(HWND window) {
    WindowPixels out;
    RECT client;
    if (!GetClientRect(window, &client)) return out;
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (w <= 0 || h <= 0) return out;

    HDC window_dc = GetDC(window);
    if (!window_dc) return out;
    HDC memory_dc = CreateCompatibleDC(window_dc);
    HBITMAP bitmap = memory_dc ? CreateCompatibleBitmap(window_dc, w, h) : nullptr;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory_dc, bitmap);
        const bool copied = BitBlt(memory_dc, 0, 0, w, h, window_dc, 0, 0, SRCCOPY);
        SelectObject(memory_dc, previous);

        BITMAPINFO info;
        std::memset(&info, 0, sizeof info);
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h; // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        std::vector<uint32_t> bgra(static_cast<size_t>(w) * h);
        if (copied && GetDIBits(memory_dc, bitmap, 0, h, bgra.data(), &info, DIB_RGB_COLORS) == h) {
            out.width = w;
            out.height = h;
            out.rgb.reserve(bgra.size());
            for (uint32_t p : bgra) out.rgb.push_back(p & 0xffffffu); // B, G, R in memory: 0x00RRGGBB
        }
        DeleteObject(bitmap);
    }
    if (memory_dc) DeleteDC(memory_dc);
    ReleaseDC(window, window_dc);
    return out;
}

int bench_screen_dpi() {
    const char* spec = std::getenv("DUNMERE_WINE_SCREEN");
    if (!spec) return 96;
    const char* dash = std::strrchr(spec, '-');
    return dash ? std::atoi(dash + 1) : 96;
}
