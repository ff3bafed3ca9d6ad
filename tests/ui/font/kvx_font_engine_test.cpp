// The built-in font: the fixed metrics of the glyph set (pinned so that a
// regenerated table cannot drift), measuring, character decoding in both
// modes, character removal, drawing with ellipsis, clipping and blending.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ui/kvx_font_engine.h"
#include "ui/kvx_font_glyphs.h"
#include "ui/kvx_font_tone.h"

namespace {

// The engine reads the locale's codeset when it is constructed.
std::unique_ptr<KVX_font_engine> make_font(bool utf8) {
    // The engine takes its decoding mode from the locale set here while it is built. C.UTF-8 is
    // tried first and en_US.UTF-8 second.
    const char* locale = utf8 ? std::setlocale(LC_ALL, "C.UTF-8") : std::setlocale(LC_ALL, "C");
    if (utf8 && locale == nullptr) locale = std::setlocale(LC_ALL, "en_US.UTF-8");
    // Returns null when no such locale exists, and MAKE_FONT turns that into a skipped test.
    if (locale == nullptr) return nullptr;
    auto font = std::make_unique<KVX_font_engine>(nullptr);
    // The locale goes back to C at once, so later tests and engines are not affected, while this
    // engine keeps the mode it read.
    std::setlocale(LC_ALL, "C");
    return font;
}

// GTEST_SKIP returns from the enclosing function, so this macro works only in a test body, and
// inside a loop it ends the whole test.
#define MAKE_FONT(name, utf8)                                                                                          \
    auto name = make_font(utf8);                                                                                       \
    if (!name) GTEST_SKIP() << "no UTF-8 locale on this machine";

// An RGBA buffer inside a larger block: extra bytes at the end of each row
// and whole rows below the buffer, so a write outside it shows.
struct Canvas {
    // The bytes past each row's pixels, kept at 0xEE.
    static constexpr int kPadBytes = 12;
    // The rows of 0xEE below the last pixel row.
    static constexpr int kGuardRows = 3;
    // Every pixel's alpha byte is set to this value and must not change, since drawing may write
    // only red, green and blue.
    static constexpr uint8_t kAlpha = 0x5A;

    Canvas(int width, int height, uint8_t level = 0) {
        pixbuf.width = width;
        pixbuf.height = height;
        // The stride includes the padding, so drawing code must step by rowstride, not width x 4,
        // to reach the next row.
        pixbuf.rowstride = width * 4 + kPadBytes;
        // The whole block, guard rows included, starts as 0xEE, and the loop below then overwrites
        // only the width x height pixels.
        bytes.assign(static_cast<size_t>(pixbuf.rowstride) * (height + kGuardRows), 0xEE);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = at(x, y);
                p[0] = p[1] = p[2] = level;
                p[3] = kAlpha;
            }
        pixbuf.data = bytes.data();
        pixbuf.aux = nullptr;
        pixbuf.window = 0;
    }
    // Uses the same stride as the pixbuf, so at(x, y) is where the engine writes pixel (x, y).
    uint8_t* at(int x, int y) { return bytes.data() + static_cast<size_t>(y) * (width() * 4 + kPadBytes) + x * 4; }
    int width() const { return pixbuf.width; }
    // Only the red byte is compared with the starting level.
    bool row_touched(int y, uint8_t level = 0) {
        for (int x = 0; x < width(); ++x)
            if (at(x, y)[0] != level) return true;
        return false;
    }
    bool column_touched(int x, uint8_t level = 0) {
        for (int y = 0; y < pixbuf.height; ++y)
            if (at(x, y)[0] != level) return true;
        return false;
    }
    // Checks every byte of the block: bytes past a row's pixels and all guard rows must still be
    // 0xEE, and every alpha byte inside must still be kAlpha.
    bool outside_untouched() const {
        for (size_t i = 0; i < bytes.size(); ++i) {
            size_t row = i / static_cast<size_t>(pixbuf.rowstride);
            size_t col = i % static_cast<size_t>(pixbuf.rowstride);
            bool inside = row < static_cast<size_t>(pixbuf.height) && col < static_cast<size_t>(pixbuf.width) * 4;
            if (!inside && bytes[i] != 0xEE) return false;
            if (inside && col % 4 == 3 && bytes[i] != kAlpha) return false; // alpha is never written
        }
        return true;
    }

    std::vector<uint8_t> bytes;
    kvx_pixbuf pixbuf{};
};

// Indexed by the full 8-bit code, and the tests read records for every code from 0 to 255.
const uint8_t* glyph(unsigned code) {
    return kvx_font_glyphs[code];
}

// ---------------------------------------------------------------------------
// The glyph set

TEST(KvxFontGlyphs, AdvancesOfThePrintableCodes) {
    const int low[] = {3, 4, 5, 9, 7, 10, 8, 3,  4,  4, 5, 9, 3, 4, 3, 4, 7, 7, 7, 7, 7, 7, 7, 7,
                       7, 7, 4, 4, 9, 9,  9, 6,  11, 7, 7, 8, 8, 7, 6, 8, 8, 3, 3, 7, 6, 9, 8, 9,
                       7, 9, 8, 7, 7, 8,  7, 11, 7,  7, 7, 4, 4, 4, 9, 5, 5, 7, 7, 6, 7, 7, 4, 7,
                       7, 3, 3, 6, 3, 11, 7, 7,  7,  7, 4, 6, 4, 7, 6, 9, 6, 6, 6, 7, 4, 7, 9};
    const int high[] = {3, 4, 7, 7, 7,  7,  4,  5, 5, 11, 5, 7, 9, 4, 11, 5, 5, 9, 4, 4, 5, 7, 7,  3,
                        5, 4, 5, 7, 10, 10, 10, 6, 7, 7,  7, 7, 7, 7, 11, 8, 7, 7, 7, 7, 3, 3, 3,  3,
                        8, 8, 9, 9, 9,  9,  9,  9, 9, 8,  8, 8, 8, 7, 7,  7, 7, 7, 7, 7, 7, 7, 11, 6,
                        7, 7, 7, 7, 3,  3,  3,  3, 7, 7,  7, 7, 7, 7, 7,  9, 7, 7, 7, 7, 7, 6, 7,  6};
    static_assert(sizeof low / sizeof low[0] == 95 && sizeof high / sizeof high[0] == 96);
    for (unsigned code = 32; code <= 126; ++code)
        EXPECT_EQ(kvx_glyph_advance(glyph(code)), low[code - 32]) << "code " << code;
    for (unsigned code = 160; code <= 255; ++code)
        EXPECT_EQ(kvx_glyph_advance(glyph(code)), high[code - 160]) << "code " << code;
}

// Pins the exact size, advance and offsets for a few shapes, including descenders and glyphs below
// the baseline. The two spaces have no bitmap, so they have no offsets to compare.
TEST(KvxFontGlyphs, FixedGlyphRecords) {
    struct Row {
        unsigned code;
        int width, height, advance, x_offset, y_offset;
    };
    const Row rows[] = {
        {'*', 6, 6, 5, 0, 9},   {'.', 2, 2, 3, 1, 2},  {'A', 8, 9, 7, 0, 9},    {'W', 11, 9, 11, 0, 9},
        {'_', 7, 1, 5, -1, -2}, {'g', 6, 10, 7, 0, 7}, {'j', 3, 13, 3, -1, 10}, {197, 8, 12, 7, 0, 12},
        {' ', 0, 0, 3, 0, 0},   {160, 0, 0, 3, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const uint8_t* g = glyph(r.code);
        EXPECT_EQ(kvx_glyph_width(g), r.width);
        EXPECT_EQ(kvx_glyph_height(g), r.height);
        EXPECT_EQ(kvx_glyph_advance(g), r.advance);
        EXPECT_EQ(g[3], 0);
        if (r.width > 0) {
            EXPECT_EQ(kvx_glyph_x_offset(g), r.x_offset);
            EXPECT_EQ(kvx_glyph_y_offset(g), r.y_offset);
        }
    }
    // Digits may differ in shape, but all advance 7, so columns of numbers line up.
    for (unsigned code = '0'; code <= '9'; ++code) {
        SCOPED_TRACE(code);
        const uint8_t* g = glyph(code);
        EXPECT_GE(kvx_glyph_width(g), 5);
        EXPECT_LE(kvx_glyph_width(g), 7);
        EXPECT_GE(kvx_glyph_height(g), 9);
        EXPECT_LE(kvx_glyph_height(g), 10);
        EXPECT_EQ(kvx_glyph_advance(g), 7);
        EXPECT_TRUE(kvx_glyph_x_offset(g) == 0 || kvx_glyph_x_offset(g) == 1);
        EXPECT_EQ(kvx_glyph_y_offset(g), 9);
    }
}

// Codes 0..31 and 127..159 all point to the same record as code 0. That record is a 6 x 12 box
// whose border coverage is 255 and whose inside is 0.
TEST(KvxFontGlyphs, UnprintableCodesShareTheOutlinedBox) {
    const uint8_t* box = glyph(0);
    EXPECT_EQ(kvx_glyph_width(box), 6);
    EXPECT_EQ(kvx_glyph_height(box), 12);
    EXPECT_EQ(kvx_glyph_advance(box), 6);
    EXPECT_EQ(kvx_glyph_y_offset(box), 9);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 6; ++col) {
            bool edge = row == 0 || row == 11 || col == 0 || col == 5;
            EXPECT_EQ(kvx_glyph_coverage(box)[row * 6 + col], edge ? 255 : 0) << row << "," << col;
        }
    for (unsigned code = 0; code < 256; ++code) {
        bool unprintable = code < 32 || (code >= 127 && code < 160);
        EXPECT_EQ(glyph(code) == box, unprintable) << "code " << code;
    }
}

// The tallest glyph is 'j' at 13 rows and the widest is 'W' at 11 columns.
TEST(KvxFontEngine, MetricsOfTheSet) {
    MAKE_FONT(font, false);
    EXPECT_EQ(font->get_glyph_max_height(), 13);
    EXPECT_EQ(font->get_glyph_max_width(), 11);
    EXPECT_EQ(font->get_glyphs_top(), 13); // the underscore's -2 reads as 254
}

// ---------------------------------------------------------------------------
// Measuring

TEST(KvxFontEngine, MeasuresStrings) {
    MAKE_FONT(font, true);
    // The letters 'a', 'b' and 'c' advance 7, 7 and 6, which gives 20.
    EXPECT_EQ(font->get_string_length_in_pxls("abc"), 20);
    EXPECT_EQ(font->get_string_height_in_pxls("abc"), 12);
    EXPECT_EQ(font->get_string_height_in_pxls("Ag"), 11);
    EXPECT_EQ(font->get_string_length_in_pxls("Effect In "), 48);
    EXPECT_EQ(font->get_string_length_in_pxls("Power On"), 53);
    EXPECT_EQ(font->get_string_length_in_pxls(""), 0);
    EXPECT_EQ(font->get_string_height_in_pxls(""), 0);
    // Masked text counts 5 per character, the advance of '*', so ten digits give 50.
    EXPECT_EQ(font->get_hid_string_length_in_pxls("0123456789"), 50);
    // A code point above U+00FF uses its low byte; a low byte of 0 ends the text.
    EXPECT_EQ(font->get_string_length_in_pxls("a\xE2\x82\xAC"), 7 + 9); // U+20AC draws 0xAC
    EXPECT_EQ(font->get_string_length_in_pxls("a\xC4\x80"
                                              "bc"),
              7);
    // At most 1024 characters are looked at.
    std::string long_text(2000, 'a');
    EXPECT_EQ(font->get_string_length_in_pxls(long_text.c_str()), 1024 * 7);
    // The same 1024-character cap applies to masked width, giving 1024 x 5.
    EXPECT_EQ(font->get_hid_string_length_in_pxls(long_text.c_str()), 1024 * 5);
}

TEST(KvxFontEngine, MaskedWidthCountsCharactersOfTheMode) {
    MAKE_FONT(utf8, true);
    MAKE_FONT(bytes, false);
    // In UTF-8 mode the two-byte é is one masked character, 5 wide; in byte mode it is two
    // characters, 10 wide.
    EXPECT_EQ(utf8->get_hid_string_length_in_pxls("\xC3\xA9"), 5);
    EXPECT_EQ(bytes->get_hid_string_length_in_pxls("\xC3\xA9"), 10);
}

// ---------------------------------------------------------------------------
// Reading characters

TEST(KvxFontEngine, GetCharDecodes) {
    // Each case gives the text, the mode, the expected code and how many bytes get_char steps
    // over.
    struct Case {
        const char* text;
        int utf8;
        unsigned code;
        int length; // bytes consumed
    };
    const Case cases[] = {
        {"a", 1, 'a', 1},
        {"\xC3\xA9", 1, 0xE9, 2},
        {"\xC3\xA9", 0, 0xC3, 1},
        {"\xE2\x82\xAC", 1, 0x20AC, 3},
        {"\x80\xBF"
         "A",
         1, 'A', 3},          // stray continuation bytes are skipped
        {"\xC3", 1, 0x03, 1}, // NUL inside the sequence: stay on the NUL
        {"\xE2\x82", 1, (0x2u << 6) | 0x02, 2},
        {"\xC3\x29", 1, 0xE9, 2}, // a continuation byte's top bits are not looked at
        {"\xFE\x81\x81\x81\x81\x81\x81", 1, 0x41041041u & 0xFFFFFFFFu, 7},
        {"", 1, 0, 1},
        {"\xFF", 0, 0xFF, 1},
    };
    // In UTF-8 mode the lead byte's payload is shifted left 6 bits for each continuation byte, so
    // \xC3\x29 gives 0x03 << 6 | 0x29 = 0xE9. A lone \xC3 stops at the terminator with code 0x03.
    // The empty string reports code 0 and still steps over one byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + (c.utf8 ? " utf8" : " bytes"));
        // Starts with a value no case expects, so a call that leaves code unwritten fails.
        unsigned code = 12345;
        const char* next = KVX_font_engine::get_char(c.text, c.utf8, &code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(next - c.text, c.length);
    }
}

// ---------------------------------------------------------------------------
// Removing the last character

TEST(KvxFontEngine, RemoveCharInBothModes) {
    // Each case holds the whole buffer, terminator and trailing bytes included, so the test also
    // checks that removed bytes are zeroed.
    struct Case {
        bool utf8;
        std::string before; // buffer contents, size = length
        std::string after;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {true, "a\xC3\xA9\0\0"s, "a\0\0\0\0"s},
        {false, "a\xC3\xA9\0\0"s, "a\xC3\0\0\0"s},
        {true, "\0\0\0"s, "\0\0\0"s},
        {false, "\0\0\0"s, "\0\0\0"s},
        {true, "ab\0"s, "a\0\0"s},
        // A text that fills its buffer, terminator in the last byte.
        {false, "abc\0"s, "ab\0\0"s},
        {true, "x\xC3\xA9\0"s, "x\0\0\0"s},
        // No terminator in the buffer at all: left alone.
        {false, "abcd"s, "abcd"s},
        {true, "ab\xC3\xA9"s, "ab\xC3\xA9"s},
        // A stray run of continuation bytes goes alone; the ASCII before it stays.
        {true, "a\x80\x80\0"s, "a\0\0\0"s},
        // The walk stops at the first byte.
        {true, "\x80\x80\0"s, "\0\0\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before) + (c.utf8 ? " utf8" : " bytes"));
        // Each case needs a fresh engine because the mode is read at construction. A missing UTF-8
        // locale skips the rest of the test.
        MAKE_FONT(font, c.utf8);
        std::vector<char> buffer(c.before.begin(), c.before.end());
        font->remove_char(buffer.data(), static_cast<int>(buffer.size()));
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.after);
    }
    // A null buffer and a zero length must return without touching anything.
    MAKE_FONT(font, true);
    font->remove_char(nullptr, 4);
    char one = 'a';
    font->remove_char(&one, 0);
    EXPECT_EQ(one, 'a');
}

// ---------------------------------------------------------------------------
// Drawing

constexpr int kW = 120;
constexpr int kH = 24;
// The baseline row used by every drawing test below.
constexpr int kBase = 16;

// Draws glyph codes one after another from pen x, as draw_string should.
Canvas glyphs_drawn(const KVX_font_engine& font, std::initializer_list<unsigned> codes, int x = 2) {
    // Builds the reference picture: each glyph is drawn alone with draw_glyph, and the pen moves
    // by its advance, starting from x 2 by default.
    Canvas canvas(kW, kH);
    for (unsigned code : codes) {
        font.draw_glyph(&canvas.pixbuf, code, x, kBase);
        x += kvx_glyph_advance(glyph(code));
    }
    return canvas;
}

Canvas string_drawn(const KVX_font_engine& font, const char* text, int count, int x = 2) {
    Canvas canvas(kW, kH);
    font.draw_string(&canvas.pixbuf, text, x, kBase, count);
    return canvas;
}

// Compares draw_string with the glyph sequence each mode should decode to. The letter é is glyph
// 233 in UTF-8 mode and the bytes 195 and 169 otherwise. A code point whose low byte is 0 ends the
// text, and a truncated sequence draws the box for code 3.
TEST(KvxFontEngine, DrawStringDecodesByMode) {
    MAKE_FONT(utf8, true);
    MAKE_FONT(bytes, false);
    utf8->set_foreground_rgb(255, 255, 255);
    bytes->set_foreground_rgb(255, 255, 255);
    struct Case {
        const KVX_font_engine* font;
        const char* text;
        std::initializer_list<unsigned> glyphs;
    };
    const Case cases[] = {
        {utf8.get(), "\xC3\xA9", {233}},
        {bytes.get(), "\xC3\xA9", {195, 169}},
        {utf8.get(), "\xE2\x82\xAC", {0xAC}},
        {utf8.get(),
         "a\xC4\x80"
         "bc",
         {'a'}},                         // U+0100 ends the text
        {utf8.get(), "a\xC3", {'a', 3}}, // the placeholder, then the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        Canvas drawn = string_drawn(*c.font, c.text, 10);
        Canvas expected = glyphs_drawn(*c.font, c.glyphs);
        EXPECT_EQ(drawn.bytes, expected.bytes);
    }
    // The box's y offset is 9, so its top edge lies on row kBase - 9 = 7.
    EXPECT_TRUE(string_drawn(*utf8, "a\xC3", 10).row_touched(kBase - 9)); // the box's top edge
}

// With a limit of 3, any text of 3 or more characters draws three of them and then '...'. With a
// limit of 4 or 10, 'abc' is drawn as it is.
TEST(KvxFontEngine, EllipsisAtAndBeyondCount) {
    MAKE_FONT(font, false);
    font->set_foreground_rgb(255, 255, 255);
    Canvas abc_dots = glyphs_drawn(*font, {'a', 'b', 'c', '.', '.', '.'});
    EXPECT_EQ(string_drawn(*font, "abcdef", 3).bytes, abc_dots.bytes);
    EXPECT_EQ(string_drawn(*font, "abc", 3).bytes, abc_dots.bytes);
    EXPECT_EQ(string_drawn(*font, "abc", 10).bytes, glyphs_drawn(*font, {'a', 'b', 'c'}).bytes);
    EXPECT_EQ(string_drawn(*font, "abc", 4).bytes, glyphs_drawn(*font, {'a', 'b', 'c'}).bytes);
}

// set_foreground_rgb sends each channel through the to-linear table, while draw_glyph_to_pixbuf
// and draw_string_to_pixbuf use their per-call colours as given. Passing the table's outputs 172
// and 84 by hand therefore gives the same pixels.
TEST(KvxFontEngine, ColourPerCallSkipsTheToLinearTable) {
    MAKE_FONT(font, false);
    font->set_foreground_rgb(200, 128 + 256, 0); // channels taken modulo 256
    // All three canvases start at level 90, so the blend over a non-black background is compared
    // too.
    Canvas foreground(kW, kH, 90), per_call(kW, kH, 90), raw(kW, kH, 90);
    font->draw_glyph(&foreground.pixbuf, 'W', 2, kBase);
    // to linear: 200 -> 172, 128 -> 84.
    font->draw_glyph_to_pixbuf(&per_call.pixbuf, 'W', 2, kBase, 172, 84, 0);
    font->draw_glyph_to_pixbuf(&raw.pixbuf, 'W', 2, kBase, 200, 128, 0);
    EXPECT_EQ(foreground.bytes, per_call.bytes);
    EXPECT_NE(foreground.bytes, raw.bytes);

    Canvas via_string(kW, kH, 90);
    font->draw_string_to_pixbuf(&via_string.pixbuf, "W", 2, kBase, 172, 84, 0, 10);
    EXPECT_EQ(via_string.bytes, per_call.bytes);
}

// Each case paints one grey pixel over a grey background. White at full coverage over black gives
// to display[254] = 254, and coverage 128 gives to display[127] = 164.
TEST(KvxFontEngine, PutPixelBlendsThroughTheToneTables) {
    MAKE_FONT(font, false);
    struct Case {
        uint8_t background;
        int colour, coverage;
        uint8_t result;
    };
    const Case cases[] = {
        {0, 255, 255, 254},                  // to display[254]
        {0, 255, 128, 164},                  // to display[127]: half the light
        {255, 0, 255, 0},   {20, 20, 0, 18}, // even coverage 0 goes through the tables: 20 -> 4 -> 18
        {0, 255, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.background} << " " << c.colour << " " << c.coverage);
        // Only pixel (1, 1) may change; pixel (0, 0) and the alpha byte must keep their starting
        // values.
        Canvas canvas(2, 2, c.background);
        font->put_pixel(&canvas.pixbuf, 1, 1, c.colour, c.colour, c.colour, c.coverage);
        EXPECT_EQ(canvas.at(1, 1)[0], c.result);
        EXPECT_EQ(canvas.at(1, 1)[1], c.result);
        EXPECT_EQ(canvas.at(1, 1)[2], c.result);
        EXPECT_EQ(canvas.at(1, 1)[3], Canvas::kAlpha);
        EXPECT_EQ(canvas.at(0, 0)[0], c.background);
    }

    // A drawn glyph blends its whole box, the empty inside of the placeholder too.
    Canvas canvas(20, 20, 20);
    // Code 1 draws the box. At pen (5, 12) with its y offset of 9, it covers rows 3..14 and
    // columns 5..10.
    font->draw_glyph_to_pixbuf(&canvas.pixbuf, 1, 5, 12, 255, 255, 255); // box at columns 5..10, rows 3..14
    EXPECT_EQ(canvas.at(5, 3)[0], 254);
    // Inside the box the coverage is 0, yet the pixel still goes through the tables and becomes
    // 18, while outside the box it stays 20.
    EXPECT_EQ(canvas.at(7, 8)[0], 18);
    EXPECT_EQ(canvas.at(11, 8)[0], 20);
    EXPECT_EQ(canvas.at(7, 15)[0], 20);
}

// The Cocoa views' font: ASCII bytes whatever the locale, and their own tone
// exponents.
TEST(KvxFontEngine, CocoaStyleReadsBytesAndBlendsThroughItsOwnTables) {
    // An engine built with the Cocoa style does not depend on the locale and reads one byte per
    // character.
    KVX_font_engine font(nullptr, kvx_cocoa_font_style);
    font.set_foreground_rgb(255, 255, 255);
    // A two-byte letter: '-' for its first byte, nothing for the second.
    EXPECT_EQ(string_drawn(font,
                           "\xC3\x84"
                           "1",
                           10)
                  .bytes,
              glyphs_drawn(font, {'-', '1'}).bytes);
    // Every byte counts towards the limit, a skipped one too.
    EXPECT_EQ(string_drawn(font,
                           "\xC3\x84"
                           "1",
                           2)
                  .bytes,
              glyphs_drawn(font, {'-', '.', '.', '.'}).bytes);
    // The letter 'i' advances 3, so from pen x -187 a run of 63 ends at x 2 and a run of 64 at x
    // 5, inside the canvas where an ellipsis would show. Sixty-three characters under a limit of
    // 64 draw as with no limit, but 64 characters under a limit of 64 do not.
    const std::string text63(63, 'i');
    EXPECT_EQ(string_drawn(font, text63.c_str(), 64, -187).bytes, string_drawn(font, text63.c_str(), 1000, -187).bytes);
    const std::string text64(64, 'i');
    EXPECT_NE(string_drawn(font, text64.c_str(), 64, -187).bytes, string_drawn(font, text64.c_str(), 1000, -187).bytes);

    int32_t to_linear[256], to_display[256];
    // These tables are built from the Cocoa style's own exponents, and their values are pinned
    // below.
    kvx_font_fill_tone_table(to_linear, kvx_cocoa_font_style.to_linear_exponent);
    kvx_font_fill_tone_table(to_display, kvx_cocoa_font_style.to_display_exponent);
    EXPECT_EQ(to_linear[0], 0);
    EXPECT_EQ(to_linear[128], 90);
    EXPECT_EQ(to_linear[255], 255);
    EXPECT_EQ(to_display[127], 160);
    EXPECT_EQ(to_display[254], 254);
    // White over black: coverage 255 gives to display[254], 128 to display[127].
    for (const auto& [coverage, result] : {std::pair<int, int>{255, 254}, {128, 160}}) {
        Canvas canvas(2, 2, 0);
        font.put_pixel(&canvas.pixbuf, 1, 1, 255, 255, 255, coverage);
        EXPECT_EQ(canvas.at(1, 1)[0], result) << coverage;
    }
}

TEST(KvxFontEngine, NothingIsWrittenOutsideTheBuffer) {
    MAKE_FONT(font, true);
    font->set_foreground_rgb(255, 255, 255);
    Canvas canvas(30, 10);
    // Pixels just past each edge, and one point far outside, must all be dropped.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {30, 0}, {0, 10}, {30, 10}, {1 << 30, 1 << 30}})
        font->put_pixel(&canvas.pixbuf, x, y, 255, 255, 255, 255);
    EXPECT_TRUE(canvas.outside_untouched());
    // No pixel inside the canvas changed either.
    for (int x = 0; x < 30; ++x) EXPECT_FALSE(canvas.column_touched(x));

    // Across the right and bottom edges, and from a pen left of and above the buffer.
    font->draw_string(&canvas.pixbuf, "WjW@\xC3\x85", 20, 12, 50);
    font->draw_string(&canvas.pixbuf, "WWjW", -15, 3, 50);
    font->draw_string_to_pixbuf(&canvas.pixbuf, "jjjjjjjjjjjjjj", 0, 14, 255, 255, 255, 50);
    font->draw_glyph(&canvas.pixbuf, 'W', 2147483640, 5);
    font->draw_clipped_string_to_pixbufL(&canvas.pixbuf, "WWWWW", 10, 12, -100, 100, -100, 100, 255, 255, 255, 50);
    font->draw_hid_clipped_string_to_pixbufR(&canvas.pixbuf, "abcdefgh", 40, 12, -100, 100, -100, 100, 255, 255, 255,
                                             50);
    EXPECT_TRUE(canvas.outside_untouched());
    // The edge rows and columns are drawn on, so glyphs are clipped pixel by pixel rather than
    // dropped whole.
    EXPECT_TRUE(canvas.column_touched(29));
    EXPECT_TRUE(canvas.row_touched(9));
    EXPECT_TRUE(canvas.column_touched(0));
}

// draw_clipped_glyph_to_pixbuf takes top, bottom, left and right after the pen, and the clip
// leaves out the box's own edges.
TEST(KvxFontEngine, ClippedGlyphKeepsToTheInsideOfTheBox) {
    MAKE_FONT(font, false);
    // 'j' is 13 rows tall: at baseline 18 its rows are 8..20, across the box.
    Canvas full(40, 30), clipped(40, 30);
    font->draw_glyph_to_pixbuf(&full.pixbuf, 'j', 10, 18, 255, 255, 255);
    font->draw_clipped_glyph_to_pixbuf(&clipped.pixbuf, 'j', 10, 18, 10, 20, 0, 50, 255, 255, 255);
    for (int y = 0; y < 30; ++y) {
        SCOPED_TRACE(y);
        // A top of 10 and a bottom of 20 leave rows 11..19.
        bool inside = y >= 11 && y <= 19;
        EXPECT_EQ(clipped.row_touched(y), inside && full.row_touched(y));
        if (inside) {
            // Inside the clip, each row matches the unclipped glyph byte for byte.
            EXPECT_EQ(0, std::memcmp(clipped.at(0, y), full.at(0, y), 40 * 4));
        }
    }
    // The unclipped 'j' does reach rows 10 and 20, so their absence above comes from the clip.
    ASSERT_TRUE(full.row_touched(10) && full.row_touched(20));

    // Columns: the box's left and right edges are outside as well.
    Canvas wide_full(40, 30), columns(40, 30);
    font->draw_glyph_to_pixbuf(&wide_full.pixbuf, 'W', 10, 18, 255, 255, 255); // columns 10..20
    // A left of 12 and a right of 18 leave columns 13..17.
    font->draw_clipped_glyph_to_pixbuf(&columns.pixbuf, 'W', 10, 18, 0, 30, 12, 18, 255, 255, 255);
    for (int x = 0; x < 40; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(columns.column_touched(x), x > 12 && x < 18 && wide_full.column_touched(x));
    }
}

TEST(KvxFontEngine, ClippedStringsAlignAndMask) {
    MAKE_FONT(font, true);
    const int top = 0, bottom = kH, left = -1, right = kW;
    auto left_aligned = [&](const char* text, int x, int count) {
        Canvas c(kW, kH);
        font->draw_clipped_string_to_pixbufL(&c.pixbuf, text, x, kBase, top, bottom, left, right, 255, 255, 255, count);
        return c;
    };
    Canvas right_aligned(kW, kH);
    font->draw_clipped_string_to_pixbufR(&right_aligned.pixbuf, "abc", 100, kBase, top, bottom, left, right, 255, 255,
                                         255, 10);
    // Right alignment subtracts the text's width from the pen: 100 - 20 = 80.
    EXPECT_EQ(right_aligned.bytes, left_aligned("abc", 80, 10).bytes); // "abc" is 20 wide

    Canvas masked(kW, kH);
    font->draw_hid_clipped_string_to_pixbufL(&masked.pixbuf,
                                             "a\xC3\xA9"
                                             "c",
                                             5, kBase, top, bottom, left, right, 255, 255, 255, 10);
    // The letter é is one character in UTF-8 mode, so the three characters mask to '***'.
    EXPECT_EQ(masked.bytes, left_aligned("***", 5, 10).bytes);

    Canvas masked_right(kW, kH);
    font->draw_hid_clipped_string_to_pixbufR(&masked_right.pixbuf,
                                             "a\xC3\xA9"
                                             "c",
                                             100, kBase, top, bottom, left, right, 255, 255, 255, 2);
    // The start is placed using the masked width of the whole text, 3 x 5 = 15, so drawing starts
    // at 100 - 15 = 85. That holds even though only two stars and the ellipsis are drawn.
    EXPECT_EQ(masked_right.bytes, left_aligned("**...", 85, 10).bytes); // three characters of 5, ellipsis
}

} // namespace
