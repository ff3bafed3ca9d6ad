#pragma once
// The toolkit's built-in anti-aliased bitmap font. Text is drawn glyph by
// glyph into a kvx_pixbuf, coverage blended through a pair of tone tables.
// With the default style, text is UTF-8 when the process's locale (at
// construction) uses UTF-8, and single bytes otherwise; a character's glyph
// is its code modulo 256, and a character whose glyph index is 0 ends the
// text. A platform whose font differs gives its own kvx_font_style.
//
// No lock: the tables are read-only after construction and each call writes
// only the buffer it is given. The foreground colour is shared state, so
// callers serialise set_foreground_rgb + draw_string pairs.
#include <cstdint>

#include "ui/kvx_pixbuf.h"

class KVX_engine;

// How text is read.
enum class kvx_text_bytes {
    // UTF-8 when the locale uses it, else one byte a character (its Latin-1 glyph).
    locale,
    // One byte a character whatever the locale: 0x01-0x7F draw their glyph,
    // the first byte of a multi-byte character (0xC0-0xFF) draws '-', and its
    // continuation bytes (0x80-0xBF) draw nothing; every byte counts.
    ascii,
};

// One row per platform: the tone exponents and how text is read.
struct kvx_font_style {
    float to_linear_exponent;
    float to_display_exponent;
    kvx_text_bytes text;
};

// X11: exponents 1.6 and 0.625, text by the locale.
extern const kvx_font_style kvx_default_font_style;
// Cocoa: exponents 1.5 and 0.6666667, ASCII bytes.
extern const kvx_font_style kvx_cocoa_font_style;
// Win32: exponents 1.8 and 1 / 1.8, ASCII bytes.
extern const kvx_font_style kvx_windows_font_style;

class KVX_font_engine {
public:
    explicit KVX_font_engine(KVX_engine* engine, const kvx_font_style& style = kvx_default_font_style);
    ~KVX_font_engine();
    KVX_font_engine(const KVX_font_engine&) = delete;
    KVX_font_engine& operator=(const KVX_font_engine&) = delete;

    int get_glyph_max_width() const { return glyph_max_width; }
    int get_glyph_max_height() const { return glyph_max_height; }
    int get_glyphs_top() const { return glyphs_top; }

    // The colour of draw_glyph and draw_string, kept in linear light.
    void set_foreground_rgb(int r, int g, int b);

    // Reads one character (UTF-8 when utf8 is non-zero, else one byte) into
    // *code and returns the position after it. A NUL inside a UTF-8 sequence
    // ends the character and the position stays on the NUL.
    static const char* get_char(const char* text, int utf8, unsigned* code);
    // Removes the last character of the text held in a buffer of size bytes.
    void remove_char(char* text, int size) const;

    // Measuring looks at 1024 characters at most.
    int get_string_length_in_pxls(const char* text) const;
    int get_hid_string_length_in_pxls(const char* text) const;
    int get_string_height_in_pxls(const char* text) const;

    // Blends one pixel with the colour (r, g, b) at coverage 0..255; pixels
    // outside the buffer are left alone.
    void put_pixel(kvx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int coverage) const;

    // (x, y) is the pen on the baseline. The plain forms use the foreground
    // colour; the *_to_pixbuf forms take the colour as given, without the
    // to-linear table. count limits the characters drawn; a text that reaches
    // count characters is followed by an ellipsis of three '.' glyphs.
    void draw_glyph(kvx_pixbuf* pixbuf, unsigned code, int x, int y) const;
    void draw_string(kvx_pixbuf* pixbuf, const char* text, int x, int y, int count) const;
    void draw_glyph_to_pixbuf(kvx_pixbuf* pixbuf, unsigned code, int x, int y, int r, int g, int b) const;
    void draw_string_to_pixbuf(kvx_pixbuf* pixbuf, const char* text, int x, int y, int r, int g, int b,
                               int count) const;

    // Clipped forms draw only pixels strictly inside the box: top < row < bottom
    // and left < column < right. The R forms end the text at x; the hid forms
    // show every character as '*'.
    void draw_clipped_glyph_to_pixbuf(kvx_pixbuf* pixbuf, unsigned code, int x, int y, int top, int bottom, int left,
                                      int right, int r, int g, int b) const;
    void draw_clipped_string_to_pixbufL(kvx_pixbuf* pixbuf, const char* text, int x, int y, int top, int bottom,
                                        int left, int right, int r, int g, int b, int count) const;
    void draw_clipped_string_to_pixbufR(kvx_pixbuf* pixbuf, const char* text, int x, int y, int top, int bottom,
                                        int left, int right, int r, int g, int b, int count) const;
    void draw_hid_clipped_string_to_pixbufL(kvx_pixbuf* pixbuf, const char* text, int x, int y, int top, int bottom,
                                            int left, int right, int r, int g, int b, int count) const;
    void draw_hid_clipped_string_to_pixbufR(kvx_pixbuf* pixbuf, const char* text, int x, int y, int top, int bottom,
                                            int left, int right, int r, int g, int b, int count) const;

private:
    // Exclusive bounds: pixels with top < row < bottom and left < column < right.
    struct Clip {
        int top, bottom, left, right;
    };
    struct Colour {
        int r, g, b;
    };

    // The glyph a character draws, or -1 when it draws nothing.
    int glyph_of(unsigned code) const;
    static Clip whole_buffer(const kvx_pixbuf* pixbuf);
    static Clip box_in_buffer(const kvx_pixbuf* pixbuf, int top, int bottom, int left, int right);
    void blend_glyph(kvx_pixbuf* pixbuf, const uint8_t* glyph, int64_t x, int64_t y, Colour colour,
                     const Clip& clip) const;
    void draw_text(kvx_pixbuf* pixbuf, const char* text, int64_t x, int y, int count, Colour colour, const Clip& clip,
                   bool masked) const;

    const uint8_t* glyphs[256];
    int32_t to_linear[256];
    int32_t to_display[256];
    int32_t foreground_r = 0;
    int32_t foreground_g = 0;
    int32_t foreground_b = 0;
    int32_t glyph_max_height = 0;
    int32_t glyph_max_width = 0;
    int32_t glyphs_top = 0;
    int32_t line_height = 0;
    int32_t utf8 = 0;
    kvx_text_bytes text_bytes;
    KVX_engine* engine;
};
