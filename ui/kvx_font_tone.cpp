/*
 * Fills each entry i with 255 × (i / 255)^exponent, truncated and clamped to 0–255; entry 0 is
 * fixed at 0.
 */
#include "ui/kvx_font_tone.h"

#include <cmath>

void kvx_font_fill_tone_table(int32_t table[256], float exponent) {
    table[0] = 0;
    for (int i = 1; i < 256; ++i) {
        float level = 255.0f * std::pow(static_cast<float>(i) / 255.0f, exponent);
        int32_t value = static_cast<int32_t>(level);
        table[i] = value < 0 ? 0 : (value > 255 ? 255 : value);
    }
}
