#pragma once
// The built-in glyph set of the toolkit font: one read-only record for each of
// the 256 codes of ISO 8859-1, shared by every platform's font engine.
//
// Record bytes: width, height, advance (pen movement after the glyph), 0,
// x offset (signed: left edge relative to the pen), y offset (signed: how far
// the top row lies above the baseline), then width x height coverage bytes,
// rows top to bottom, 0 transparent and 255 full.
#include <cstdint>

extern const uint8_t* const kvx_font_glyphs[256];

inline int kvx_glyph_width(const uint8_t* glyph) {
    return glyph[0];
}
inline int kvx_glyph_height(const uint8_t* glyph) {
    return glyph[1];
}
inline int kvx_glyph_advance(const uint8_t* glyph) {
    return glyph[2];
}
inline int kvx_glyph_x_offset(const uint8_t* glyph) {
    return static_cast<int8_t>(glyph[4]);
}
inline int kvx_glyph_y_offset(const uint8_t* glyph) {
    return static_cast<int8_t>(glyph[5]);
}
inline const uint8_t* kvx_glyph_coverage(const uint8_t* glyph) {
    return glyph + 6;
}
