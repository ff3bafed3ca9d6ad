#pragma once
// The toolkit's file selector: a top-level window, centred on the screen,
// that lists the process's current directory (directories first, each group
// in natural order). Clicking a directory enters it, and so changes the
// process's current directory; clicking a file selects it. OK (or a double
// click on a file) and CANCEL report through the owner's callbacks.
//
// The owner opens the selector from its own thread; every handler, and so
// every callback, runs on the toolkit's GUI thread. The window is shown only
// once it is complete, so the GUI thread never sees a half-made selector.
//
// A style gives the window and list layout and the file or folder behaviour,
// so a folder chooser is the same selector with another style.
#include <atomic>
#include <cstdint>

#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"
#include "ui/kvx_pixbuf.h"
#include "ui/kvx_vertical_scroller.h"
#include "ui/kvx_viewport.h"
#include "ui/kvx_wireframe_pushbutton.h"

#define KVX_FILE_SELECTOR_MAX_ENTRIES 4096

// (path, user data); the path is null when nothing was chosen and belongs to
// the selector.
typedef void (*kvx_file_selector_callback)(char* path, void* user);

struct kvx_file_selector_style {
    int window_height;        // unscaled; the width is always 640
    int list_box_bottom;      // lower line of the list box; the box starts at y 80
    int button_y;             // top of OK and CANCEL
    bool choose_folders;      // files cannot be selected; OK answers the current directory
    const char* window_class; // null for none
    bool utility_on_top;      // a utility window kept above the others
    const uint8_t* icon;      // inline GdkPixdata image; null for none
};

// The file selector: 640 x 464, list box down to 384, no icon. A product
// gives its own style with its icon (and the installer its folder chooser).
extern const kvx_file_selector_style kvx_load_file_selector_style;

struct kvx_file_entry {
    int32_t mode; // st_mode; 0 when stat failed
    char* name;   // owned; null for an empty entry
    bool hidden;
    bool highlighted;
    int32_t text_x, text_y, text_width; // unscaled list pixels; text_y is the baseline
};

class CLoadFileSelector {
public:
    CLoadFileSelector(KVX_engine* engine, KVX_font_engine* font_engine);
    CLoadFileSelector(KVX_engine* engine, KVX_font_engine* font_engine, const kvx_file_selector_style& style);
    ~CLoadFileSelector();
    CLoadFileSelector(const CLoadFileSelector&) = delete;
    CLoadFileSelector& operator=(const CLoadFileSelector&) = delete;

    // The two callbacks share one user-data pointer: the later registration wins.
    void register_ok_callback(kvx_file_selector_callback fn, void* user);
    void register_cancel_callback(kvx_file_selector_callback fn, void* user);
    void set_title(const char* text);
    void set_magnification(float m);
    bool get_file_selector_open() const { return open.load(); }

    void open_file_selector_window();
    void close_file_selector_window();

    // Lists a directory into a new list drawable, destroying the old one.
    // Null, with width and height 0, when the directory cannot be opened.
    kvx_pixmap* list_dir(const char* path, kvx_pixmap* old_drawable, int* width, int* height);
    void lex_sort_names();
    void refresh_file_list();
    void configure_file_list_viewport();
    void draw_file_selector(kvx_pixbuf* pixbuf);
    void draw_path_onto_text_entry(const char* path);
    void draw_dir_icon(kvx_pixbuf* pixbuf, int x, int y);
    char* get_filename_at_position(int x, int y, int* index); // drawable coordinates
    void set_filename_highlight(int index);
    void clear_filename_highlights();
    void redraw_file_list_scroller();
    void redraw_file_list_viewport() {}

    void button_press_handler(int x, int y, int button);
    void button_release_handler(int x, int y, int button);
    void motion_notify_handler(int x, int y);
    void double_click_handler(int x, int y, int button);
    void expose_handler(int x, int y, int w, int h);
    void window_destroy_handler();

private:
    friend struct CLoadFileSelectorProbe; // test access

    static void static_button_press_callback(int x, int y, int button, int window, void* data);
    static void static_button_release_callback(int x, int y, int button, int window, void* data);
    static void static_motion_notify_callback(int x, int y, int window, void* data);
    static void static_double_click_callback(int x, int y, int button, int window, void* data);
    static void static_expose_callback(int x, int y, int w, int h, int window, void* data);
    static void static_window_destroy_callback(int root_x, int root_y, int window, void* data);

    int list_height_for(int visible) const;
    int scroller_height() const { return style.list_box_bottom - 80; }
    void free_entries();
    void draw_list_entries(kvx_pixbuf* pixbuf, bool with_highlights);
    kvx_pixmap* render_list(int height, int* width, int* drawable_height);
    void reset_viewport_geometry();
    void list_current_directory();
    bool scroller_button_action(int x, int y); // troughs and arrows
    void free_window_resources();
    void queue_path_line();

    kvx_file_entry entries[KVX_FILE_SELECTOR_MAX_ENTRIES];
    char* selected_path;
    char* title;
    void* user_data;
    int32_t window_width, window_height; // unscaled
    int32_t visible_count;
    float magnification;
    int32_t window_x, window_y;
    int32_t window_W, window_H; // scaled
    int32_t list_width, list_height;
    kvx_pixmap* window_drawable;
    kvx_pixmap* list_drawable;
    kvx_pixbuf* window_pixbuf;
    int32_t window;
    uint32_t window_generation;
    std::atomic<bool> open;
    kvx_file_selector_callback ok_callback;
    kvx_file_selector_callback cancel_callback;
    KVX_engine* engine;
    KVX_font_engine* font_engine;
    CVerticalScroller* scroller;
    CViewPort* viewport;
    CWireFramePushButton* ok_button;
    CWireFramePushButton* cancel_button;
    kvx_pixbuf* window_icon;
    kvx_file_selector_style style;
};
