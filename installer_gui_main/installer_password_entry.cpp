/*
 * Holds a password of up to 1023 bytes in a fixed buffer, edits it from key presses and pastes,
 * and draws it into a pixbuf as a box with a cursor and a frame. Key text and set_text both go
 * through append_text, and clearing, replacing or destroying the entry wipes all 1024 bytes.
 */
#include "installer_gui_main/installer_password_entry.h"

#include <string.h>

#include "installer_gui_main/installer_control_frame.h"
#include "ui/kvx_scaled_area.h"

namespace {

constexpr int kKeyBackSpace = 0xff08;
constexpr int kKeyDelete = 0xffff;
constexpr int kKeyReturn = 0xff0d;
constexpr int kKeyKeypadEnter = 0xff8d;
// Appending stops at 1023 bytes, so text[1023] stays zero and the buffer always ends in a
// terminator.
constexpr int kTextLimit = PASSWORD_ENTRY_TEXT_SIZE - 1; // bytes, without the terminator
constexpr int kDrawLimit = PASSWORD_ENTRY_TEXT_SIZE;     // characters
constexpr int kOpaque = 255;

// C0 controls and DEL: Tab, Escape, Ctrl+letter and the line ends of a paste.
bool is_control_byte(unsigned char byte) {
    // Bytes of 0x80 and above pass, so the bytes of a multi-byte UTF-8 character are kept.
    return byte < 0x20 || byte == 0x7f;
}

} // namespace

CPasswordEntry::CPasswordEntry(KVX_engine* engine_, KVX_font_engine* font_engine_)
    : pos_x(0), pos_y(0), size_x(0), size_y(0), magnification(1.0f), cursor_colour{255, 255, 255},
      focus_colour{255, 255, 255}, normal_colour{127, 127, 127}, background_colour{0, 0, 0},
      frame_colour{127, 127, 127}, has_focus(false), dirty(false), hidden(false), engine(engine_),
      font_engine(font_engine_) {
    explicit_bzero(text, sizeof text);
}

CPasswordEntry::~CPasswordEntry() {
    // explicit_bzero is not dropped as a dead store, so no copy of the password outlives the
    // object.
    explicit_bzero(text, sizeof text);
}

void CPasswordEntry::set_background_colour(int r, int g, int b) {
    background_colour = Colour{r, g, b};
}

void CPasswordEntry::set_focus_colour(int r, int g, int b) {
    focus_colour = Colour{r, g, b};
}

void CPasswordEntry::set_normal_colour(int r, int g, int b) {
    normal_colour = Colour{r, g, b};
}

bool CPasswordEntry::password_entry_test_clicked(int x, int y) const {
    return kvx_scaled_area_hit(pos_x, pos_y, size_x, size_y, magnification, x, y);
}

void CPasswordEntry::append_text(const char* src) {
    if (!src) return;
    // Appends after the current text: "ab" plus "c\td" gives "abcd", with the tab dropped; bytes
    // past the limit are dropped without notice.
    size_t length = strlen(text);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(src); *p && length < kTextLimit; ++p)
        if (!is_control_byte(*p)) text[length++] = static_cast<char>(*p);
    text[length] = '\0';
}

bool CPasswordEntry::send_keypress(int keysym, const char* key_text) {
    // A hidden or unfocused entry ignores every key and never reports Return.
    if (hidden || !has_focus) return false;
    switch (keysym) {
    case kKeyBackSpace:
    case kKeyDelete:
        // The whole buffer: a text that fills it keeps its terminator in the last byte.
        font_engine->remove_char(text, sizeof text);
        return false;
    case kKeyReturn:
    // Return leaves the text unchanged; the caller acts on the true result.
    case kKeyKeypadEnter: return true;
    // A null key_text changes nothing, because append_text returns at once.
    default: append_text(key_text); return false;
    }
}

void CPasswordEntry::set_text(const char* src) {
    // Wiping first leaves no bytes of a longer old text behind the new terminator.
    explicit_bzero(text, sizeof text);
    append_text(src);
}

void CPasswordEntry::clear_text() {
    explicit_bzero(text, sizeof text);
}

void CPasswordEntry::undraw_password_entry(kvx_pixbuf* target) {
    if (hidden) return;
    KVX_engine::kvxline_block_fill_to_pixbuf(target, pos_x, pos_y, size_x, size_y, background_colour.r,
                                             background_colour.g, background_colour.b);
}

void CPasswordEntry::draw_password_entry(kvx_pixbuf* target) {
    if (hidden || !target || !target->data) return;
    const int right = pos_x + size_x, bottom = pos_y + size_y;

    // A text wider than the box keeps its end at the right edge.
    int cursor_x = pos_x + font_engine->get_hid_string_length_in_pxls(text) + 3;
    // Example: pos_x 10 and size_x 100 give right 110; a text 120 pixels wide puts the cursor at
    // 133, which is held back to 108.
    if (cursor_x >= right - 1) cursor_x = right - 2;
    const int baseline = pos_y + size_y / 2 + 5;
    const Colour& c = has_focus ? focus_colour : normal_colour;
    font_engine->draw_hid_clipped_string_to_pixbufR(target, text, cursor_x, baseline, pos_y, bottom, pos_x, right, c.r,
                                                    c.g, c.b, kDrawLimit);

    // The two columns make a cursor two pixels wide that reaches 10 pixels above the baseline.
    for (int x = cursor_x; x <= cursor_x + 1; ++x)
        KVX_engine::kvxline_draw_line_on_pixbuf(target, x, baseline - 10, x, baseline, cursor_colour.r, cursor_colour.g,
                                                cursor_colour.b, kOpaque);

    installer_draw_control_frame(target, pos_x, pos_y, size_x, size_y, frame_colour.r, frame_colour.g, frame_colour.b);
}

void CPasswordEntry::queue_password_entry(int window) {
    // The box is scaled as in password_entry_test_clicked, so the queued area matches the
    // clickable one in window pixels.
    const kvx_scaled_area a = kvx_scale_area(pos_x, pos_y, size_x, size_y, magnification);
    engine->kvx_queue_redraw(window, a.x, a.y, a.w, a.h);
}
