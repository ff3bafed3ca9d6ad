#pragma once
// Tone tables of the toolkit font: glyph coverage is mixed in a roughly linear
// light space, reached through a to-linear table and left through a
// to-display table. Every platform's font engine builds its pair with
// kvx_font_fill_tone_table and blends with kvx_font_blend_channel; only the
// exponents differ between platforms.
#include <cstdint>

// entry i = (int)(255 x min(1, (i / 255)^exponent)) in single precision,
// truncated; entry 0 = 0.
void kvx_font_fill_tone_table(int32_t table[256], float exponent);

// One colour byte d covered by linear colour component s at coverage c (0..255).
inline uint8_t kvx_font_blend_channel(const int32_t to_linear[256], const int32_t to_display[256], uint8_t d, int32_t s,
                                      int32_t c) {
    int64_t lin = to_linear[d];
    // 64-bit so that no colour or coverage a caller passes can overflow; the
    // shift floors, and the sum wraps to a byte before the look-up.
    int64_t mixed = lin + ((static_cast<int64_t>(s) - lin) * c >> 8);
    return static_cast<uint8_t>(to_display[static_cast<uint8_t>(mixed)]);
}
