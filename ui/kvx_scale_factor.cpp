/*
 * Derives a screen's DPI from its pixel and millimetre diagonals, parses a DPI from text, and maps
 * a DPI to a UI scale factor.
 */
#include "ui/kvx_scale_factor.h"

#include <climits>
#include <cmath>
#include <cstdlib>

bool kvx_screen_dpi(int width, int height, int width_mm, int height_mm, int* dpi) {
    if (width_mm <= 0 || height_mm <= 0) return false;
    const long long px2 = static_cast<long long>(width) * width + static_cast<long long>(height) * height;
    const long long mm2 = static_cast<long long>(width_mm) * width_mm + static_cast<long long>(height_mm) * height_mm;
    const float diagonal_px = std::sqrt(static_cast<float>(px2));
    const float diagonal_mm = std::sqrt(static_cast<float>(mm2));
    // At 25.4 mm per inch, the millimetre diagonal becomes inches.
    const double value = diagonal_px / (diagonal_mm / 25.4);
    *dpi = value >= double(INT_MAX) ? INT_MAX : static_cast<int>(value);
    return true;
}

int kvx_parse_dpi(const char* text) {
    if (!text) return 0;
    const long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float kvx_scale_factor_for_dpi(int dpi) {
    const float f = static_cast<float>(dpi) / 96.0f;
    if (f < 1.0f) return 1.0f;
    if (f > 2.0f) return 2.0f;
    // Example: dpi 130 gives 1.354, and floor(10.83) / 8 = 1.25.
    return std::floor(f * 8.0f) / 8.0f;
}
