#pragma once
// Helpers for tests of Windows code in real windows under Wine: a message
// pump with a deadline, pixels read back from a window's device context, and
// the screen DPI the bench runs the test at.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// Dispatches messages until done() holds or timeout_ms pass; returns done().
bool pump_messages_until(const std::function<bool()>& done, DWORD timeout_ms = 5000);

// Dispatches every message already queued.
void pump_pending_messages();

// The window's client area, read with BitBlt into a bitmap and GetDIBits, as
// 0x00RRGGBB per pixel, rows top-down. Empty when it cannot be read.
struct WindowPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
WindowPixels read_window_pixels(HWND window);
// Every pixel grey (red, green and blue equal); false for no pixels.
bool all_grey(const WindowPixels& pixels);
// The pixels of an area, row by row, for comparing what it shows.
std::vector<uint32_t> area(const WindowPixels& pixels, RECT r);

// The DPI of the bench screen this program was started on (from
// DUNMERE_WINE_SCREEN, "<screen>-<dpi>"); 96 when it is not set.
int bench_screen_dpi();

// Declares this program DPI-aware (system DPI) or not, as a host declares
// itself before it makes a window: one that scales its plug-ins' editors is
// aware. Windows, and Wine from version 9, show a program that declares
// nothing at 96 dpi and scale its windows themselves; Wine 8 takes every
// program as aware. So a test that depends on the awareness declares it.
// Where the process's awareness is set already, the calling thread's is
// declared. True when the calling thread has that awareness now.
bool bench_declare_dpi_awareness(bool aware);

// Writes the pixels as an 8-bit RGB PNG (stored, not compressed: pictures
// for the README, recompressed afterwards if wanted). False on a write error.
bool write_png(const WindowPixels& pixels, const char* path);
