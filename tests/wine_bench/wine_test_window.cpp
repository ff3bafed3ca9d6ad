/*
 * Implements the bench helpers: a message pump with a deadline, a readback of a window's client
 * area as 0x00RRGGBB pixels, the bench screen's DPI and awareness, pixel queries, and a PNG writer
 * that needs no compression library. read_window_pixels copies the window's DC into a compatible
 * bitmap and pulls it out as top-down 32-bit rows, and all_grey, area and write_png read the
 * WindowPixels it fills. write_png builds the file by hand: raw rows go into stored deflate blocks
 * inside a zlib stream, and then into IHDR, IDAT and IEND chunks, each with its CRC-32.
 */
#include "wine_test_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool pump_messages_until(const std::function<bool()>& done, DWORD timeout_ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction keeps elapsed right across a GetTickCount wrap.
        const DWORD elapsed = GetTickCount() - start;
        // At the deadline done() is asked once more, so a condition met by the last pump still
        // counts.
        if (elapsed >= timeout_ms) return done();
        // Sleeps until a message or input arrives or the remaining time runs out, then drains the
        // queue.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout_ms - elapsed, QS_ALLINPUT);
        pump_pending_messages();
    }
    return true;
}

void pump_pending_messages() {
    MSG msg;
    // With no window filter, every queued message of this thread is dispatched.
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
        // The bitmap is selected out again before GetDIBits reads it.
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
        // out is filled only when BitBlt succeeded and all h rows came back; otherwise it stays
        // empty with a size of zero.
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
    // DUNMERE_WINE_SCREEN names the screen and its dpi: "<screen>-<dpi>".
    const char* screen = std::getenv("DUNMERE_WINE_SCREEN");
    if (!screen) return 96;
    const char* dash = std::strrchr(screen, '-');
    // Takes the number after the last dash, so "wide-144" gives 144; with no dash, 96. Text after
    // the dash that is not a number gives 0.
    return dash ? std::atoi(dash + 1) : 96;
}

bool bench_declare_dpi_awareness(bool aware) {
    const DPI_AWARENESS_CONTEXT context = aware ? DPI_AWARENESS_CONTEXT_SYSTEM_AWARE : DPI_AWARENESS_CONTEXT_UNAWARE;
    // Wine 8 has made every process aware (per monitor) before it starts, and
    // a process's awareness is set once: then the calling thread's is
    // declared, as a host may for the thread of its plug-ins' windows.
    if (!SetProcessDpiAwarenessContext(context) && (IsProcessDPIAware() != FALSE) != aware)
        SetThreadDpiAwarenessContext(context);
    return (IsProcessDPIAware() != FALSE) == aware;
}

bool all_grey(const WindowPixels& pixels) {
    if (pixels.rgb.empty()) return false;
    for (uint32_t c : pixels.rgb)
        if (((c >> 16) & 0xff) != (c & 0xff) || ((c >> 8) & 0xff) != (c & 0xff)) return false;
    return true;
}

std::vector<uint32_t> area(const WindowPixels& pixels, RECT r) {
    std::vector<uint32_t> out;
    // Rows and columns beyond the image are cut off, so a rect that overhangs the pixels yields
    // fewer values.
    for (int y = r.top; y < r.bottom && y < pixels.height; ++y)
        for (int x = r.left; x < r.right && x < pixels.width; ++x) out.push_back(pixels.at(x, y));
    return out;
}

namespace {

// Bitwise CRC-32 with the reflected polynomial, as PNG chunks use; 0u - (crc & 1) is all ones when
// the low bit is set, so the polynomial is XORed in without a branch.
uint32_t crc32_of(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put_be32(std::vector<uint8_t>& out, uint32_t v) {
    // Big-endian, so 300 is written as 00 00 01 2c.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The CRC covers the type and the data but not the length.
void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put_be32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put_be32(out, crc32_of(typed.data(), typed.size()));
}

} // namespace

bool write_png(const WindowPixels& pixels, const char* path) {
    if (pixels.rgb.empty()) return false;
    std::vector<uint8_t> raw; // each row: filter 0, then R, G, B
    for (int y = 0; y < pixels.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t c = pixels.at(x, y);
            raw.insert(raw.end(),
                       {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01}; // zlib stream of stored blocks
    // Adler-32 of the uncompressed bytes ends the zlib stream: a starts at 1 and sums the bytes,
    // and b sums each running a, both modulo 65521.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    // A stored block holds at most 65535 bytes, so raw is cut into pieces of that size; `at == 0`
    // still writes one block when raw is empty.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // The header byte is 1 only on the last block. It is followed by the length and its one's
        // complement, low byte first, so 300 bytes gives 2c 01 d3 fe.
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.insert(z.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(~n),
                           static_cast<uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        if (at + n >= raw.size()) break;
    }
    // b goes in the high half, written big-endian.
    put_be32(z, (b << 16) | a);
    std::vector<uint8_t> header;
    put_be32(header, static_cast<uint32_t>(pixels.width));
    put_be32(header, static_cast<uint32_t>(pixels.height));
    // Colour type 2 is truecolour; compression, filter and interlace are all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", z);
    put_chunk(png, "IEND", {});
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed even after a short write, and true needs both the write and the close to
    // succeed.
    return std::fclose(f) == 0 && ok;
}
