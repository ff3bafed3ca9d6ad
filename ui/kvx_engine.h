#pragma once
// The KVX toolkit engine: a table of 255 windows addressed by index, their
// callbacks, deferred redraws through dirty rectangles, the GUI-update timer,
// the GUI loop, the screen drawables and the window services.
//
// This class is the same on every platform. Its core (ui/kvx_engine_*.cpp)
// keeps the window slots with their generations, the callbacks, closing and
// deferred destruction, region merging, timer bookkeeping, double-click
// timing, the pointer tracker and the scale cache. Each back-end
// (platform/linux/, platform/win32/, platform/macos/) implements the internal
// platform API of ui/kvx_platform.h and the window services below; no
// platform type appears here.
//
// Locks, always taken in this order: run mutex (held by run_engine for the life
// of the loop), callback mutex (error-checking; held while expose and GUI-update
// callbacks run, during teardown and while a window is destroyed), table mutex
// (held around every table access and every call into the platform; on X11 it
// is the display mutex that serialises every Xlib call; never held while a
// callback runs).
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdint>

#include "ui/kvx_engine_callbacks.h"
#include "ui/kvx_pixbuf.h"
#include "ui/kvx_rect.h"
#include "ui/kvx_region_container.h"

#define KVX_MAX_WINDOWS 255

// A screen drawable of the back-end (an XImage in the server's pixel format on
// X11, a DIB section on Win32, an RGBA buffer on Cocoa). Opaque here.
struct kvx_pixmap;
// The back-end's engine-wide state. Opaque here.
struct kvx_platform;
// One neutral event from the back-end's event source (ui/kvx_platform.h).
struct kvx_event;

// A native window of the platform: an X11 Window id, a Win32 HWND, an NSView
// pointer. 0 is no window.
typedef uintptr_t kvx_native_window;
// A drawing context of the platform that a view draws into: a CGContextRef on
// Cocoa. 0 is none.
typedef uintptr_t kvx_native_context;

// One entry of the window table; the index is the window handle.
struct kvx_window {
    kvx_native_window native; // 0 when the entry is free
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
    int32_t width, height; // window pixels: scaled creation size, then the last known size
    int32_t x, y;          // creation position
    bool in_use;
    KVXRegionContainer dirty;
    // Counts the creations in this entry, so an owner can tell its window from
    // a later one that reused the index after the first was freed behind its back.
    uint32_t generation;
    // Set once a destroy of the window has begun: no new callbacks of this
    // window start.
    bool closing;
    // Set by request_destroy_kvx_window when a callback of the window was
    // running: the GUI thread destroys the window once it has returned.
    bool destroy_pending;
};

// What one build of the engine is: names and rules a back-end needs.
struct kvx_engine_options {
    // Names the engine's native window class where the window system has
    // classes (Win32: "<class_id>-UI"); null: the back-end's own name.
    const char* class_id = nullptr;
    // The UI never scales: get_optimum_scale_factor is 1.0 on any screen.
    bool fixed_scale = false;
    // Right-button presses and releases reach the windows (Win32, code 1);
    // otherwise the window system handles them (a host's context menu).
    bool right_button = false;
};

class KVX_engine {
public:
    KVX_engine();
    explicit KVX_engine(const kvx_engine_options& options);
    // The options with this class identifier.
    explicit KVX_engine(const char* class_id);
    ~KVX_engine();
    KVX_engine(const KVX_engine&) = delete;
    KVX_engine& operator=(const KVX_engine&) = delete;

    // ---- Engine life ----
    int open_display_connection(); // 1 when open, 0 when no display
    void run_engine();             // the GUI thread's loop; returns after teardown
    // The loop ends at the end of its current pass. A back-end without a loop
    // of the engine's (Win32) has its windows torn down and its connection
    // closed at once instead.
    void stop_engine();
    void close_display_connection();
    // Runs task(data) on the GUI thread, at the start of a loop pass under the
    // callback mutex (as an expose or GUI-update callback runs), and returns
    // once it has run. Where no loop of the engine's runs (Win32, or no GUI
    // thread), and on the GUI thread itself, it runs at once on the calling
    // thread. False when the loop did not take it within timeout_ms: then it
    // never runs. One task at a time; others wait their turn.
    bool run_on_gui_thread(kvx_gui_task task, void* data, int timeout_ms);
    // Keeps the module that holds the toolkit (the plug-in's DLL or shared
    // object) loaded until the process ends, whatever its host unloads: a
    // thread is inside its code and cannot be waited for (a window's handler
    // that outlasted its editor's teardown). Nothing to keep in a program.
    static void keep_module_loaded();
    // True while a callback of this engine (a window's handler, an expose, a
    // GUI-update tick or a task) runs on the calling thread: a window it
    // closes cannot go before the callback has returned.
    bool callback_runs_on_this_thread() const;

    // ---- Windows ----
    // A top-level window; sizes are scaled by `scale`. -1 when the display is
    // closed or the table is full.
    int create_new_kvx_window(int x, int y, int width, int height, float scale, void* data);
    // The same with a white background instead of black (the installer's windows).
    int create_new_kvx_window(int x, int y, int width, int height, bool white, float scale, void* data);
    // A window inside a native window of the host (X11: made top-level, then
    // reparented; Win32: a child window). -1, with nothing left behind, when
    // the parent is unusable.
    int create_new_kvx_child_window(kvx_native_window parent, int x, int y, int width, int height, float scale,
                                    void* data);
    // Destroys the window now. It first waits until a callback of the window
    // that runs on the GUI thread has returned, so the owner may free its data
    // afterwards. Do not call it while that callback may be waiting for the
    // calling thread (use request_destroy_kvx_window). Returns the platform's
    // error code (0 = none).
    int destroy_kvx_window(int window);
    // Destroys the window only while the entry still holds the creation that
    // kvx_window_generation returned; a reused index is left alone.
    int destroy_kvx_window(int window, uint32_t generation);
    // Never blocks on a callback: no new callback of the window starts after
    // this returns; when none runs the window is destroyed at once, otherwise
    // the GUI thread destroys it as soon as the running one returns. The owner
    // keeps the window's data until kvx_window_alive says false.
    void request_destroy_kvx_window(int window, uint32_t generation);
    // True while the entry still holds the given creation (not yet destroyed).
    bool kvx_window_alive(int window, uint32_t generation);
    uint32_t kvx_window_generation(int window);
    void kvx_window_init(int window);
    void set_kvx_window_scale_factor(int window, float scale);
    void set_gui_update_interval(int ms); // 0 stops the timer; keep it below 1000
    // Queues an area of the window for its expose callback; safe from any thread.
    void kvx_queue_redraw(int window, int x, int y, int width, int height);
    // The window's native handle (0 when the entry is free).
    kvx_native_window kvx_window_native_handle(int window);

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
    // Dispatches one native event of the back-end's event source (its own
    // event record); nothing where the window system calls the windows itself.
    void dispatch_native_event(void* native_event);
    // Delivers one neutral event to its window's callbacks (back-ends call it).
    void dispatch_event(const kvx_event& event);
    static float diff_timef(timespec t1, timespec t2); // seconds; -1.0 when t2 is before t1
    static int diff_time(timespec t1, timespec t2);    // milliseconds modulo one second

    // ---- Window services (implemented by the back-end) ----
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
    // Moves a window made top-level into a native window of the host, at its
    // (0, 0); nothing where windows are made as children. The two ints are not
    // used. Returns the platform's error code (0 = none).
    int embed_kvx_window(int window, kvx_native_window parent, int, int);
    void kvx_window_resize(int window, int w, int h);
    void find_screen_centre(int* x, int* y);
    void kvx_get_KVX_window_position(int* x, int* y, int window);
    void convert_KVX_clipboard_data(int window);
    static void free_clipboard_data(uint8_t* bytes);
    void kvx_vertical_scroll(int window, int x, int y, int w, int h, int dy);
    void kvx_set_busy_cursor(int window, bool busy);
    // The pointer belongs to the window until kvx_window_ungrab (Win32:
    // mouse capture; nothing where the window system grabs on a press).
    void kvx_window_grab(int window);
    void kvx_window_ungrab();
    // Grows (or shrinks) a window of the host by dw x dh pixels, keeping its
    // position (Win32: the host's window follows the editor's size).
    void kvx_resize_native_window_by(kvx_native_window window, int dw, int dh);
    // The modifier keys held now, as the flags a host's press handler takes:
    // 1 left Shift, 4 Alt, 8 left Control; 0 where the platform gives none.
    uint32_t kvx_modifier_flags();

    // ---- Pointer tracker ----
    void init_mouse(double x, double y);
    int get_mouse_delta_x(double x); // (int)(x - last)
    int get_mouse_delta_y(double y); // (int)(last - y): up is positive

    // ---- Pixel buffers, drawing, drawables and scaling ----
    // Pixel buffers and drawing on them. They use no engine state. Drawing
    // areas are cut to the buffers.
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

    // Screen drawables in the screen's pixel format. Every transfer holds the
    // table mutex.
    kvx_pixmap* kvx_pixmap_create_fixed(int w, int h); // black; null while the display is closed
    kvx_pixmap* kvx_pixmap_create_fixed(int w, int h, int r, int g, int b, int grip, int margin, int pitch, int dot);
    void kvx_pixmap_destroy(kvx_pixmap* pixmap);
    void kvx_blit_pixbuf_fixed(kvx_pixmap* dst, const kvx_pixbuf* src, int sx, int sy, int dx, int dy, int w, int h);
    void kvx_draw_pixbuf_fixed(kvx_pixmap* dst, const kvx_pixbuf* src, int sx, int sy, int dx, int dy, int w, int h);
    void kvx_stretch_blit_pixbuf_CATROM2(const kvx_pixbuf* src, kvx_pixmap* dst, int x, int y, int w, int h, int ox,
                                         int oy, float zoom);
    void kvx_draw_kvx_drawable(int window, kvx_pixmap* pixmap, int sx, int sy, int dx, int dy, int w, int h);
    void kvx_draw_kvx_drawable_mono(int window, kvx_pixmap* pixmap, int sx, int sy, int dx, int dy, int w, int h,
                                    float scale);
    float get_optimum_scale_factor(); // 1.0 to 2.0 in steps of 1/8, computed once

    // ---- Views (Cocoa) ----
    // A back-end without windows of its own (Cocoa) is a drawing service of
    // one view: the view registers its panel size, stretches one drawable
    // into another, and draws drawables into its own drawing context.
    void kvx_set_view_dimensions(int width, int height);
    int kvx_view_width() const { return view_width; }
    int kvx_view_height() const { return view_height; }
    // Redraws the area (x, y, w, h) of dst from the RGBA drawable src scaled by
    // zoom, src's top-left pixel at (ox, oy) of dst. A source that is no RGBA
    // drawable draws nothing.
    void kvx_stretch_copy_pixmap_CATROM2(kvx_pixmap* src, kvx_pixmap* dst, int x, int y, int w, int h, int ox, int oy,
                                         float zoom);
    // Draws the region (x, y, w, h) of the drawable, cut to it, into the
    // rectangle (dst_x, dst_y, dst_w, dst_h) of a flipped view's context, rows
    // top down; in grey at the view's backing scale in the mono form. A null
    // drawable draws nothing. Defined by back-ends that draw into views.
    void kvx_draw_pixmap_to_view(kvx_pixmap* pixmap, kvx_native_context context, int x, int y, double dst_x,
                                 double dst_y, int w, int h, double dst_w, double dst_h);
    void kvx_draw_mono_pixmap_to_view(kvx_pixmap* pixmap, kvx_native_context context, int x, int y, double dst_x,
                                      double dst_y, int w, int h, double dst_w, double dst_h, double scale);

    // ---- End of pixel buffers, drawing, drawables and scaling ----

private:
    friend struct KVXEngineProbe; // test access to the table

    static bool valid_index(int window) { return window >= 0 && window < KVX_MAX_WINDOWS; }
    // The following run under the table mutex.
    int find_window(kvx_native_window native) const; // -1 when unknown
    bool live(int window) const { return valid_index(window) && windows[window].in_use; }
    void active_list_add(int window);
    void active_list_remove(int window);
    void release_entry(int window); // frees what the platform keeps for the entry, resets it
    int create_window_locked(kvx_native_window parent, int x, int y, int width, int height, bool white, float scale,
                             void* data);
    int destroy_window_locked(int window, uint32_t generation);
    // Marks the lockless callback of a window as running on this thread, and
    // its end (waking teardown waiting for it).
    void begin_unlocked_callback(int window);
    void end_unlocked_callback();
    void wait_for_unlocked_callback(int window, uint32_t generation);
    void run_pending_destroys();
    void run_gui_task(); // the loop's part of run_on_gui_thread
    void run_redraws();
    void run_gui_update_timer(timespec* mark);
    int gui_update_wait_ms(const timespec& mark); // -1: no tick is due
    void teardown_windows();
    // Runs the expose callback of a window now (a paint event: the window
    // system keeps the invalid region), or its GUI-update callback (a tick of
    // the window's own timer).
    void run_locked_callback_now(const kvx_event& event);

    kvx_window windows[KVX_MAX_WINDOWS];
    int32_t active_list[KVX_MAX_WINDOWS];
    kvx_engine_options options;
    kvx_platform* platform;
    pthread_mutex_t table_mutex;
    pthread_mutex_t run_mutex;
    pthread_mutex_t callback_mutex;
    std::atomic<int32_t> gui_update_interval;
    bool timer_was_off; // GUI thread only: the interval was 0 at the last timer step
    timespec last_press;
    std::atomic<bool> stop;
    std::atomic<bool> destroys_pending;
    double last_mouse_x, last_mouse_y;
    int32_t view_width, view_height; // the panel size a view registered
    std::atomic<float> scale_cache;  // 0 until computed
    // Lockless callbacks in flight (under the table mutex). Where the window
    // system calls back on the same thread (Win32), one may run inside
    // another: the depth counts them.
    int callback_window; // -1 when none runs
    int callback_depth;
    pthread_t callback_thread;
    pthread_cond_t callback_done;
    // The loop's thread while run_engine runs (under the table mutex).
    bool loop_running;
    pthread_t loop_thread;
    // The task handed to the GUI thread, under the table mutex: ticket 0 when
    // there is none; taken once the loop runs it. Its end, or its
    // withdrawal, and the loop's end signal task_done.
    kvx_gui_task task_fn;
    void* task_data;
    uint64_t task_ticket;
    uint64_t tickets_issued;
    bool task_taken;
    pthread_cond_t task_done;
};
