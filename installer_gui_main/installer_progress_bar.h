#pragma once
// The installer's progress bar: filled by a value 0..1 with rows that are
// brightest in the middle, or a busy sweep that bounces inside the middle half
// of the bar, one step per draw; a centred label and a frame on top.
#include <cstdint>

#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_pixbuf.h"

#define PROGRESS_BAR_LABEL_SIZE 1024

class CProgressBar {
public:
    enum { mode_fill = 0, mode_sweep = 1 };

    CProgressBar(KVX_engine* engine, KVX_font_engine* font_engine);
    ~CProgressBar() = default;
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    void set_progress_bar_pos_x(int v) { pos_x = v; }
    void set_progress_bar_pos_y(int v) { pos_y = v; }
    void set_progress_bar_size_y(int v) { size_y = v; }
    // Also centres the sweep.
    void set_progress_bar_size_x(int w);
    void set_magnification(float v) { magnification = v; }
    void set_background_colour(int r, int g, int b);
    void set_bar_colour(int r, int g, int b);
    void set_text_colour(int r, int g, int b);
    // Held to 0..1; a value that is not a number counts as 0.
    void set_progress_bar_value(float v);
    float get_progress_bar_value() const { return value; }
    void set_progress_bar_mode(int v) { mode = v; }
    int get_progress_bar_mode() const { return mode; }
    void set_progress_bar_hidden(bool v) { hidden = v; }
    bool get_progress_bar_hidden() const { return hidden; }
    void set_control_dirty(bool v) { dirty = v; }
    bool get_control_dirty() const { return dirty; }
    // Replaces the label, cut to 1023 bytes; null empties it.
    void set_label_text(const char* src);
    const char* get_label_text() const { return label; }
    int get_sweep_position() const { return sweep_position; }
    int get_sweep_step() const { return sweep_step; }

    void undraw_progress_bar(kvx_pixbuf* target);
    void draw_progress_bar(kvx_pixbuf* target);
    void queue_progress_bar(int window);

private:
    struct Colour {
        int32_t r, g, b;
    };
    void draw_fill(kvx_pixbuf* target);
    void draw_sweep(kvx_pixbuf* target);

    char label[PROGRESS_BAR_LABEL_SIZE];
    int32_t pos_x, pos_y, size_x, size_y;
    float magnification;
    Colour bar_colour;
    Colour background_colour;
    Colour text_colour;
    Colour frame_colour;
    int32_t sweep_position;
    int32_t sweep_step;
    int32_t mode;
    float value;
    bool dirty;
    bool hidden;
    KVX_engine* engine;
    KVX_font_engine* font_engine;
};
