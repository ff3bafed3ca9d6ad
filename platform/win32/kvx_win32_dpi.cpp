/*
 * Works out the UI scale factor. The awareness question held in g_awareness (user32's by default,
 * and replaceable for tests) decides whether the screen's DPI is read at all, and
 * kvx_win32_scale_factor turns that DPI into a factor from 1 to 2.
 */
#include "platform/win32/kvx_win32_dpi.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<kvx_win32_dpi_awareness> g_awareness{kvx_win32_process_dpi_aware};

constexpr int kReferenceDpi = 96;
constexpr float kLargestFactor = 2.0f;

} // namespace

bool kvx_win32_process_dpi_aware() {
    // user32 is loaded already (the back-end links it); older versions lack the call.
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (!user32) return true;
    typedef BOOL(WINAPI * IsAware)();
    IsAware is_aware = reinterpret_cast<IsAware>(reinterpret_cast<void*>(GetProcAddress(user32, "IsProcessDPIAware")));
    return !is_aware || is_aware() != FALSE;
}

kvx_win32_dpi_awareness kvx_win32_set_dpi_awareness(kvx_win32_dpi_awareness query) {
    // Null puts user32's question back, so g_awareness never holds null and kvx_win32_ui_scale can
    // call it unchecked.
    return g_awareness.exchange(query ? query : kvx_win32_process_dpi_aware);
}

int kvx_win32_screen_dpi() {
    HDC screen = GetDC(nullptr);
    if (!screen) return kReferenceDpi;
    const int x = GetDeviceCaps(screen, LOGPIXELSX);
    const int y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return x > y ? x : y;
}

float kvx_win32_scale_factor(int dpi, bool dpi_aware) {
    // Example: 144 dpi gives 1.5; 240 dpi gives 2.5, which is cut to 2.
    if (!dpi_aware || dpi <= kReferenceDpi) return 1.0f;
    const float factor = static_cast<float>(dpi / 96.0);
    return factor > kLargestFactor ? kLargestFactor : factor;
}

float kvx_win32_ui_scale() {
    // Not DPI-aware: Windows scales the window itself, so the screen is not asked.
    if (!g_awareness.load()()) return 1.0f;
    return kvx_win32_scale_factor(kvx_win32_screen_dpi(), true);
}
