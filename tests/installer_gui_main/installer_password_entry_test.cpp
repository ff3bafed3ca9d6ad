// The password entry: editing by keys and pastes, the masked drawing, the hit
// test, and that no copy of the text outlives its use.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "installer_gui_main/installer_password_entry.h"
#include "installer_control_fixtures.h"

namespace {

// Keysyms of the keys the cases press; in the UTF-8 backspace case the key text is empty, so the
// keysym alone selects the edit.
constexpr int kBackSpace = 0xff08, kDelete = 0xffff, kReturn = 0xff0d, kKeypadEnter = 0xff8d;
constexpr int kShift = 0xffe1, kTab = 0xff09, kEscape = 0xff1b;

// One key press: its keysym and the text it yields, which may be empty or null.
struct Key {
    int keysym;
    const char* text;
};

// The fixture entry is a focused 150 x 16 box at (20, 10) using the UTF-8 font engine; the table
// tests build their own entries.
class PasswordEntryTest : public ::testing::Test {
protected:
    // Declared before entry so it exists when entry is constructed with font.get().
    std::unique_ptr<KVX_font_engine> font = make_font_engine(true);
    CPasswordEntry entry{nullptr, font.get()};
    void SetUp() override {
        entry.set_password_entry_pos_x(20);
        entry.set_password_entry_pos_y(10);
        entry.set_password_entry_size_x(150);
        entry.set_password_entry_size_y(16);
        entry.set_password_entry_has_focus(true);
    }
};

TEST_F(PasswordEntryTest, EditingTable) {
    struct Case {
        const char* name;
        bool hidden, focus;
        std::vector<Key> keys;
        std::string text;
        bool returned; // of the last key
    };
    // Control bytes are dropped rather than the whole key refused: 'm' with text x, CR, y inserts
    // xy. Hidden or unfocused entries take no key, and Return then reports false.
    const std::vector<Case> cases = {
        {"typing", false, true, {{'a', "a"}, {'b', "b"}}, "ab", false},
        {"backspace", false, true, {{'a', "a"}, {'b', "b"}, {kBackSpace, "\b"}}, "a", false},
        {"delete", false, true, {{'a', "a"}, {'b', "b"}, {kDelete, "\x7f"}}, "a", false},
        {"backspace on empty", false, true, {{kBackSpace, "\b"}}, "", false},
        {"return", false, true, {{'a', "a"}, {kReturn, "\r"}}, "a", true},
        {"keypad enter", false, true, {{'a', "a"}, {kKeypadEnter, "\r"}}, "a", true},
        {"shift alone", false, true, {{'a', "a"}, {kShift, ""}}, "a", false},
        {"utf-8 character", false, true, {{0xe9, "\xc3\xa9"}, {'x', "x"}}, "\xc3\xa9x", false},
        {"backspace removes a whole utf-8 character",
         false,
         true,
         {{'a', "a"}, {0xe9, "\xc3\xa9"}, {kBackSpace, ""}},
         "a",
         false},
        {"control keys insert nothing",
         false,
         true,
         {{'a', "a"}, {kTab, "\t"}, {kEscape, "\x1b"}, {'u', "\x15"}, {'m', "x\ry"}},
         "axy",
         false},
        {"null key text", false, true, {{'a', "a"}, {'q', nullptr}}, "a", false},
        {"hidden", true, true, {{'a', "a"}, {kReturn, "\r"}}, "", false},
        {"without focus", false, false, {{'a', "a"}, {kReturn, "\r"}}, "", false},
    };
    // A fresh entry for each case keeps text from carrying over; hidden and focus are set before
    // any key is sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPasswordEntry e(nullptr, font.get());
        e.set_password_entry_hidden(c.hidden);
        e.set_password_entry_has_focus(c.focus);
        bool returned = false;
        // Only the return value of the last key is kept and checked.
        for (const Key& k : c.keys) returned = e.send_keypress(k.keysym, k.text);
        EXPECT_EQ(std::string(e.get_text_string()), c.text);
        EXPECT_EQ(returned, c.returned);
    }
}

TEST_F(PasswordEntryTest, PasteKeepsTheFirst1023BytesAndAFullTextCanBeShortened) {
    std::string paste(2000, 'p');
    // A 2000-byte paste keeps bytes 0-1022, and the leading 'q' shows that the head survives; at
    // 1023 bytes a typed key is refused until a backspace frees one.
    paste[0] = 'q';
    entry.set_text(paste.c_str());
    EXPECT_EQ(std::string(entry.get_text_string()), "q" + std::string(1022, 'p'));
    entry.send_keypress('z', "z"); // no room left
    EXPECT_EQ(std::strlen(entry.get_text_string()), 1023u);
    entry.send_keypress(kBackSpace, "");
    EXPECT_EQ(std::strlen(entry.get_text_string()), 1022u);
    // The typed byte goes at the end: 'q', then 1021 'p', then 'z'.
    entry.send_keypress('z', "z");
    EXPECT_EQ(std::string(entry.get_text_string()), "q" + std::string(1021, 'p') + "z");
}

TEST_F(PasswordEntryTest, PasteDropsControlBytesAndNullEmpties) {
    // The literal is split so that 'd' is not read as a third hex digit of \x7f; tab, \x01, \x7f,
    // CR and LF are all dropped.
    entry.set_text("pass\tw\x01or\x7f"
                   "d\r\n");
    EXPECT_STREQ(entry.get_text_string(), "password");
    entry.set_text(nullptr);
    EXPECT_STREQ(entry.get_text_string(), "");
    entry.set_text("abc");
    entry.clear_text();
    EXPECT_STREQ(entry.get_text_string(), "");
}

TEST_F(PasswordEntryTest, ClearReplaceAndDestroyLeaveNoTextBehind) {
    // True when every byte from index from to the end of the PASSWORD_ENTRY_TEXT_SIZE buffer is
    // zero, so get_text_string must point at the entry's own buffer.
    auto all_zero_after = [](const char* buffer, size_t from) {
        for (size_t i = from; i < PASSWORD_ENTRY_TEXT_SIZE; ++i)
            if (buffer[i] != 0) return false;
        return true;
    };
    const std::string secret(1023, 's');
    entry.set_text(secret.c_str());
    // A shorter text must zero the tail left by the 1023-byte one, not just move the terminator.
    entry.set_text("ab"); // replaced by a shorter text
    EXPECT_STREQ(entry.get_text_string(), "ab");
    EXPECT_TRUE(all_zero_after(entry.get_text_string(), 2));
    entry.set_text(secret.c_str());
    entry.clear_text();
    EXPECT_TRUE(all_zero_after(entry.get_text_string(), 0));

    // The destructor wipes the storage it leaves.
    alignas(CPasswordEntry) unsigned char storage[sizeof(CPasswordEntry)];
    // Placement new into a local array lets the test read the bytes after the destructor runs
    // without touching freed memory.
    CPasswordEntry* e = new (storage) CPasswordEntry(nullptr, font.get());
    e->set_text(secret.c_str());
    const char* text = e->get_text_string();
    // Offset of the text buffer inside the object, so that the same bytes can be inspected once
    // the object is gone.
    const size_t offset = static_cast<size_t>(reinterpret_cast<const unsigned char*>(text) - storage);
    e->~CPasswordEntry();
    // No 's' may remain anywhere in the PASSWORD_ENTRY_TEXT_SIZE bytes where the text lived.
    EXPECT_EQ(std::memchr(storage + offset, 's', PASSWORD_ENTRY_TEXT_SIZE), nullptr);
}

// Cursor columns: the first column from the left in the cursor's rows that is
// white, where the masked text is grey.
int cursor_column(const test_pixbuf& p, int left, int right, int row) {
    for (int x = left; x <= right; ++x) {
        const uint8_t* px = p.at(x, row);
        // A threshold of 250 separates the white cursor from text drawn in 127 grey.
        if (px[0] >= 250 && px[1] >= 250 && px[2] >= 250) return x;
    }
    return -1;
}

TEST_F(PasswordEntryTest, MaskedWidthPlacesTheCursor) {
    // In UTF-8 mode é counts as one '*'; bytewise, as two.
    const int star = font->get_hid_string_length_in_pxls("*");
    auto bytewise = make_font_engine(false);
    struct Case {
        const char* name;
        KVX_font_engine* font;
        std::string text;
        int cursor_x;
    };
    // The cursor sits 3 px after the masked text. Empty text gives 20 + 3 = 23. é followed by a is
    // two stars in UTF-8 mode and three bytewise. One hundred x's stop the cursor at 20 + 150 - 2
    // = 168.
    const std::vector<Case> cases = {
        {"empty", font.get(), "", 20 + 3},
        {"utf-8 mode", font.get(),
         "\xc3\xa9"
         "a",
         20 + 2 * star + 3},
        {"bytewise mode", bytewise.get(),
         "\xc3\xa9"
         "a",
         20 + 3 * star + 3},
        {"wider than the box", font.get(), std::string(100, 'x'), 20 + 150 - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPasswordEntry e(nullptr, c.font);
        e.set_password_entry_pos_x(20);
        e.set_password_entry_pos_y(10);
        e.set_password_entry_size_x(150);
        e.set_password_entry_size_y(16);
        e.set_focus_colour(127, 127, 127); // grey text, so only the cursor is white
        e.set_password_entry_has_focus(true);
        e.set_text(c.text.c_str());
        test_pixbuf p(200, 40);
        e.undraw_password_entry(p.get());
        e.draw_password_entry(p.get());
        // Baseline row 23 is pos_y 10 + 8 + 5; the cursor reaches up to row 13 but not to row 12.
        const int baseline = 10 + 8 + 5;
        EXPECT_EQ(cursor_column(p, 21, 169, baseline - 10), c.cursor_x);
        // On the baseline row the column to the right of the cursor is white as well.
        EXPECT_EQ(cursor_column(p, c.cursor_x + 1, 169, baseline), c.cursor_x + 1);
        EXPECT_TRUE(p.black(c.cursor_x, baseline - 11));
        if (!c.text.empty()) {
            // Masked text lies left of the cursor, inside the box.
            bool drawn = false;
            // Any lit pixel between the box's left edge and the cursor, in rows 11-25, counts as
            // masked text.
            for (int x = 21; x < c.cursor_x; ++x)
                for (int y = 11; y < 26; ++y) drawn = drawn || !p.black(x, y);
            EXPECT_TRUE(drawn);
        }
    }
}

TEST_F(PasswordEntryTest, FrameAroundTheBoxAndHiddenDrawsNothing) {
    test_pixbuf p(200, 40, 9, 9, 9);
    entry.undraw_password_entry(p.get());
    entry.draw_password_entry(p.get());
    auto grey = [&](int x, int y) { return p.at(x, y)[0] == 126 && p.at(x, y)[3] == 255; }; // 127 blended at 255
    // Frame lines lie on the box's outer edges, at rows 10 and 26 and columns 20 and 170; each
    // spans only the inner range, so the four corners stay unlit.
    EXPECT_TRUE(grey(21, 10));                                                              // top, from pos_x + 1
    EXPECT_TRUE(grey(169, 26)); // bottom, one row below the box
    EXPECT_TRUE(grey(20, 11));  // left
    EXPECT_TRUE(grey(170, 25)); // right, one column beside the box
    EXPECT_FALSE(grey(20, 10)); // no corners
    EXPECT_FALSE(grey(170, 26));
    EXPECT_TRUE(p.black(100, 20)); // the box is filled with the background colour
    // Column 171 lies outside the frame and keeps the starting value 9.
    EXPECT_EQ(p.at(171, 20)[0], 9);

    test_pixbuf untouched(200, 40, 9, 9, 9);
    test_pixbuf q(200, 40, 9, 9, 9);
    // While hidden, neither undraw nor draw writes a single byte.
    entry.set_password_entry_hidden(true);
    entry.undraw_password_entry(q.get());
    entry.draw_password_entry(q.get());
    EXPECT_EQ(q.bytes, untouched.bytes);
}

TEST_F(PasswordEntryTest, ClickInsideTheScaledBoxEdgesIncluded) {
    entry.set_password_entry_pos_x(225);
    entry.set_password_entry_pos_y(360);
    entry.set_magnification(1.5f);
    // x from (int)337.5 = 337 to (int)(375 x 1.5 + 0.5) = 563; y from 540 to 564.
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{337, 540, true},  {563, 564, true},  {450, 550, true}, {336, 550, false},
                 {564, 550, false}, {450, 539, false}, {450, 565, false}};
    // Every edge counts as inside, and one pixel beyond any of the four edges is outside.
    for (const auto& c : cases) EXPECT_EQ(entry.password_entry_test_clicked(c.x, c.y), c.inside) << c.x << "," << c.y;
}

} // namespace
