#pragma once
// The installer's message panel: twelve lines of white text over the window's
// background image, each centred or left-aligned at a margin common to all
// left-aligned lines, optionally over a dimmed window image.
#include <cstdint>

#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_pixbuf.h"

#define MESSAGE_PANEL_LINES 12
#define MESSAGE_PANEL_LINE_SIZE 64

class CMessagePanel {
public:
    enum { line_centred = 0, line_left_aligned = 1 }; // any other mode hides the line

    CMessagePanel(KVX_engine* engine, KVX_font_engine* font_engine);
    ~CMessagePanel() = default;
    CMessagePanel(const CMessagePanel&) = delete;
    CMessagePanel& operator=(const CMessagePanel&) = delete;

    void set_x_size(int v) { x_size = v; }
    void set_y_size(int v) { y_size = v; }
    void set_background_pixbuf(kvx_pixbuf* p) { background = p; } // not owned
    void set_magnification(float v) { magnification = v; }
    void set_panel_dim(bool v) { dim = v; }
    bool get_panel_dim() const { return dim; }
    void set_control_dirty(bool v) { dirty = v; }
    bool get_control_dirty() const { return dirty; }

    // Lines 0..11; other indexes are ignored. Texts are cut to 62 bytes; a
    // null text empties the line.
    void set_line_text(const char* text, int line, int mode);
    void set_line_text(const char* text, int line);
    void clear_all_lines();
    const char* get_line_text(int line) const;
    int get_line_mode(int line) const;

    void draw_message_panel(kvx_pixbuf* target);
    void queue_message_panel(int window);

private:
    char lines[MESSAGE_PANEL_LINES][MESSAGE_PANEL_LINE_SIZE];
    int32_t modes[MESSAGE_PANEL_LINES];
    int32_t x_size, y_size;
    float magnification;
    bool dirty;
    bool dim;
    kvx_pixbuf* background;
    KVX_engine* engine;
    KVX_font_engine* font_engine;
};
