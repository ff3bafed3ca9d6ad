/*
 * Builds the selector as two layers. The frame, path line, scroller and buttons are drawn at
 * magnification 1 into window_pixbuf and stretched into the scaled window_drawable, while the
 * listing is rendered into its own list_drawable that the viewport shows and scrolls. The entries
 * array is the shared model: list_dir fills it from index 0, a null name ends it, lex_sort_names
 * orders it, and the hit test and the renderers walk it. A press only arms OK or CANCEL; the
 * release closes the window and then calls the owner.
 */
#include "ui/kvx_load_file_selector.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "helper_functions/nat_string_compare.h"
#include "ui/kvx_scaled_area.h"

// Buttons sit at y 400; files are selectable and the window is not kept on top.
const kvx_file_selector_style kvx_load_file_selector_style = {
    464, 384, 400, false, "tarnwave-ui", false, nullptr,
};

namespace {

constexpr int kWindowWidth = 640;
constexpr int kListWidth = 608; // unscaled width of the list drawable
constexpr int kRowHeight = 16;  // one entry of the list
// The scaled list drawable is cut to this many rows. For example, 4096 shown entries need 16 x
// 4096 + 2 = 65538 rows at magnification 1, and the rows past the cut are not shown.
constexpr int kMaxDrawableRows = 32767;
constexpr int kDirectoryBit = 0x4000;
constexpr int kNameChars = 80;
constexpr int kPathChars = 1024;
constexpr int kWheelRows = 16;
constexpr int kArrowRows = 16;

// Tested against st_mode; an entry whose stat failed has mode 0 and so always counts as a file.
bool is_directory(int32_t mode) {
    return (mode & kDirectoryBit) != 0;
}

// Dot names are hidden, except "." and "..".
bool is_hidden_name(const char* name) {
    // ".config" is hidden, while ".", ".." and also "..x" are listed, since a dot in second place
    // keeps a name visible.
    return name[0] == '.' && name[1] != '.' && name[1] != '\0';
}

// The current directory, or "" when it no longer exists.
std::string current_directory() {
    char* path = getcwd(nullptr, 0);
    if (!path) return std::string();
    std::string result(path);
    std::free(path);
    return result;
}

char* copy_of(const std::string& s) {
    return strdup(s.c_str());
}

} // namespace

CLoadFileSelector::CLoadFileSelector(KVX_engine* engine_, KVX_font_engine* font_engine_)
    : CLoadFileSelector(engine_, font_engine_, kvx_load_file_selector_style) {}

CLoadFileSelector::CLoadFileSelector(KVX_engine* engine_, KVX_font_engine* font_engine_,
                                     const kvx_file_selector_style& style_)
    : selected_path(nullptr), title(nullptr), user_data(nullptr), window_width(kWindowWidth),
      window_height(style_.window_height), visible_count(0), magnification(1.0f), window_x(0), window_y(0), window_W(0),
      window_H(0), list_width(0), list_height(0), window_drawable(nullptr), list_drawable(nullptr),
      window_pixbuf(nullptr), window(-1), window_generation(0), open(false), ok_callback(nullptr),
      cancel_callback(nullptr), engine(engine_), font_engine(font_engine_), scroller(new CVerticalScroller(engine_)),
      viewport(new CViewPort(engine_)), ok_button(new CWireFramePushButton(engine_, font_engine_)),
      cancel_button(new CWireFramePushButton(engine_, font_engine_)), window_icon(nullptr), style(style_) {
    // Null names mark the end of the list: every loop over entries stops at the first one, so the
    // slots must fill from index 0 without gaps.
    std::memset(entries, 0, sizeof(entries));
}

CLoadFileSelector::~CLoadFileSelector() {
    close_file_selector_window();
    delete scroller;
    delete viewport;
    delete ok_button;
    delete cancel_button;
    free_entries();
    engine->kvx_pixmap_destroy(list_drawable);
    KVX_engine::kvx_pixbuf_destroy(window_icon);
    std::free(title);
    std::free(selected_path);
}

void CLoadFileSelector::register_ok_callback(kvx_file_selector_callback fn, void* user) {
    ok_callback = fn;
    user_data = user;
}

void CLoadFileSelector::register_cancel_callback(kvx_file_selector_callback fn, void* user) {
    cancel_callback = fn;
    user_data = user;
}

void CLoadFileSelector::set_title(const char* text) {
    std::free(title);
    // The copy is read only while opening, for the window title and the drawn plate, so a change
    // made while open shows at the next opening.
    title = text ? strdup(text) : nullptr;
}

void CLoadFileSelector::set_magnification(float m) {
    magnification = m;
    // The child widgets take the new factor at once; the window size uses it only at the next
    // opening.
    scroller->set_magnification(m);
    viewport->set_magnification(m);
    ok_button->set_magnification(m);
    cancel_button->set_magnification(m);
}

// ---- Opening and closing ----

void CLoadFileSelector::open_file_selector_window() {
    if (open.load()) return;
    // The path handed to the previous OK callback is freed here, so an owner that keeps it must
    // copy it first.
    std::free(selected_path);
    selected_path = nullptr;
    open.store(true);

    const float m = magnification;
    // Rounded to the nearest pixel: a height of 464 at magnification 1.3 gives 603.2 + 0.5, which
    // truncates to 603.
    window_W = (int)((float)window_width * m + 0.5f);
    window_H = (int)((float)window_height * m + 0.5f);
    window_drawable = engine->kvx_pixmap_create_fixed(window_W, window_H);
    int cx = 0, cy = 0;
    engine->find_screen_centre(&cx, &cy);
    // Centred by its top-left corner: a centre of (960, 540) and a 640 x 464 window give (640,
    // 308).
    window_x = cx - window_W / 2;
    window_y = cy - window_H / 2;
    window = window_drawable ? engine->create_new_kvx_window(window_x, window_y, window_W, window_H, 1.0f, this) : -1;
    if (window >= 0) {
        window_generation = engine->kvx_window_generation(window);
        // The pixbuf keeps the unscaled size: everything is drawn at magnification 1 and then
        // stretched into the scaled drawable.
        window_pixbuf = KVX_engine::kvx_pixbuf_new_with_allocation(window_width, window_height, window);
    }
    if (window < 0 || !window_pixbuf) {
        // Nothing is left behind and the selector stays closed.
        if (window >= 0) engine->destroy_kvx_window(window, window_generation);
        free_window_resources();
        open.store(false);
        return;
    }

    // The icon is made once and kept across openings; each new window has it reparented to itself.
    if (!window_icon && style.icon) window_icon = KVX_engine::kvx_pixbuf_new_from_inline(style.icon, window);
    if (window_icon) {
        KVX_engine::kvx_pixbuf_reparent(window_icon, window);
        engine->set_kvx_window_icon(window_icon, window);
    }
    engine->set_kvx_window_scale_factor(window, 1.0f);
    engine->set_kvx_window_title(window, title ? title : "");
    engine->set_kvx_window_size_policy(window_W, window_H, window_W, window_H, 0, 0, window_x, window_y, window);
    if (style.window_class) {
        std::string name(style.window_class);
        // set_kvx_window_class takes a writable char pointer, so the constant class name is first
        // copied into a string.
        engine->set_kvx_window_class(&name[0], window);
    }
    if (style.utility_on_top) {
        engine->set_kvx_window_type_wm_utility(window);
        engine->set_kvx_window_on_top(window);
    }
    engine->select_kvx_input_events(window);
    engine->register_button_press_callback(window, static_button_press_callback);
    engine->register_button_release_callback(window, static_button_release_callback);
    engine->register_motion_notify_callback(window, static_motion_notify_callback);
    engine->register_expose_callback(window, static_expose_callback);
    engine->register_window_destroy_callback(window, static_window_destroy_callback);
    engine->register_double_click_callback(window, static_double_click_callback);

    // Everything is drawn and listed before the window is shown: from then on
    // only the GUI thread touches the selector, and the first exposure puts it
    // all on the screen.
    draw_file_selector(window_pixbuf);
    engine->kvx_stretch_blit_pixbuf_CATROM2(window_pixbuf, window_drawable, 0, 0, window_W, window_H, 0, 0, m);
    configure_file_list_viewport();
    engine->show_kvx_window(window);
}

void CLoadFileSelector::free_window_resources() {
    // Handlers test window_pixbuf for null, so clearing it turns any event that still arrives into
    // a no-op.
    engine->kvx_pixmap_destroy(window_drawable);
    window_drawable = nullptr;
    KVX_engine::kvx_pixbuf_destroy_with_allocation(window_pixbuf);
    window_pixbuf = nullptr;
}

void CLoadFileSelector::close_file_selector_window() {
    // Whoever clears the flag closes: the owner, a handler or the window manager.
    if (!open.exchange(false)) return;
    // The window goes first: that waits for a handler of it still running on
    // the GUI thread, which may be using the drawable and the pixbuf.
    engine->destroy_kvx_window(window, window_generation);
    free_window_resources();
}

void CLoadFileSelector::window_destroy_handler() {
    // The engine destroys the window itself after this returns.
    if (!open.exchange(false)) return;
    free_window_resources();
    if (cancel_callback) cancel_callback(nullptr, user_data);
}

// ---- Drawing the window ----

void CLoadFileSelector::reset_viewport_geometry() {
    const float m = magnification;
    // The viewport lies inside the grey list box: unscaled, from x 18 to 606, left of the scroller
    // at 608, and from y 82 to list_box_bottom - 2, which is 300 rows with the default style.
    const int x = kvx_scaled_start(18.0f, m), y = kvx_scaled_start(82.0f, m);
    viewport->set_x_pos(x);
    viewport->set_y_pos(y);
    viewport->set_port_x_size(kvx_scaled_end(606.0f, m) - x);
    viewport->set_port_y_size(kvx_scaled_end((float)(style.list_box_bottom - 2), m) - y);
    viewport->set_port_x_pos(0);
    viewport->set_port_y_pos(0);
    // Scrolling returns to the top, as after every change of directory.
    viewport->set_x_value(0.0f);
    viewport->set_y_value(0.0f);
}

void CLoadFileSelector::draw_file_selector(kvx_pixbuf* pixbuf) {
    // Title plate.
    const char* text = title ? title : "";
    const int tw = font_engine->get_string_length_in_pxls(text);
    const int th = font_engine->get_string_height_in_pxls(text);
    // Centres the plate on the title. A 100-pixel title gives c = 240, a plate from x 256 to 384,
    // a mark centred at column 266, and text starting at 280.
    const int c = (580 - tw) / 2;
    KVX_engine::kvxline_block_fill_to_pixbuf(pixbuf, c + 16, 24 - (th + 8) / 2, tw + 28, th + 8, 46, 46, 46);
    for (int i = 0; i < 8; ++i)
        KVX_engine::kvxline_draw_line_on_pixbuf(pixbuf, c + 26 - i, 28 - i, c + 26 + i, 28 - i, 255, 176, 0, 255);
    font_engine->draw_string_to_pixbuf(pixbuf, text, (588 - tw) / 2 + 36, th / 2 + 24, 255, 255, 255, 100);

    // Path box and list box.
    auto grey_box = [&](int top, int bottom) {
        KVX_engine::kvxline_draw_line_on_pixbuf(pixbuf, 16, top, 624, top, 128, 128, 128, 255);
        KVX_engine::kvxline_draw_line_on_pixbuf(pixbuf, 16, bottom, 624, bottom, 128, 128, 128, 255);
        KVX_engine::kvxline_draw_line_on_pixbuf(pixbuf, 16, top, 16, bottom, 128, 128, 128, 255);
        KVX_engine::kvxline_draw_line_on_pixbuf(pixbuf, 624, top, 624, bottom, 128, 128, 128, 255);
    };
    grey_box(48, 64);
    grey_box(80, style.list_box_bottom);
    font_engine->draw_string_to_pixbuf(pixbuf, "File: ", 19, 61, 218, 120, 4, 100);
    KVX_engine::kvxline_draw_line_on_pixbuf(pixbuf, 64, 48, 64, 64, 128, 128, 128, 255);

    scroller->set_x_position(608);
    scroller->set_y_position(80);
    scroller->set_x_size(16);
    scroller->set_y_size(scroller_height());
    scroller->set_frame_colour(128, 128, 128, 255);
    scroller->set_handle_colour(255, 178, 0, 175);
    scroller->set_background_colour(0, 0, 0);

    reset_viewport_geometry();
    draw_path_onto_text_entry(current_directory().c_str());

    scroller->set_scroller_scale(100.0f);
    scroller->set_scroller_value(0.0f);
    scroller->draw_scroller(pixbuf);

    struct ButtonLook {
        CWireFramePushButton* button;
        int x;
        int highlight[3], text[3], text_highlight[3];
        const char* label;
    };
    const ButtonLook looks[2] = {
        {ok_button, 16, {255, 178, 0}, {255, 178, 0}, {0, 0, 0}, "OK"},
        {cancel_button, 96, {128, 0, 0}, {128, 128, 128}, {255, 255, 255}, "CANCEL"},
    };
    for (const ButtonLook& look : looks) {
        CWireFramePushButton* b = look.button;
        b->set_x_pos(look.x);
        b->set_y_pos(style.button_y);
        b->set_x_size(64);
        b->set_y_size(16);
        b->set_background_colour(0, 0, 0);
        b->set_frame_colour(128, 128, 128);
        b->set_highlight_colour(look.highlight[0], look.highlight[1], look.highlight[2]);
        b->set_text_colour(look.text[0], look.text[1], look.text[2]);
        b->set_text_highlight_colour(look.text_highlight[0], look.text_highlight[1], look.text_highlight[2]);
        b->set_button_text(look.label);
        b->set_state(false);
        b->draw_pushbutton(pixbuf);
    }
}

void CLoadFileSelector::queue_path_line() {
    const float m = magnification;
    // Queues the whole path box for repainting: from x 16 and y 48, 608 wide and 16 high, all
    // unscaled.
    engine->kvx_queue_redraw(window, kvx_scaled_start(16.0f, m), kvx_scaled_start(48.0f, m), kvx_scaled_end(608.0f, m),
                             kvx_scaled_end(16.0f, m));
}

void CLoadFileSelector::draw_path_onto_text_entry(const char* path) {
    if (!window_pixbuf) return;
    if (!path) path = "";
    // Clears the inside of the path box to the right of the separator, x 65 to 623 and y 49 to 63.
    KVX_engine::kvxline_block_fill_to_pixbuf(window_pixbuf, 65, 49, 559, 15, 0, 0, 0);
    // The text is right-aligned at right. A 200-pixel path ends at 267 and so starts at 67; a
    // 700-pixel path ends at 624.
    int right = 67 + font_engine->get_string_length_in_pxls(path);
    if (right > 624) right = 624; // a long path shows its end
    font_engine->draw_clipped_string_to_pixbufR(window_pixbuf, path, right, 61, 48, 64, 64, 624, 255, 255, 255,
                                                kPathChars);
    queue_path_line();
}

// Called with y = text_y - 13, so the tip sits at column x + 10, row text_y - 5, and the base is
// at column x + 7.
void CLoadFileSelector::draw_dir_icon(kvx_pixbuf* pixbuf, int x, int y) {
    // A small triangle pointing right: the tip at column x + 10.
    for (int i = 0; i < 4; ++i)
        KVX_engine::kvxline_draw_line_on_pixbuf(pixbuf, x + 10 - i, y + 8 - i, x + 10 - i, y + 8 + i, 255, 176, 0, 175);
}

void CLoadFileSelector::redraw_file_list_scroller() {
    // The old handle is erased before the new one is drawn, and the scroller's area is then queued
    // on the window.
    scroller->undraw_scroller(window_pixbuf);
    scroller->draw_scroller(window_pixbuf);
    scroller->queue_scroller(window);
}

// ---- The list ----

void CLoadFileSelector::free_entries() {
    // Every slot is reset, which restores the null-name end mark and clears the positions and
    // highlights left by the last listing.
    for (kvx_file_entry& e : entries) {
        std::free(e.name);
        e = kvx_file_entry{};
    }
    visible_count = 0;
}

int CLoadFileSelector::list_height_for(int visible) const {
    // At least the height of the viewport at magnification 1.
    const int minimum = style.list_box_bottom - 84;
    // With the default list_box_bottom of 384 the minimum is 300: 10 shown entries give 162 and so
    // 300, while 30 give 482.
    const int height = kRowHeight * visible + 2;
    return height < minimum ? minimum : height;
}

void CLoadFileSelector::draw_list_entries(kvx_pixbuf* pixbuf, bool with_highlights) {
    // Directories get the mark at x 16, left of the names at x 32.
    for (const kvx_file_entry& e : entries) {
        if (!e.name) break;
        if (e.hidden) continue;
        if (is_directory(e.mode)) draw_dir_icon(pixbuf, 16, e.text_y - 13);
        if (with_highlights && e.highlighted)
            font_engine->draw_string_to_pixbuf(pixbuf, e.name, e.text_x, e.text_y, 218, 120, 4, kNameChars);
        else
            font_engine->draw_string_to_pixbuf(pixbuf, e.name, e.text_x, e.text_y, 255, 255, 255, kNameChars);
    }
}

// Draws the visible entries at their recorded places into a new list drawable.
kvx_pixmap* CLoadFileSelector::render_list(int height, int* width, int* drawable_height) {
    *width = *drawable_height = 0;
    // The entries are drawn unscaled into a 608-wide pixbuf and then stretched by the
    // magnification into the drawable. The pixbuf is freed on both paths.
    kvx_pixbuf* pixbuf = KVX_engine::kvx_pixbuf_new_with_allocation(kListWidth, height, window);
    if (!pixbuf) return nullptr;
    const float m = magnification;
    const int w = kvx_scaled_end((float)kListWidth, m);
    int h = kvx_scaled_end((float)height, m);
    if (h > kMaxDrawableRows) h = kMaxDrawableRows;
    kvx_pixmap* drawable = engine->kvx_pixmap_create_fixed(w, h);
    if (drawable) {
        draw_list_entries(pixbuf, false);
        engine->kvx_stretch_blit_pixbuf_CATROM2(pixbuf, drawable, 0, 0, w, h, 0, 0, m);
        *width = w;
        *drawable_height = h;
    }
    KVX_engine::kvx_pixbuf_destroy_with_allocation(pixbuf);
    return drawable;
}

kvx_pixmap* CLoadFileSelector::list_dir(const char* path, kvx_pixmap* old_drawable, int* width, int* height) {
    // The old drawable is destroyed before anything else, so the caller must replace every copy of
    // it with the result, even on failure.
    engine->kvx_pixmap_destroy(old_drawable);
    engine->kvx_set_busy_cursor(window, true);
    // The old entries go first, so a directory that cannot be opened leaves an empty list.
    free_entries();
    *width = *height = 0;

    DIR* dir = opendir(path);
    if (!dir) {
        engine->kvx_set_busy_cursor(window, false);
        return nullptr;
    }
    int count = 0;
    // Names beyond the entry limit are left out. A failed copy ends the listing with the entries
    // read so far, because its null name becomes the end mark.
    while (count < KVX_FILE_SELECTOR_MAX_ENTRIES) {
        const dirent* d = readdir(dir);
        if (!d) break;
        kvx_file_entry& e = entries[count];
        e.name = strdup(d->d_name);
        if (!e.name) break;
        struct stat st;
        // Relative to the listed directory, following links; a dangling link is a file.
        e.mode = fstatat(dirfd(dir), d->d_name, &st, 0) == 0 ? (int32_t)st.st_mode : 0;
        e.hidden = is_hidden_name(e.name);
        if (!e.hidden) ++visible_count;
        ++count;
    }
    closedir(dir);

    // Sorting first lets the shown entries take baselines 16, 32, 48 and so on in sorted order;
    // hidden entries get no position.
    lex_sort_names();
    int baseline = kRowHeight;
    for (kvx_file_entry& e : entries) {
        if (!e.name) break;
        if (e.hidden) continue;
        e.text_x = 32;
        e.text_y = baseline;
        e.text_width = font_engine->get_string_length_in_pxls(e.name);
        baseline += kRowHeight;
    }
    kvx_pixmap* drawable = render_list(list_height_for(visible_count), width, height);
    engine->kvx_set_busy_cursor(window, false);
    return drawable;
}

void CLoadFileSelector::lex_sort_names() {
    // A bubble sort that remembers its last swap: entries from that swap onwards are in place, so
    // the next pass stops there. For a file b.txt and directories src and a, the first pass gives
    // src, a, b.txt with its last swap at 2. The second pass swaps the pair at 1 and ends with a,
    // src, b.txt.
    int limit = KVX_FILE_SELECTOR_MAX_ENTRIES;
    for (;;) {
        int last_swap = 0;
        for (int i = 1; i < limit; ++i) {
            kvx_file_entry& a = entries[i - 1];
            kvx_file_entry& b = entries[i];
            // Null names are skipped; since names fill from index 0, only pairs inside the list
            // are compared.
            if (!a.name || !b.name) continue;
            const bool dir_a = is_directory(a.mode), dir_b = is_directory(b.mode);
            if ((dir_b && !dir_a) || (dir_a == dir_b && strnatcmp(a.name, b.name) > 0)) {
                // Only mode, name and hidden move; positions are set after sorting, and the
                // listing has already cleared the highlights.
                std::swap(a.mode, b.mode);
                std::swap(a.name, b.name);
                std::swap(a.hidden, b.hidden);
                last_swap = i;
            }
        }
        if (last_swap <= 1) return;
        limit = last_swap;
    }
}

void CLoadFileSelector::refresh_file_list() {
    // Needs an existing listing. The same entries are redrawn with highlights into the current
    // drawable, and the caller then redraws the viewport.
    if (!list_drawable) return;
    kvx_pixbuf* pixbuf = KVX_engine::kvx_pixbuf_new_with_allocation(kListWidth, list_height_for(visible_count), window);
    if (!pixbuf) return;
    draw_list_entries(pixbuf, true);
    engine->kvx_stretch_blit_pixbuf_CATROM2(pixbuf, list_drawable, 0, 0, list_width, list_height, 0, 0, magnification);
    KVX_engine::kvx_pixbuf_destroy_with_allocation(pixbuf);
}

void CLoadFileSelector::list_current_directory() {
    list_drawable = list_dir("./", list_drawable, &list_width, &list_height);
    if (!list_drawable) {
        // A directory that cannot be listed shows an empty list: the old
        // drawable is gone, so the viewport must never be left pointing at it.
        free_entries();
        list_drawable = render_list(list_height_for(0), &list_width, &list_height);
    }
    viewport->set_port_drawable(list_drawable);
    viewport->set_x_size(list_width);
    viewport->set_y_size(list_height);
    float scale = 100.0f;
    // The handle shows the share of the list that fits. A 304-row scroller over a 642-row list
    // gives about 47.4, and dividing by the magnification undoes the scaled height. A 300-row list
    // gives 101.3, which is cut to 100.
    if (list_height > 0) scale = (float)scroller_height() / ((float)list_height / magnification) * 100.0f;
    if (scale > 100.0f) scale = 100.0f;
    scroller->set_scroller_scale(scale);
    scroller->set_scroller_value(0.0f);
}

void CLoadFileSelector::configure_file_list_viewport() {
    // Lists the current directory, then redraws the scroller with its new scale and the viewport
    // with the new list.
    list_current_directory();
    redraw_file_list_scroller();
    viewport->redraw_viewport(window);
}

char* CLoadFileSelector::get_filename_at_position(int x, int y, int* index) {
    // Coordinates already translated by the viewport are divided back to unscaled list pixels. A
    // row covers the 16 pixels above its baseline with both ends included, so y 16 hits the first
    // entry before the second.
    const int ux = (int)((float)x / magnification), uy = (int)((float)y / magnification);
    for (int i = 0; i < KVX_FILE_SELECTOR_MAX_ENTRIES; ++i) {
        const kvx_file_entry& e = entries[i];
        if (!e.name) break;
        if (e.hidden) continue;
        // Points left of the text hit too, the folder mark among them.
        if (e.text_y - kRowHeight <= uy && uy <= e.text_y && ux < e.text_x + e.text_width) {
            *index = i;
            return e.name;
        }
    }
    *index = 0;
    return nullptr;
}

void CLoadFileSelector::set_filename_highlight(int index) {
    clear_filename_highlights();
    if (index >= 0 && index < KVX_FILE_SELECTOR_MAX_ENTRIES) entries[index].highlighted = true;
}

void CLoadFileSelector::clear_filename_highlights() {
    for (kvx_file_entry& e : entries) e.highlighted = false;
}

// ---- Handlers ----

bool CLoadFileSelector::scroller_button_action(int x, int y) {
    // Troughs are tested before arrows. After any move, the scroller takes its value back from the
    // viewport so the handle matches the list.
    if (scroller->test_trough_upper_clicked(x, y))
        viewport->move_port_pageup(window);
    else if (scroller->test_trough_lower_clicked(x, y))
        viewport->move_port_pagedown(window);
    else if (scroller->test_upper_arrow_clicked(x, y))
        viewport->move_port_chunk_up(kArrowRows, window);
    else if (scroller->test_lower_arrow_clicked(x, y))
        viewport->move_port_chunk_down(kArrowRows, window);
    else
        return false;
    scroller->set_scroller_value(viewport->get_viewport_y_value());
    redraw_file_list_scroller();
    return true;
}

void CLoadFileSelector::button_press_handler(int x, int y, int button) {
    if (!window_pixbuf) return;
    // List focus is dropped on every press and set again only when the press lands in the
    // viewport, so double_click_handler can tell whether the last press hit the list.
    viewport->set_control_has_focus(false);
    if (button == 4 || button == 5) {
        if (button == 4)
            viewport->move_port_chunk_up(kWheelRows, window);
        else
            viewport->move_port_chunk_down(kWheelRows, window);
        scroller->set_scroller_value(viewport->get_viewport_y_value());
        redraw_file_list_scroller();
        return;
    }
    if (button != 1) return;

    CWireFramePushButton* buttons[2] = {ok_button, cancel_button};
    bool handled = false;
    for (CWireFramePushButton* b : buttons) {
        // A press on OK or CANCEL only shows the button pressed and gives it focus; the release
        // decides what happens.
        if (handled || !b->test_clicked(x, y)) continue;
        b->set_button_has_focus(true);
        b->set_state(true);
        b->undraw_pushbutton(window_pixbuf);
        b->draw_pushbutton(window_pixbuf);
        b->queue_pushbutton(window);
        handled = true;
    }
    // Troughs and arrows act at once. A press anywhere else on the scroller gives it focus, so
    // that motion_notify_handler drags the handle.
    if (!handled) handled = scroller_button_action(x, y);
    if (!handled && scroller->test_control_clicked(x, y)) {
        scroller->set_control_has_focus(true);
        handled = true;
    }
    if (!handled && viewport->test_control_clicked(x, y)) {
        viewport->set_control_has_focus(true);
        int index = 0;
        const char* name =
            get_filename_at_position(viewport->get_translated_x_coord(x), viewport->get_translated_y_coord(y), &index);
        // chdir changes the current directory of the whole process; "." relists the same place and
        // ".." goes up.
        if (name && is_directory(entries[index].mode)) {
            // The name is freed by the listing: change directory first.
            if (chdir(name) != 0) {
                // Gone or not enterable: the listing below shows where we still are.
            }
            // The list scrolls back to the top, and any file chosen in the old directory is
            // forgotten.
            reset_viewport_geometry();
            list_current_directory();
            redraw_file_list_scroller();
            draw_path_onto_text_entry(current_directory().c_str());
            std::free(selected_path);
            selected_path = nullptr;
        } else if (name && !style.choose_folders) {
            set_filename_highlight(index);
            refresh_file_list();
            // The chosen file gets its full path: /tmp and a.wav give /tmp/a.wav, while the root
            // directory gives /a.wav rather than //a.wav.
            const std::string directory = current_directory();
            std::free(selected_path);
            selected_path = nullptr;
            // Without a current directory there is no full path to answer.
            if (!directory.empty())
                selected_path = copy_of(directory == "/" ? std::string("/") + name : directory + "/" + name);
            draw_path_onto_text_entry(selected_path ? selected_path : "");
        } else if (!name) {
            // A click past the names clears the highlight but leaves selected_path, and the path
            // line, as they were.
            clear_filename_highlights();
            refresh_file_list();
            queue_path_line();
        }
        viewport->redraw_viewport(window);
    }
    // The press position is stored so that motion_notify_handler can take deltas from it.
    engine->init_mouse(x, y);
}

void CLoadFileSelector::motion_notify_handler(int x, int y) {
    if (!window_pixbuf) return;
    const int dy = engine->get_mouse_delta_y(y);
    (void)engine->get_mouse_delta_x(x); // keeps the stored position
    // Only a drag that began on the scroller moves the list: the handle value changes by the
    // vertical delta, and the viewport follows it.
    if (!scroller->get_control_focus()) return;
    scroller->update_scroller_value(dy);
    viewport->update_y_value(scroller->get_scroller_value(), window);
    redraw_file_list_scroller();
}

void CLoadFileSelector::button_release_handler(int, int, int) {
    if (!window_pixbuf) return;
    scroller->set_control_has_focus(false);
    ok_button->set_button_has_focus(false);
    cancel_button->set_button_has_focus(false);
    // An armed button acts on release even when the pointer has left it. The window is closed
    // before the callback runs.
    if (ok_button->get_state()) {
        ok_button->set_state(false);
        close_file_selector_window();
        // A folder chooser answers the current directory at the moment of release, or null when
        // that directory no longer exists.
        if (style.choose_folders) {
            std::free(selected_path);
            const std::string directory = current_directory();
            selected_path = directory.empty() ? nullptr : copy_of(directory);
        }
        if (ok_callback) ok_callback(selected_path, user_data);
    } else if (cancel_button->get_state()) {
        cancel_button->set_state(false);
        close_file_selector_window();
        if (cancel_callback) cancel_callback(nullptr, user_data);
    }
}

void CLoadFileSelector::double_click_handler(int x, int y, int) {
    if (!window_pixbuf) return;
    // The first click of the pair has already selected the file, so a double click on the list
    // confirms it as OK does. On a directory it does nothing more, because entering the directory
    // cleared the selection. Elsewhere it counts as one more trough or arrow click.
    if (viewport->get_focus()) {
        if (!selected_path || style.choose_folders) return;
        close_file_selector_window();
        if (ok_callback) ok_callback(selected_path, user_data);
        return;
    }
    scroller_button_action(x, y);
}

void CLoadFileSelector::expose_handler(int x, int y, int w, int h) {
    if (!window_pixbuf) return;
    // The exposed part is restretched from the unscaled pixbuf and copied to the window; the
    // viewport then draws the list over its own part, so the list stays on top.
    engine->kvx_stretch_blit_pixbuf_CATROM2(window_pixbuf, window_drawable, x, y, w, h, 0, 0, magnification);
    engine->kvx_draw_kvx_drawable(window, window_drawable, x, y, x, y, w, h);
    viewport->expose_viewport(window, x, y, w, h);
}

// ---- Trampolines ----

void CLoadFileSelector::static_button_press_callback(int x, int y, int button, int, void* data) {
    // data is the this pointer given to create_new_kvx_window when the window was opened.
    static_cast<CLoadFileSelector*>(data)->button_press_handler(x, y, button);
}

void CLoadFileSelector::static_button_release_callback(int x, int y, int button, int, void* data) {
    static_cast<CLoadFileSelector*>(data)->button_release_handler(x, y, button);
}

void CLoadFileSelector::static_motion_notify_callback(int x, int y, int, void* data) {
    static_cast<CLoadFileSelector*>(data)->motion_notify_handler(x, y);
}

void CLoadFileSelector::static_double_click_callback(int x, int y, int button, int, void* data) {
    static_cast<CLoadFileSelector*>(data)->double_click_handler(x, y, button);
}

void CLoadFileSelector::static_expose_callback(int x, int y, int w, int h, int, void* data) {
    static_cast<CLoadFileSelector*>(data)->expose_handler(x, y, w, h);
}

void CLoadFileSelector::static_window_destroy_callback(int, int, int, void* data) {
    static_cast<CLoadFileSelector*>(data)->window_destroy_handler();
}
