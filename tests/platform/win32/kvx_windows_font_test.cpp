// The Windows font: the shared font engine with the Windows row (text read
// byte by byte, tone exponents 1.8 and 1 / 1.8): drawing, the ellipsis,
// multi-byte characters, clipping at the buffer's edges and the tables.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/kvx_font_engine.h"
#include "ui/kvx_font_glyphs.h"
#include "ui/kvx_font_tone.h"

namespace {

// An RGBA buffer, black, alpha 0x5A.
struct Canvas {
    Canvas(int width, int height) : bytes(static_cast<size_t>(width) * height * 4, 0) {
        for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 0x5A;
        pixbuf = kvx_pixbuf{width, height, width * 4, bytes.data(), nullptr, 0};
    }
    const uint8_t* at(int x, int y) const { return bytes.data() + (static_cast<size_t>(y) * pixbuf.width + x) * 4; }
    bool column_touched(int x) const {
        for (int y = 0; y < pixbuf.height; ++y)
            if (at(x, y)[0] != 0) return true;
        return false;
    }
    std::vector<uint8_t> bytes;
    kvx_pixbuf pixbuf{};
};

constexpr int kBaseline = 14;

std::vector<uint8_t> string_drawn(const KVX_font_engine& font, const char* text, int count, int x = 2) {
    Canvas c(160, 20);
    font.draw_string(&c.pixbuf, text, x, kBaseline, count);
    return c.bytes;
}

std::vector<uint8_t> glyphs_drawn(const KVX_font_engine& font, std::initializer_list<unsigned> codes, int x = 2) {
    Canvas c(160, 20);
    for (unsigned code : codes) {
        font.draw_glyph(&c.pixbuf, code, x, kBaseline);
        x += kvx_glyph_advance(kvx_font_glyphs[code]);
    }
    return c.bytes;
}

class KvxWindowsFont : public ::testing::Test {
protected:
    void SetUp() override { font.set_foreground_rgb(255, 255, 255); }
    KVX_font_engine font{nullptr, kvx_windows_font_style};
};

TEST_F(KvxWindowsFont, TheEllipsisFollowsATextOfCountBytesOrMore) {
    EXPECT_EQ(string_drawn(font, "A", 5), glyphs_drawn(font, {'A'}));
    EXPECT_EQ(string_drawn(font, "Hello", 5), glyphs_drawn(font, {'H', 'e', 'l', 'l', 'o', '.', '.', '.'}));
    EXPECT_EQ(string_drawn(font, "Hello, W", 5), glyphs_drawn(font, {'H', 'e', 'l', 'l', 'o', '.', '.', '.'}));
}

TEST_F(KvxWindowsFont, TextIsReadByteByByte) {
    // The two bytes of e-acute: '-' for the first, nothing for the second.
    EXPECT_EQ(string_drawn(font, "x\xC3\xA9y", 10), glyphs_drawn(font, {'x', '-', 'y'}));
    // Every byte counts towards the limit.
    EXPECT_EQ(string_drawn(font, "\xC3\xA9y", 2), glyphs_drawn(font, {'-', '.', '.', '.'}));
    // The same in any locale: no UTF-8 decoding.
    EXPECT_EQ(string_drawn(font, "\xE2\x82\xAC", 10), glyphs_drawn(font, {'-'}));
}

TEST_F(KvxWindowsFont, GlyphsAreCutAtTheBuffersEdges) {
    Canvas left(20, 20);
    font.draw_glyph(&left.pixbuf, 'W', -3, kBaseline);
    Canvas whole(20, 20);
    font.draw_glyph(&whole.pixbuf, 'W', 0, kBaseline);
    // Only the columns from 0 on show: those of the glyph from its fourth.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x + 3 < 20; ++x) EXPECT_EQ(left.at(x, y)[0], whole.at(x + 3, y)[0]) << x << "," << y;

    Canvas corner(12, 10);
    font.draw_string(&corner.pixbuf, "WjWj", 6, 16, 10);
    EXPECT_TRUE(corner.column_touched(11));
    for (size_t i = 3; i < corner.bytes.size(); i += 4) ASSERT_EQ(corner.bytes[i], 0x5A); // alpha never written
}

TEST_F(KvxWindowsFont, ToneTablesOfOnePointEight) {
    int32_t to_linear[256], to_display[256];
    kvx_font_fill_tone_table(to_linear, kvx_windows_font_style.to_linear_exponent);
    kvx_font_fill_tone_table(to_display, kvx_windows_font_style.to_display_exponent);
    EXPECT_EQ(kvx_windows_font_style.to_linear_exponent, 1.7999999f);
    EXPECT_EQ(kvx_windows_font_style.to_display_exponent, 0.5555556f);
    EXPECT_EQ(to_linear[0], 0);
    EXPECT_EQ(to_linear[255], 255);
    EXPECT_EQ(to_display[254], 254);
    EXPECT_EQ(to_display[127], 173);
    // White over black: coverage 255 gives to_display[254], 128 to_display[127].
    for (auto [coverage, result] : {std::pair{255, 254}, {128, 173}, {0, 0}}) {
        Canvas c(2, 2);
        font.put_pixel(&c.pixbuf, 1, 1, 255, 255, 255, coverage);
        EXPECT_EQ(c.at(1, 1)[0], result) << coverage;
        EXPECT_EQ(c.at(1, 1)[2], result) << coverage;
    }
}

} // namespace
