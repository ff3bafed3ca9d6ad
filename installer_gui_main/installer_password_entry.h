#pragma once
// The installer's password entry: a one-line box that shows its text as '*',
// right-aligned behind a cursor once it outgrows the box. It takes key texts
// and pasted text and reports Return (or keypad Enter).
//
// The text is a password: every buffer that held it is wiped when the text is
// cleared, replaced or the entry destroyed. Control bytes never enter it.
#include <cstdint>

#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_pixbuf.h"

#define PASSWORD_ENTRY_TEXT_SIZE 1024

class CPasswordEntry {
public:
    CPasswordEntry(KVX_engine* engine, KVX_font_engine* font_engine);
    ~CPasswordEntry();
    CPasswordEntry(const CPasswordEntry&) = delete;
    CPasswordEntry& operator=(const CPasswordEntry&) = delete;

    void set_password_entry_pos_x(int v) { pos_x = v; }
    void set_password_entry_pos_y(int v) { pos_y = v; }
    void set_password_entry_size_x(int v) { size_x = v; }
    void set_password_entry_size_y(int v) { size_y = v; }
    void set_magnification(float v) { magnification = v; }
    void set_background_colour(int r, int g, int b);
    void set_focus_colour(int r, int g, int b);
    void set_normal_colour(int r, int g, int b);
    void set_password_entry_has_focus(bool v) { has_focus = v; }
    bool get_password_entry_has_focus() const { return has_focus; }
    void set_password_entry_hidden(bool v) { hidden = v; }
    bool get_password_entry_hidden() const { return hidden; }
    void set_control_dirty(bool v) { dirty = v; }
    bool get_control_dirty() const { return dirty; }

    // (x, y) in window pixels; the scaled box's edges count as inside.
    bool password_entry_test_clicked(int x, int y) const;
    // Edits the text by one key; returns true for Return and keypad Enter.
    bool send_keypress(int keysym, const char* key_text);
    // Replaces the text (a paste); null empties it.
    void set_text(const char* src);
    const char* get_text_string() const { return text; }
    void clear_text();

    void undraw_password_entry(kvx_pixbuf* target);
    void draw_password_entry(kvx_pixbuf* target);
    void queue_password_entry(int window);

private:
    struct Colour {
        int32_t r, g, b;
    };
    // Appends the bytes of src that are no control bytes while room is left.
    void append_text(const char* src);

    char text[PASSWORD_ENTRY_TEXT_SIZE];
    int32_t pos_x, pos_y, size_x, size_y;
    float magnification;
    Colour cursor_colour;
    Colour focus_colour;
    Colour normal_colour;
    Colour background_colour;
    Colour frame_colour;
    bool has_focus;
    bool dirty;
    bool hidden;
    KVX_engine* engine;
    KVX_font_engine* font_engine;
};
