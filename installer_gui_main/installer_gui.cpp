// The installer's windows: their objects, drawing and the callbacks the
// toolkit runs on the GUI thread.
#include <string.h>

#include <cstdlib>

#include "installer_gui_main/installer_folder_chooser.h"
#include "installer_gui_main/installer_message_panel.h"
#include "installer_gui_main/installer_password_entry.h"
#include "installer_gui_main/installer_progress_bar.h"
#include "installer_gui_main/installer_state.h"
#include "resources/dunmere_images.h"
#include "ui/kvx_load_file_selector.h"
#include "ui/kvx_wireframe_pushbutton.h"

namespace {

// Keysym of the Return key; while the OK button is showing, it is the only key that does anything.
const unsigned keysym_return = 0xff0d;

// Frees a pixbuf with the call that matches how it was made: pixbufs from
// kvx_pixbuf_new_with_allocation take the allocation variant, and pixbufs decoded from inline
// images take the plain one. The pointer is then nulled, so a second call does nothing.
void destroy_pixbuf(kvx_pixbuf*& p, bool allocated) {
    if (!p) return;
    if (allocated)
        KVX_engine::kvx_pixbuf_destroy_with_allocation(p);
    else
        KVX_engine::kvx_pixbuf_destroy(p);
    p = nullptr;
}

// Nulls the pointer even when it was already null, so repeated frees are harmless.
void destroy_pixmap(kvx_pixmap*& p) {
    if (p) G_installer_engine->kvx_pixmap_destroy(p);
    p = nullptr;
}

// Stretches an area of a window's pixbuf into its pixmap and shows it.
void show_area(int window, kvx_pixbuf* pixbuf, kvx_pixmap* pixmap, int x, int y, int w, int h) {
    // Exposes can arrive before the draw_*_window_contents calls have made the buffers; those
    // areas are skipped.
    if (!pixbuf || !pixmap) return;
    // The pixbuf is made at the unscaled table size and the pixmap at the window size, so the blit
    // scales by G_gui.scale before the rectangle is copied to the same place on the window.
    G_installer_engine->kvx_stretch_blit_pixbuf_CATROM2(pixbuf, pixmap, x, y, w, h, 0, 0, G_gui.scale);
    G_installer_engine->kvx_draw_kvx_drawable(window, pixmap, x, y, x, y, w, h);
}

// Undraws before drawing, so shorter text leaves no old characters behind. Every caller already
// holds G_controls_mutex.
void redraw_entry_now() {
    G_gui.entry->undraw_password_entry(G_gui.main_pixbuf);
    G_gui.entry->draw_password_entry(G_gui.main_pixbuf);
    G_gui.entry->queue_password_entry(G_gui.main_window);
}

// ---- Splash window ----

void splash_configure_callback(int, int, int window, void*) {
    // A configure repaints the whole splash, because its size or placement may have changed.
    show_area(window, G_gui.splash_pixbuf, G_gui.splash_pixmap, 0, 0, G_gui.width, G_gui.height);
}

// An expose repaints only the uncovered rectangle.
void splash_expose_callback(int x, int y, int w, int h, int window, void*) {
    show_area(window, G_gui.splash_pixbuf, G_gui.splash_pixmap, x, y, w, h);
}

void splash_window_destroy_callback(int, int, int, void*) {}

// ---- Main window ----

void main_configure_callback(int, int, int, void*) {}

void main_expose_callback(int x, int y, int w, int h, int window, void*) {
    show_area(window, G_gui.main_pixbuf, G_gui.main_pixmap, x, y, w, h);
}

// Closing the main window raises the same abort flag that SIGINT and SIGTERM raise.
void main_window_destroy_callback(int, int, int, void*) {
    G_abort_requested = 1;
}

// A middle click over the password entry asks for the clipboard. A left click on the visible OK
// button only shows it pressed; the release completes the click.
void main_button_press_callback(int x, int y, int button, int window, void*) {
    bool paste = false;
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        if (button == 2 && G_gui.entry && G_gui.entry->password_entry_test_clicked(x, y)) paste = true;
        if (button == 1 && G_gui.ok_button && !G_gui.ok_button->get_button_hidden() &&
            G_gui.ok_button->test_clicked(x, y)) {
            G_gui.ok_button->set_button_has_focus(true);
            G_gui.ok_button->set_state(true);
            G_gui.ok_button->set_control_dirty(true);
            G_gui_needs_update = 1;
        }
    }
    // The clipboard request is made after the lock is released. Its data comes back through
    // main_selection_callback, which takes the same mutex.
    if (paste) G_installer_engine->convert_KVX_clipboard_data(window);
}

// The release is not tested against the button's area. Once a left press has set the button's
// state, releasing button 1 anywhere asks to exit; releases without that press do nothing.
void main_button_release_callback(int, int, int button, int, void*) {
    std::lock_guard<std::mutex> lock(G_controls_mutex);
    if (button != 1 || !G_gui.ok_button || !G_gui.ok_button->get_state()) return;
    G_gui.ok_button->set_button_has_focus(false);
    G_gui.ok_button->set_state(false);
    G_gui.ok_button->set_control_dirty(true);
    G_gui_needs_update = 1;
    G_exit_requested = 1;
}

void main_keypress_callback(char* text, unsigned keysym, unsigned, int, void*) {
    std::lock_guard<std::mutex> lock(G_controls_mutex);
    if (!G_gui.entry) return;
    // With the OK button absent or hidden, the window is still asking for the password, so each
    // key goes to the entry. A true return from send_keypress means the password was submitted;
    // otherwise the entry is redrawn at once so the typed character shows without waiting for the
    // update pass.
    if (!G_gui.ok_button || G_gui.ok_button->get_button_hidden()) {
        if (G_gui.entry->send_keypress((int)keysym, text ? text : ""))
            G_password_submitted = 1;
        else
            redraw_entry_now();
    } else if (keysym == keysym_return) {
        G_exit_requested = 1;
    }
}

void main_selection_callback(unsigned char* bytes, int, void*) {
    if (!bytes) return;
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        if (G_gui.entry) {
            // The pasted text replaces the whole entry, not the part at a cursor.
            G_gui.entry->set_text(reinterpret_cast<const char*>(bytes));
            G_gui.entry->set_control_dirty(true);
        }
        G_gui_needs_update = 1;
    }
    explicit_bzero(bytes, strlen(reinterpret_cast<char*>(bytes))); // a pasted password leaves no copy
    KVX_engine::free_clipboard_data(bytes);
}

// Runs on every engine update. exchange(0) reads and clears G_gui_needs_update in one step, so a
// flag raised after that read is kept for the next call instead of being lost.
bool main_gui_update_callback(void*) {
    std::lock_guard<std::mutex> lock(G_controls_mutex);
    kvx_pixbuf* pb = G_gui.main_pixbuf;
    int window = G_gui.main_window;
    // Nothing is drawn until the main pixbuf and the panel exist.
    if (!pb || !G_gui.panel) return true;
    if (G_gui_needs_update.exchange(0)) {
        // The panel goes first because it repaints its whole area in black and background, and the
        // controls draw over it.
        if (G_gui.panel->get_control_dirty()) {
            G_gui.panel->draw_message_panel(pb);
            G_gui.panel->queue_message_panel(window);
            G_gui.panel->set_control_dirty(false);
        }
        if (G_gui.entry->get_control_dirty()) {
            redraw_entry_now();
            G_gui.entry->set_control_dirty(false);
        }
        if (G_gui.progress->get_control_dirty()) {
            G_gui.progress->undraw_progress_bar(pb);
            G_gui.progress->draw_progress_bar(pb);
            G_gui.progress->queue_progress_bar(window);
            G_gui.progress->set_control_dirty(false);
        }
        if (G_gui.ok_button->get_control_dirty()) {
            G_gui.ok_button->undraw_pushbutton(pb); // both do nothing while hidden
            G_gui.ok_button->draw_pushbutton(pb);
            G_gui.ok_button->queue_pushbutton(window);
            G_gui.ok_button->set_control_dirty(false);
        }
    }
    // Sweep mode animates, so the bar is redrawn on every call whether or not anything was
    // flagged.
    if (G_gui.progress->get_progress_bar_mode() == CProgressBar::mode_sweep) {
        G_gui.progress->undraw_progress_bar(pb);
        G_gui.progress->draw_progress_bar(pb);
        G_gui.progress->queue_progress_bar(window);
    }
    return true;
}

} // namespace

void register_splash_callbacks(int window) {
    KVX_engine* e = G_installer_engine;
    e->register_configure_callback(window, splash_configure_callback);
    e->register_expose_callback(window, splash_expose_callback);
    e->register_window_destroy_callback(window, splash_window_destroy_callback);
}

// Keypresses are registered separately by register_main_keypress_callback.
void register_main_callbacks(int window) {
    KVX_engine* e = G_installer_engine;
    e->register_button_press_callback(window, main_button_press_callback);
    e->register_button_release_callback(window, main_button_release_callback);
    e->register_configure_callback(window, main_configure_callback);
    e->register_expose_callback(window, main_expose_callback);
    e->register_selection_callback(window, main_selection_callback);
    e->register_window_destroy_callback(window, main_window_destroy_callback);
    e->register_gui_update_callback(window, main_gui_update_callback);
}

void register_main_keypress_callback(int window) {
    G_installer_engine->register_keypress_callback(window, main_keypress_callback);
}

// OK stores the chosen folder and its identity through dir_ok_callback; cancel only raises
// G_user_cancelled.
void register_folder_chooser_callbacks() {
    G_gui.chooser->register_ok_callback(dir_ok_callback, nullptr);
    G_gui.chooser->register_cancel_callback(dir_cancel_callback, nullptr);
}

// The first call decodes the splash image; later calls move the existing pixbuf onto the current
// splash window. Returns 0 when the picture exists and -1 when decoding failed.
int create_splash_gui_objects() {
    if (!G_gui.splash_picture)
        G_gui.splash_picture =
            KVX_engine::kvx_pixbuf_new_from_inline(dunmere_installer_splash_image, G_gui.splash_window);
    else
        KVX_engine::kvx_pixbuf_reparent(G_gui.splash_picture, G_gui.splash_window);
    return G_gui.splash_picture ? 0 : -1;
}

void free_splash_gui_objects() {
    destroy_pixbuf(G_gui.splash_picture, false);
    destroy_pixbuf(G_gui.splash_pixbuf, true);
    destroy_pixmap(G_gui.splash_pixmap);
}

// Buffers are made lazily, the pixbuf at the splash size and the pixmap at the window size. The
// picture is then copied in at the origin at its own full size.
void draw_splash_window_contents() {
    if (!G_gui.splash_pixbuf)
        G_gui.splash_pixbuf = KVX_engine::kvx_pixbuf_new_with_allocation(
            installer_constants.splash_width, installer_constants.splash_height, G_gui.splash_window);
    if (!G_gui.splash_pixmap)
        G_gui.splash_pixmap = G_installer_engine->kvx_pixmap_create_fixed(G_gui.width, G_gui.height);
    if (G_gui.splash_pixbuf && G_gui.splash_picture)
        KVX_engine::kvx_combine_pixbuf_fixed(G_gui.splash_picture, G_gui.splash_pixbuf, 0, 0, 0, 0,
                                             G_gui.splash_picture->width, G_gui.splash_picture->height);
}

// Each object is created only when missing, so calling again after a partial failure fills only
// the gaps. Returns -1 while any of the six is still null.
int create_installer_gui_objects() {
    std::lock_guard<std::mutex> lock(G_controls_mutex);
    KVX_engine* e = G_installer_engine;
    KVX_font_engine* f = G_installer_font_engine;
    if (!G_gui.panel) G_gui.panel = new CMessagePanel(e, f);
    if (!G_gui.entry) G_gui.entry = new CPasswordEntry(e, f);
    if (!G_gui.progress) G_gui.progress = new CProgressBar(e, f);
    if (!G_gui.ok_button) G_gui.ok_button = new CWireFramePushButton(e, f);
    if (!G_gui.chooser) G_gui.chooser = new CLoadFileSelector(e, f, installer_folder_chooser_style);
    if (!G_gui.background)
        G_gui.background =
            KVX_engine::kvx_pixbuf_new_from_inline(dunmere_installer_background_image, G_gui.main_window);
    else
        KVX_engine::kvx_pixbuf_reparent(G_gui.background, G_gui.main_window);
    bool complete =
        G_gui.panel && G_gui.entry && G_gui.progress && G_gui.ok_button && G_gui.chooser && G_gui.background;
    return complete ? 0 : -1;
}

// Each pointer is nulled after deletion, so a later create call rebuilds it and a repeated free
// does nothing.
void free_installer_gui_objects() {
    std::lock_guard<std::mutex> lock(G_controls_mutex);
    delete G_gui.chooser;
    G_gui.chooser = nullptr;
    delete G_gui.panel;
    G_gui.panel = nullptr;
    delete G_gui.entry;
    G_gui.entry = nullptr;
    delete G_gui.progress;
    G_gui.progress = nullptr;
    delete G_gui.ok_button;
    G_gui.ok_button = nullptr;
    destroy_pixbuf(G_gui.background, false);
    destroy_pixbuf(G_gui.icon, false);
    destroy_pixbuf(G_gui.main_pixbuf, true);
    destroy_pixmap(G_gui.main_pixmap);
}

// Makes the window's buffers on first use and paints the panel once so the first expose has an
// image to show.
void draw_installer_window_contents() {
    std::lock_guard<std::mutex> lock(G_controls_mutex);
    if (!G_gui.main_pixbuf)
        G_gui.main_pixbuf = KVX_engine::kvx_pixbuf_new_with_allocation(
            installer_constants.main_width, installer_constants.main_height, G_gui.main_window);
    if (!G_gui.main_pixmap) G_gui.main_pixmap = G_installer_engine->kvx_pixmap_create_fixed(G_gui.width, G_gui.height);
    if (G_gui.main_pixbuf && G_gui.panel) G_gui.panel->draw_message_panel(G_gui.main_pixbuf);
}

// Lays out the controls and writes the opening message. The entry, progress bar and OK button
// share one spot: centred, with their bottom edge 24 pixels above the window's bottom. For
// example, a 200 x 24 control in a 640 x 432 window sits at (220, 384). The bar and button start
// hidden and the entry has focus, so the first stage asks for a password.
int init_installer_gui() {
    std::lock_guard<std::mutex> lock(G_controls_mutex);
    const installer_constants_table& c = installer_constants;
    const float s = G_gui.scale;
    auto centred_x = [&](int w) { return (c.main_width - w) / 2; };
    auto bottom_y = [&](int h) { return c.main_height - 24 - h; };

    CMessagePanel* panel = G_gui.panel;
    panel->set_background_pixbuf(G_gui.background);
    panel->set_x_size(c.main_width);
    panel->set_y_size(c.main_height);
    panel->set_magnification(s);

    CPasswordEntry* entry = G_gui.entry;
    entry->set_password_entry_pos_x(centred_x(c.entry_width));
    entry->set_password_entry_pos_y(bottom_y(c.entry_height));
    entry->set_password_entry_size_x(c.entry_width);
    entry->set_password_entry_size_y(c.entry_height);
    entry->set_background_colour(c.entry_background.r, c.entry_background.g, c.entry_background.b);
    entry->set_normal_colour(c.entry_normal_text.r, c.entry_normal_text.g, c.entry_normal_text.b);
    entry->set_focus_colour(c.entry_focus_text.r, c.entry_focus_text.g, c.entry_focus_text.b);
    entry->set_password_entry_has_focus(true);
    entry->set_magnification(s);

    CProgressBar* bar = G_gui.progress;
    bar->set_progress_bar_pos_x(centred_x(c.progress_width));
    bar->set_progress_bar_pos_y(bottom_y(c.progress_height));
    bar->set_progress_bar_size_x(c.progress_width);
    bar->set_progress_bar_size_y(c.progress_height);
    bar->set_background_colour(c.progress_background.r, c.progress_background.g, c.progress_background.b);
    bar->set_bar_colour(c.progress_bar.r, c.progress_bar.g, c.progress_bar.b);
    bar->set_text_colour(c.progress_text.r, c.progress_text.g, c.progress_text.b);
    bar->set_progress_bar_hidden(true);
    bar->set_magnification(s);

    CWireFramePushButton* ok = G_gui.ok_button;
    ok->set_x_pos(centred_x(c.ok_width));
    ok->set_y_pos(bottom_y(c.ok_height));
    ok->set_x_size(c.ok_width);
    ok->set_y_size(c.ok_height);
    ok->set_background_colour(c.ok_background.r, c.ok_background.g, c.ok_background.b);
    ok->set_frame_colour(c.ok_frame.r, c.ok_frame.g, c.ok_frame.b);
    ok->set_highlight_colour(c.ok_highlight.r, c.ok_highlight.g, c.ok_highlight.b);
    ok->set_text_colour(c.ok_text.r, c.ok_text.g, c.ok_text.b);
    ok->set_text_highlight_colour(255, 255, 255);
    ok->set_button_text("OK");
    ok->set_state(false);
    ok->set_button_has_focus(false);
    ok->set_magnification(s);
    ok->set_button_hidden(true);

    G_gui.chooser->set_magnification(s);

    // Each two-argument set_line_text keeps the line's mode, which is centred after construction.
    // Returns 0 only with sudo or su; otherwise the panel explains why nothing can be installed
    // and the result is -1.
    switch (G_auth_method) {
    case auth_sudo:
    case auth_su:
        panel->set_line_text(G_installer_header, 0);
        panel->set_line_text("To authenticate the installation", 2);
        panel->set_line_text(G_auth_method == auth_sudo ? "please enter your user password"
                                                        : "please enter the admin / root password",
                             3);
        return 0;
    default:
        panel->set_line_text(G_installer_header, 0);
        panel->set_line_text("** ERROR **", 2);
        panel->set_line_text("Unable to find a working authentication method", 3);
        panel->set_line_text("on this system.  A working sudo configuration", 4);
        panel->set_line_text("or a root / admin user account is required", 5);
        panel->set_line_text("The installation could not complete", 7);
        return -1;
    }
}
