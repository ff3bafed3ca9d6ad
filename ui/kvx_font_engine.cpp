/*
 * Measures text and draws it with a fixed 256-glyph bitmap font into buffers of 4 bytes a pixel.
 * The constructor copies the glyph table, builds both tone tables from the style's exponents and
 * works out font-wide metrics; in locale mode it also decides once whether text is UTF-8. The
 * glyph draws go straight to blend_glyph, and the string draws go through draw_text. Each one
 * passes a colour and an exclusive clip box built by whole_buffer or box_in_buffer. draw_text
 * reads characters with get_char, maps them through glyph_of and advances a 64-bit pen. draw_glyph
 * and draw_string read the colour stored by set_foreground_rgb, so that call has to come first.
 */
#include "ui/kvx_font_engine.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "ui/kvx_font_glyphs.h"
#include "ui/kvx_font_tone.h"
#include "ui/kvx_platform.h"

namespace {

constexpr int kMeasureLimit = 1024; // characters looked at by the measuring operations
// Glyph index drawn for each character of hid text; its advance times the character count gives
// the hid width.
constexpr unsigned kMaskGlyph = '*';
// Drawn three times after a text that reaches its count.
constexpr unsigned kEllipsisGlyph = '.';
constexpr int kMultiByteGlyph = '-'; // ASCII text: the first byte of a multi-byte character

} // namespace

// Each style's two exponents multiply to about 1 (1.6 × 0.625 = 1), so to_display roughly undoes
// to_linear.
const kvx_font_style kvx_default_font_style = {1.6f, 0.625f, kvx_text_bytes::locale};
const kvx_font_style kvx_cocoa_font_style = {1.5f, 0.6666667f, kvx_text_bytes::ascii};
const kvx_font_style kvx_windows_font_style = {1.8f, 0.5555556f, kvx_text_bytes::ascii};

KVX_font_engine::KVX_font_engine(KVX_engine* engine_, const kvx_font_style& style)
    : text_bytes(style.text), engine(engine_) {
    for (int code = 0; code < 256; ++code) glyphs[code] = kvx_font_glyphs[code];
    kvx_font_fill_tone_table(to_linear, style.to_linear_exponent);
    kvx_font_fill_tone_table(to_display, style.to_display_exponent);

    // Code 255 is left out of the metrics.
    int max_y_offset = 0;
    for (int code = 0; code < 255; ++code) {
        const uint8_t* glyph = glyphs[code];
        glyph_max_height = std::max(glyph_max_height, kvx_glyph_height(glyph));
        glyph_max_width = std::max({glyph_max_width, kvx_glyph_width(glyph), kvx_glyph_advance(glyph)});
        max_y_offset = std::max(max_y_offset, static_cast<int>(glyph[5])); // as an unsigned byte
    }
    // glyph[5] is read unsigned here, so a negative y offset (byte 0xFE reads as 254) can exceed
    // every height, and the min caps glyphs_top at glyph_max_height. Example: a tallest glyph of
    // 12 and a largest offset of 10 give glyphs_top 10 and line_height 2 × 12 − 10 = 14.
    glyphs_top = std::min(glyph_max_height, max_y_offset);
    line_height = 2 * glyph_max_height - glyphs_top;

    // In ascii mode utf8 stays 0, so get_char reads one byte a character and the locale is never
    // queried.
    if (text_bytes == kvx_text_bytes::ascii) return; // no locale to look at
    utf8 = kvx_platform_locale_is_utf8();
    kvx_platform_note_text_encoding(utf8 != 0);
}

// Locale mode draws every code as glyph code & 255. In ascii mode, bytes below 0x80 draw
// themselves and lead bytes 0xC0–0xFF draw '-'. Continuation bytes 0x80–0xBF return -1, so
// draw_text skips them without moving the pen; for example, 0xC3 0xA9 draws a single '-'.
int KVX_font_engine::glyph_of(unsigned code) const {
    const int index = static_cast<int>(code & 255);
    if (text_bytes == kvx_text_bytes::locale || index < 0x80) return index;
    return index >= 0xC0 ? kMultiByteGlyph : -1;
}

KVX_font_engine::~KVX_font_engine() = default;

void KVX_font_engine::set_foreground_rgb(int r, int g, int b) {
    foreground_r = to_linear[r & 255];
    foreground_g = to_linear[g & 255];
    foreground_b = to_linear[b & 255];
}

const char* KVX_font_engine::get_char(const char* text, int utf8_mode, unsigned* code) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // Single-byte mode returns the byte itself, NUL included, and steps exactly one byte.
    if (!utf8_mode) {
        *code = *p;
        return text + 1;
    }
    while ((*p & 0xC0) == 0x80) ++p; // stray continuation bytes
    unsigned lead = *p++;
    if (lead < 0x80) {
        *code = lead;
        return reinterpret_cast<const char*>(p);
    }
    int length = 0; // leading one bits
    while (length < 8 && (lead & (0x80u >> length))) ++length;
    // The lead byte's payload bits lie below its run of ones. For 0xC3 the length is 2 and the
    // mask 0x1F, giving 3; a following 0xA9 adds its low 6 bits, so the code is (3 << 6) | 0x29 =
    // 0xE9. Lengths 7 and 8 carry no lead bits.
    unsigned value = length < 7 ? lead & (0x7Fu >> length) : 0;
    for (int i = 1; i < length; ++i) {
        if (*p == 0) break; // the text ends inside the sequence: stay on the NUL
        value = value << 6 | (*p & 63u);
        ++p;
    }
    *code = value;
    return reinterpret_cast<const char*>(p);
}

void KVX_font_engine::remove_char(char* text, int size) const {
    if (text == nullptr || size <= 0) return;
    // The terminator may sit anywhere in the buffer, its last byte included.
    const void* nul = std::memchr(text, 0, static_cast<size_t>(size));
    if (nul == nullptr) return;
    int end = static_cast<int>(static_cast<const char*>(nul) - text);
    if (end == 0) return;
    if (!utf8) {
        text[end - 1] = 0;
        return;
    }
    bool cleared_continuation = false;
    // Walks back to the start of the last character. Example: "a\xC3\xA9" loses 0xA9, then 0xC3,
    // and stops, leaving "a". "ab\x80" loses only the stray 0x80 and keeps 'b'.
    for (int i = end - 1; i >= 0; --i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80 && byte <= 0xBF) {
            text[i] = 0;
            cleared_continuation = true;
        } else if (byte >= 0xC0) {
            text[i] = 0;
            return;
        } else {
            // An ASCII byte before a stray run of continuation bytes stays.
            if (!cleared_continuation) text[i] = 0;
            return;
        }
    }
}

// Sums the advance of each drawn glyph, so continuation bytes in ascii mode add nothing. A code
// whose low byte is zero, such as U+0100, ends the text like NUL.
int KVX_font_engine::get_string_length_in_pxls(const char* text) const {
    if (text == nullptr) return 0;
    int width = 0;
    for (int n = 0; n < kMeasureLimit; ++n) {
        unsigned code;
        text = get_char(text, utf8, &code);
        if ((code & 255) == 0) break;
        const int glyph = glyph_of(code);
        if (glyph >= 0) width += kvx_glyph_advance(glyphs[glyph]);
    }
    return width;
}

// Counts characters, not glyphs, so in ascii mode a two-byte character counts twice. This matches
// the masked draw_text, which draws one '*' for each byte.
int KVX_font_engine::get_hid_string_length_in_pxls(const char* text) const {
    if (text == nullptr) return 0;
    int characters = 0;
    for (; characters < kMeasureLimit; ++characters) {
        unsigned code;
        text = get_char(text, utf8, &code);
        if ((code & 255) == 0) break;
    }
    return characters * kvx_glyph_advance(glyphs[kMaskGlyph]);
}

// Uses the raw code's glyph rather than glyph_of, so every character read, continuation bytes
// included, can raise the height. The result has the line_height form 2 × height − min(height,
// offset), and empty text gives 0.
int KVX_font_engine::get_string_height_in_pxls(const char* text) const {
    if (text == nullptr) return 0;
    int max_height = 0;
    int max_y_offset = 0;
    for (int n = 0; n < kMeasureLimit; ++n) {
        unsigned code;
        text = get_char(text, utf8, &code);
        if ((code & 255) == 0) break;
        const uint8_t* glyph = glyphs[code & 255];
        max_height = std::max(max_height, kvx_glyph_height(glyph));
        max_y_offset = std::max(max_y_offset, static_cast<int>(glyph[5])); // as an unsigned byte
    }
    return 2 * max_height - std::min(max_height, max_y_offset);
}

void KVX_font_engine::put_pixel(kvx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int coverage) const {
    // Coordinates off the buffer are ignored; the fourth byte of each pixel is never written.
    if (x < 0 || y < 0 || x >= pixbuf->width || y >= pixbuf->height) return;
    uint8_t* pixel = pixbuf->data + static_cast<ptrdiff_t>(y) * pixbuf->rowstride + static_cast<ptrdiff_t>(x) * 4;
    pixel[0] = kvx_font_blend_channel(to_linear, to_display, pixel[0], r, coverage);
    pixel[1] = kvx_font_blend_channel(to_linear, to_display, pixel[1], g, coverage);
    pixel[2] = kvx_font_blend_channel(to_linear, to_display, pixel[2], b, coverage);
}

KVX_font_engine::Clip KVX_font_engine::whole_buffer(const kvx_pixbuf* pixbuf) {
    // Exclusive bounds one past each edge: -1 and height admit rows 0 to height − 1.
    return Clip{-1, pixbuf->height, -1, pixbuf->width};
}

KVX_font_engine::Clip KVX_font_engine::box_in_buffer(const kvx_pixbuf* pixbuf, int top, int bottom, int left,
                                                     int right) {
    Clip buffer = whole_buffer(pixbuf);
    // Intersects the caller's box with the buffer, so the clip never reaches past the buffer's
    // edges.
    return Clip{std::max(top, buffer.top), std::min(bottom, buffer.bottom), std::max(left, buffer.left),
                std::min(right, buffer.right)};
}

void KVX_font_engine::blend_glyph(kvx_pixbuf* pixbuf, const uint8_t* glyph, int64_t x, int64_t y, Colour colour,
                                  const Clip& clip) const {
    const int width = kvx_glyph_width(glyph);
    const int height = kvx_glyph_height(glyph);
    if (width == 0 || height == 0) return;
    // 64-bit positions: a pen or clip edge at the ends of the int range must not overflow.
    const int64_t left = x + kvx_glyph_x_offset(glyph);
    // The y offset counts upward from the baseline, so the top row is y minus it.
    const int64_t top = y - kvx_glyph_y_offset(glyph);
    // Columns before first_col, or from last_col on, fall outside the clip. Example: clip.left −1
    // with a glyph left of −3 gives first_col 3, which is buffer column 0. clip.right 100 with a
    // left of 98 and width 5 gives last_col 2, so only columns 98 and 99 are drawn. An empty range
    // skips the loops.
    const int first_col = static_cast<int>(std::max<int64_t>(0, int64_t{clip.left} + 1 - left));
    const int last_col = static_cast<int>(std::min<int64_t>(width, int64_t{clip.right} - left));
    const int first_row = static_cast<int>(std::max<int64_t>(0, int64_t{clip.top} + 1 - top));
    const int last_row = static_cast<int>(std::min<int64_t>(height, int64_t{clip.bottom} - top));
    const uint8_t* coverage = kvx_glyph_coverage(glyph);
    for (int row = first_row; row < last_row; ++row) {
        uint8_t* line = pixbuf->data + static_cast<ptrdiff_t>(top + row) * pixbuf->rowstride;
        for (int col = first_col; col < last_col; ++col) {
            // Every pixel of the glyph box is blended, coverage 0 included.
            int c = coverage[row * width + col];
            uint8_t* pixel = line + static_cast<ptrdiff_t>(left + col) * 4;
            pixel[0] = kvx_font_blend_channel(to_linear, to_display, pixel[0], colour.r, c);
            pixel[1] = kvx_font_blend_channel(to_linear, to_display, pixel[1], colour.g, c);
            pixel[2] = kvx_font_blend_channel(to_linear, to_display, pixel[2], colour.b, c);
        }
    }
}

void KVX_font_engine::draw_text(kvx_pixbuf* pixbuf, const char* text, int64_t x, int y, int count, Colour colour,
                                const Clip& clip, bool masked) const {
    if (text == nullptr) return;
    // The pen is 64-bit, so a start of x minus the text width cannot overflow.
    int64_t pen = x;
    auto draw = [&](int index) {
        // A -1 from glyph_of draws nothing and leaves the pen in place.
        if (index < 0) return;
        const uint8_t* glyph = glyphs[index];
        blend_glyph(pixbuf, glyph, pen, y, colour, clip);
        pen += kvx_glyph_advance(glyph);
    };
    // A count of 0 or less draws no characters, only the ellipsis. Example: "abc" with count 3
    // draws "abc..." and with count 4 draws "abc".
    for (int n = 0; n < count; ++n) {
        unsigned code;
        text = get_char(text, utf8, &code);
        // Meeting the terminator returns before the ellipsis.
        if ((code & 255) == 0) return;
        draw(masked ? static_cast<int>(kMaskGlyph) : glyph_of(code));
    }
    // count characters drawn without meeting the end, even when the text
    // ends right there: an ellipsis.
    for (int dot = 0; dot < 3; ++dot) draw(kEllipsisGlyph);
}

void KVX_font_engine::draw_glyph(kvx_pixbuf* pixbuf, unsigned code, int x, int y) const {
    // Indexes glyphs directly by code & 255, bypassing glyph_of, so the ascii mapping does not
    // apply.
    blend_glyph(pixbuf, glyphs[code & 255], x, y, Colour{foreground_r, foreground_g, foreground_b},
                whole_buffer(pixbuf));
}

void KVX_font_engine::draw_string(kvx_pixbuf* pixbuf, const char* text, int x, int y, int count) const {
    draw_text(pixbuf, text, x, y, count, Colour{foreground_r, foreground_g, foreground_b}, whole_buffer(pixbuf), false);
}

void KVX_font_engine::draw_glyph_to_pixbuf(kvx_pixbuf* pixbuf, unsigned code, int x, int y, int r, int g, int b) const {
    blend_glyph(pixbuf, glyphs[code & 255], x, y, Colour{r, g, b}, whole_buffer(pixbuf));
}

void KVX_font_engine::draw_string_to_pixbuf(kvx_pixbuf* pixbuf, const char* text, int x, int y, int r, int g, int b,
                                            int count) const {
    draw_text(pixbuf, text, x, y, count, Colour{r, g, b}, whole_buffer(pixbuf), false);
}

void KVX_font_engine::draw_clipped_glyph_to_pixbuf(kvx_pixbuf* pixbuf, unsigned code, int x, int y, int top, int bottom,
                                                   int left, int right, int r, int g, int b) const {
    blend_glyph(pixbuf, glyphs[code & 255], x, y, Colour{r, g, b}, box_in_buffer(pixbuf, top, bottom, left, right));
}

void KVX_font_engine::draw_clipped_string_to_pixbufL(kvx_pixbuf* pixbuf, const char* text, int x, int y, int top,
                                                     int bottom, int left, int right, int r, int g, int b,
                                                     int count) const {
    draw_text(pixbuf, text, x, y, count, Colour{r, g, b}, box_in_buffer(pixbuf, top, bottom, left, right), false);
}

void KVX_font_engine::draw_clipped_string_to_pixbufR(kvx_pixbuf* pixbuf, const char* text, int x, int y, int top,
                                                     int bottom, int left, int right, int r, int g, int b,
                                                     int count) const {
    // Shifts left by the whole text's width, measured up to 1024 characters whatever count is, so
    // the end of the full text lands on x.
    draw_text(pixbuf, text, int64_t{x} - get_string_length_in_pxls(text), y, count, Colour{r, g, b},
              box_in_buffer(pixbuf, top, bottom, left, right), false);
}

void KVX_font_engine::draw_hid_clipped_string_to_pixbufL(kvx_pixbuf* pixbuf, const char* text, int x, int y, int top,
                                                         int bottom, int left, int right, int r, int g, int b,
                                                         int count) const {
    draw_text(pixbuf, text, x, y, count, Colour{r, g, b}, box_in_buffer(pixbuf, top, bottom, left, right), true);
}

void KVX_font_engine::draw_hid_clipped_string_to_pixbufR(kvx_pixbuf* pixbuf, const char* text, int x, int y, int top,
                                                         int bottom, int left, int right, int r, int g, int b,
                                                         int count) const {
    draw_text(pixbuf, text, int64_t{x} - get_hid_string_length_in_pxls(text), y, count, Colour{r, g, b},
              box_in_buffer(pixbuf, top, bottom, left, right), true);
}
