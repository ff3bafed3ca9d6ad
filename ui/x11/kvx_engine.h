#pragma once
// The KVX toolkit engine on X11: one display connection, a table of 255 windows
// addressed by index, the GUI loop with its event dispatch, dirty rectangles and
// update timer, the error trap, and the window services.
//
// Locks, always taken in this order: run mutex (held by run_engine for the life
// of the loop), callback mutex (error-checking; held while expose and GUI-update
// callbacks run, during teardown and by destroy_kvx_window), display mutex (held
// around every Xlib call and every dirty list access, never while a callback runs).
//
// Build-time variant: with KVX_INSTALLER_ENGINE defined the engine sets the
// locale, opens an X input method and gives every window an input context (the
// installer's revision). The plug-in build never touches the locale.
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdint>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "ui/kvx_engine_callbacks.h"
#include "ui/kvx_pixbuf.h"
#include "ui/kvx_rect.h"
#include "ui/kvx_region_container.h"

#define KVX_MAX_WINDOWS 255

#ifdef KVX_INSTALLER_ENGINE
#define KVX_ICON_SIZE 64
#else
#define KVX_ICON_SIZE 32
#endif

// One entry of the window table; the index is the window handle.
struct kvx_window {
    Window x_window;    // 0 when the entry is free
    Pixmap icon_pixmap; // 0 when none; freed with the window
    kvx_configure_callback configure;
    kvx_expose_callback expose;
    kvx_button_callback button_press;
    kvx_button_callback button_release;
    kvx_motion_callback motion;
    kvx_reparent_callback reparent;
    kvx_client_message_callback client_message;
    kvx_create_callback create;
    kvx_redraw_callback redraw;
    kvx_button_callback double_click;
    kvx_window_destroy_callback window_destroy;
    kvx_keypress_callback key_press;
    kvx_selection_callback selection;
    kvx_gui_update_callback gui_update;
    void* data;
    float scale;
    int32_t inverse_scale; // 16.16 fixed point: (int)((1 / scale) x 65536)
    int32_t width, height; // X pixels: scaled creation size, then the last known size
    int32_t x, y;          // creation position
    bool in_use;
    Atom delete_atom; // WM_DELETE_WINDOW
    KVXRegionContainer dirty;
    // Counts the creations in this entry, so an owner can tell its window from
    // a later one that reused the index after the first was freed behind its back.
    uint32_t generation;
    // Set while destroy_kvx_window waits for a running callback: no new
    // callbacks of this window start.
    bool closing;
#ifdef KVX_INSTALLER_ENGINE
    XIC input_context; // null when none
#endif
};

class KVX_engine {
public:
    KVX_engine();
    ~KVX_engine();
    KVX_engine(const KVX_engine&) = delete;
    KVX_engine& operator=(const KVX_engine&) = delete;

    // ---- Engine life ----
    int open_display_connection(); // 1 when open, 0 when no display
    void run_engine();             // the GUI thread's loop; returns after teardown
    void stop_engine();            // the loop ends at the end of its current pass
    void close_display_connection();

    // ---- Windows ----
    int create_new_kvx_window(int x, int y, int width, int height, float scale, void* data);
#ifdef KVX_INSTALLER_ENGINE
    int create_new_kvx_window(int x, int y, int width, int height, bool white, float scale, void* data);
#endif
    // Returns the X error code trapped while destroying (0 = none).
    int destroy_kvx_window(int window);
    // Destroys the window only while the entry still holds the creation that
    // kvx_window_generation returned; a reused index is left alone.
    int destroy_kvx_window(int window, uint32_t generation);
    uint32_t kvx_window_generation(int window);
    void kvx_window_init(int window);
    void set_kvx_window_scale_factor(int window, float scale);
    void set_gui_update_interval(int ms); // 0 stops the timer; keep it below 1000
    void kvx_queue_kvx_draw_area_fixed(int window, int x, int y, int width, int height);

    void register_configure_callback(int window, kvx_configure_callback cb);
    void register_expose_callback(int window, kvx_expose_callback cb);
    void register_button_press_callback(int window, kvx_button_callback cb);
    void register_button_release_callback(int window, kvx_button_callback cb);
    void register_motion_notify_callback(int window, kvx_motion_callback cb);
    void register_reparent_callback(int window, kvx_reparent_callback cb);
    void register_client_message_callback(int window, kvx_client_message_callback cb);
    void register_create_callback(int window, kvx_create_callback cb);
    void register_redraw_callback(int window, kvx_redraw_callback cb);
    void register_double_click_callback(int window, kvx_button_callback cb);
    void register_window_destroy_callback(int window, kvx_window_destroy_callback cb);
    void register_keypress_callback(int window, kvx_keypress_callback cb);
    void register_selection_callback(int window, kvx_selection_callback cb);
    void register_gui_update_callback(int window, kvx_gui_update_callback cb);

    // ---- Loop parts ----
    void dispatch_x_events(XEvent* event);
    static float diff_timef(timespec t1, timespec t2); // seconds; -1.0 when t2 is before t1
    static int diff_time(timespec t1, timespec t2);    // milliseconds modulo one second

    // ---- Error trap (callers hold the display mutex) ----
    void trap_errors();
    int untrap_errors();
    static int KVXErrorHandler(Display* display, XErrorEvent* event);

    // ---- Window services ----
    void show_kvx_window(int window);
    void select_kvx_input_events(int window);
    void set_kvx_window_title(int window, const char* title);
    void set_kvx_window_class(char* name, int window);
    void set_kvx_window_icon(kvx_pixbuf* pixbuf, int window);
    void set_kvx_window_size_policy(int min_w, int min_h, int max_w, int max_h, int aspect_x, int aspect_y, int x,
                                    int y, int window);
    void set_kvx_window_type_wm_utility(int window);
    void set_kvx_window_type_wm_splash(int window);
    void set_kvx_window_on_top(int window);
    int reparent_kvx_window_to_SYS_window(int window, Window parent, int, int);
    void kvx_window_resize(int window, int w, int h);
    void find_screen_centre(int* x, int* y);
    void kvx_get_KVX_window_position(int* x, int* y, int window);
    void convert_KVX_clipboard_data(int window);
    static void free_clipboard_data(uint8_t* bytes);
    void kvx_vertical_scroll(int window, int x, int y, int w, int h, int dy);
    void kvx_set_busy_cursor(int window, bool busy);
    void init_mouse(double x, double y);
    int get_mouse_delta_x(double x);
    int get_mouse_delta_y(double y);

    // ---- Pixel buffers, drawing, drawables and scaling ----
    // Pixel buffers and drawing on them (kvx_engine_pixbuf.cpp). They use no
    // engine state. Drawing areas are cut to the buffers.
    static kvx_pixbuf* kvx_pixbuf_new_from_inline(const uint8_t* image, int window);      // null when unusable
    static kvx_pixbuf* kvx_pixbuf_new_with_allocation(int width, int height, int window); // opaque black
    static void kvx_pixbuf_init(kvx_pixbuf* pixbuf);
    static void kvx_pixbuf_destroy(kvx_pixbuf* pixbuf);                 // inline images: record only
    static void kvx_pixbuf_destroy_with_allocation(kvx_pixbuf* pixbuf); // record and pixels
    static void kvx_pixbuf_reparent(kvx_pixbuf* pixbuf, int window);
    static void kvx_pixbuf_copy(const kvx_pixbuf* src, kvx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h);
    static void kvx_combine_pixbuf_fixed(const kvx_pixbuf* src, kvx_pixbuf* dst, int sx, int sy, int dx, int dy, int w,
                                         int h);
    static void draw_horiz_line_to_pixbuf(kvx_pixbuf* pixbuf, int x1, int y, int x2, int y2, int r, int g, int b,
                                          int alpha); // y2 is not used
    static void draw_vert_line_to_pixbuf(kvx_pixbuf* pixbuf, int x, int y1, int x2, int y2, int r, int g, int b,
                                         int alpha); // x2 is not used
    static void plot_pixel_to_pixbuf(kvx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int alpha, bool);
    static void kvxline_block_fill_to_pixbuf(kvx_pixbuf* pixbuf, int x, int y, int w, int h, int r, int g, int b);
    static void kvxline_plot_pixel_to_pixbuf(kvx_pixbuf* pixbuf, int x, int y, int r, int g, int b, int coverage);
    static void kvxline_draw_line_on_pixbuf(kvx_pixbuf* pixbuf, int x1, int y1, int x2, int y2, int r, int g, int b,
                                            int coverage);

    // Screen drawables (kvx_pixmap): client-side XImages in the server's pixel
    // format (kvx_engine_drawables.cpp). Every transfer holds the display mutex.
    XImage* kvx_pixmap_create_fixed(int w, int h); // black; null while the display is closed
    XImage* kvx_pixmap_create_fixed(int w, int h, int r, int g, int b, int grip, int margin, int pitch, int dot);
    void kvx_pixmap_destroy(XImage* pixmap);
    void kvx_blit_pixbuf_fixed(XImage* dst, const kvx_pixbuf* src, int sx, int sy, int dx, int dy, int w, int h);
    void kvx_draw_pixbuf_fixed(XImage* dst, const kvx_pixbuf* src, int sx, int sy, int dx, int dy, int w, int h);
    void kvx_stretch_blit_pixbuf_CATROM2(const kvx_pixbuf* src, XImage* dst, int x, int y, int w, int h, int ox, int oy,
                                         float zoom);
    void kvx_draw_kvx_drawable(int window, XImage* pixmap, int sx, int sy, int dx, int dy, int w, int h);
    void kvx_draw_kvx_drawable_mono(int window, XImage* pixmap, int sx, int sy, int dx, int dy, int w, int h,
                                    float scale);
    float get_optimum_scale_factor(); // 1.0 to 2.0 in steps of 1/8, computed once

    // ---- End of pixel buffers, drawing, drawables and scaling ----

private:
    friend struct KVXEngineProbe; // test access to the table

    static bool valid_index(int window) {
        return window >= 0 && window < KVX_MAX_WINDOWS;
    }
    // The following run under the display mutex.
    int find_window(Window x_window) const; // -1 when unknown
    bool live(int window) const {
        return valid_index(window) && windows[window].in_use;
    }
    void active_list_add(int window);
    void active_list_remove(int window);
    void release_input_context(kvx_window& w); // installer build: XDestroyIC; else nothing
    void release_entry(int window);            // frees the X resources kept for the entry, resets it
    int destroy_window_locked(int window, uint32_t generation);
    void set_atom_property(int window, const char* property, const char* value);
    // Marks the lockless callback of a window as running on this thread, and
    // its end (waking teardown waiting for it).
    void begin_unlocked_callback(int window);
    void end_unlocked_callback();
    void wait_for_unlocked_callback(int window, uint32_t generation);
    void run_redraws();
    void run_gui_update_timer(timespec* mark);
    void teardown_windows();

    kvx_window windows[KVX_MAX_WINDOWS];
    int32_t active_list[KVX_MAX_WINDOWS];
    Display* display;
    Visual* visual;
    pthread_mutex_t display_mutex;
    pthread_mutex_t run_mutex;
    pthread_mutex_t callback_mutex;
    int32_t depth;
    std::atomic<int32_t> gui_update_interval;
    timespec last_press;
    std::atomic<bool> stop;
    double last_mouse_x, last_mouse_y;
    XErrorHandler saved_error_handler;
    char key_text[17];
    XComposeStatus compose_status;
    std::atomic<float> scale_cache; // 0 until computed
    Cursor busy_cursor;             // created on first use
#ifdef KVX_INSTALLER_ENGINE
    XIM input_method; // null while none
#endif
    // Lockless callbacks in flight (under the display mutex).
    int callback_window; // -1 when none runs
    pthread_t callback_thread;
    pthread_cond_t callback_done;
};
