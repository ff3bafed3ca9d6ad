// The install flow on the main thread: splash, main window, lock, password,
// unpacking, folder choice, privileged copy, completion.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "installer_gui_main/installer_message_panel.h"
#include "installer_gui_main/installer_password_entry.h"
#include "installer_gui_main/installer_payload.h"
#include "installer_gui_main/installer_progress_bar.h"
#include "installer_gui_main/installer_state.h"
#include "installer_gui_main/payload_leftovers.h"
#include "installer_gui_main/su_auth.h"
#include "installer_gui_main/sudo_auth.h"
#include "resources/dunmere_images.h"
#include "ui/kvx_load_file_selector.h"
#include "ui/kvx_wireframe_pushbutton.h"

namespace {

// check_lock_file copies the refused path here, cut to 1023 bytes, and run_flow passes it to
// show_lock_refusal; it stays empty while no lock is refused.
char refused_lock_path[1024]; // the lock held elsewhere, named in the refusal

// One panel entry: line is the panel row, text is borrowed and must stay valid until set_panel has
// used it, and mode goes to set_line_text unchanged.
struct panel_line {
    int line;
    const char* text;
    int mode;
};

// Replaces the panel's text; the caller holds G_controls_mutex.
void set_panel(const std::vector<panel_line>& lines) {
    // Clearing first leaves every row that is not in lines blank, rather than keeping an earlier
    // text.
    G_gui.panel->clear_all_lines();
    for (const panel_line& l : lines) G_gui.panel->set_line_text(l.text, l.line, l.mode);
}

// Shaped as the callback of remove_dead_payload_folders: it is called once per folder removed, and
// the context pointer is unused.
void report_removed_leftover(const char* path, void*) {
    installer_log("** INFO ** %s: Removed the temporary files an earlier run left in %s\n", G_installer_title, path);
}

// Shows two failure lines under the header, hides the progress bar and puts it back in fill mode,
// then deletes the unpacked payload once the mutex is released.
void show_failure(const char* first, const char* second) {
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        set_panel({{0, G_installer_header, 0}, {2, first, 0}, {3, second, 0}});
        G_gui.progress->set_progress_bar_hidden(true);
        G_gui.progress->set_progress_bar_mode(CProgressBar::mode_fill);
        G_gui.panel->set_control_dirty(true);
    }
    // Raised only after the controls have changed, so the redraw it asks for sees the new panel.
    G_gui_needs_update = 1;
    remove_temp_files();
}

// A null label keeps the current label; run_flow passes values from 0.0 at the start of a step to
// 1.0 when it is done.
void set_progress(const char* label, float value, int mode) {
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        if (label) G_gui.progress->set_label_text(label);
        G_gui.progress->set_progress_bar_value(value);
        G_gui.progress->set_progress_bar_mode(mode);
        G_gui.progress->set_control_dirty(true);
    }
    G_gui_needs_update = 1;
}

// Progress callback of G_payload_file.write: step index of total becomes the bar fraction, so step
// 3 of 12 gives 0.25. The 20 ms pause makes each step last at least that long.
void unpack_progress(size_t index, size_t total, void*) {
    set_progress(nullptr, (float)index / (float)total, CProgressBar::mode_fill);
    usleep(20000);
}

// Waits, looking every 10 ms, until flag is set; false when the abort flag came first.
bool wait_for(const std::atomic<int>& flag) {
    // Abort is tested before flag, so when both are set the wait reports the abort.
    for (;;) {
        if (G_abort_requested) return false;
        if (flag) return true;
        usleep(10000);
    }
}

// Shows the OK button, then waits for the exit request or an abort. Each ending of the flow that
// leaves a message on screen comes here, so the message stays up until the user answers.
void end_of_flow() {
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        G_gui.ok_button->set_button_hidden(false);
        G_gui.ok_button->set_control_dirty(true);
    }
    G_gui_needs_update = 1;
    register_main_keypress_callback(G_gui.main_window); // Return ends the run on every way here
    if (!wait_for(G_exit_requested)) return;
}

// Places a window of the scaled size centred on the screen and fixes its size there.
void place_window(int window, int x, int y) {
    // The scale is 1 because G_gui.width and height are already scaled; equal minimum and maximum
    // sizes fix the window at that size.
    G_installer_engine->set_kvx_window_scale_factor(window, 1.0f);
    G_installer_engine->set_kvx_window_size_policy(G_gui.width, G_gui.height, G_gui.width, G_gui.height, 0, 0, x, y,
                                                   window);
}

// The splash stays up for splash_seconds in a plain sleep that an abort does not cut short. Its
// window and objects are then released, and splash_window goes back to -1.
bool show_splash(int x, int y) {
    KVX_engine* e = G_installer_engine;
    G_gui.splash_window = e->create_new_kvx_window(x, y, G_gui.width, G_gui.height, true, 1.0f, nullptr);
    if (G_gui.splash_window < 0) {
        installer_log("** ERROR ** %s: Could not create splash screen windown", G_installer_title);
        return false;
    }
    place_window(G_gui.splash_window, x, y);
    char splash_class[] = "zelk-inst-splash";
    e->set_kvx_window_class(splash_class, G_gui.splash_window);
    e->set_kvx_window_on_top(G_gui.splash_window);
    e->set_kvx_window_type_wm_splash(G_gui.splash_window);
    e->select_kvx_input_events(G_gui.splash_window);
    if (create_splash_gui_objects() != 0) {
        installer_log("** ERROR ** %s: Unable to allocate memory for splash screen GUI objects\n", G_installer_title);
        return false;
    }
    draw_splash_window_contents();
    register_splash_callbacks(G_gui.splash_window);
    e->show_kvx_window(G_gui.splash_window);
    usleep((useconds_t)installer_constants.splash_seconds * 1000000u);
    e->destroy_kvx_window(G_gui.splash_window);
    G_gui.splash_window = -1;
    free_splash_gui_objects();
    return true;
}

// The main window; r receives init_installer_gui's result.
bool show_main_window(int x, int y, int* r) {
    KVX_engine* e = G_installer_engine;
    G_gui.main_window = e->create_new_kvx_window(x, y, G_gui.width, G_gui.height, 1.0f, nullptr);
    if (G_gui.main_window < 0) {
        installer_log("** ERROR ** %s: Could not create GUI window\n", G_installer_title);
        return false;
    }
    place_window(G_gui.main_window, x, y);
    char main_class[] = "zelk-installer";
    e->set_kvx_window_class(main_class, G_gui.main_window);
    // The icon is made only once and kept in G_gui.icon, so a later call reuses it.
    if (!G_gui.icon)
        G_gui.icon = KVX_engine::kvx_pixbuf_new_from_inline(dunmere_installer_icon_image, G_gui.main_window);
    if (G_gui.icon) e->set_kvx_window_icon(G_gui.icon, G_gui.main_window);
    e->set_kvx_window_title(G_gui.main_window, G_installer_title);
    e->select_kvx_input_events(G_gui.main_window);
    if (create_installer_gui_objects() != 0) {
        installer_log("** ERROR ** %s: Unable to allocate memory for GUI objects\n", G_installer_title);
        return false;
    }
    *r = init_installer_gui();
    // init_installer_gui has run before the first drawing, but its result is only handed back;
    // run_flow acts on it after the payload check.
    draw_installer_window_contents();
    register_main_callbacks(G_gui.main_window);
    // The update interval is divided by the measured tick: it is 50 when a tick is 1 ms and 25
    // when a tick is 2 ms.
    e->set_gui_update_interval(50 / G_ms_per_tick);
    // All callbacks, including the folder chooser's, are registered before the window is shown.
    register_folder_chooser_callbacks();
    e->show_kvx_window(G_gui.main_window);
    return true;
}

// The password loop; true once a password is accepted, false when the run
// ends here (aborted, or a check that could not be made, shown until OK).
bool ask_for_password() {
    // Each round marks the entry for redraw and re-registers the Return key, then blocks until a
    // password is submitted or the run is aborted.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(G_controls_mutex);
            G_gui.entry->set_control_dirty(true);
        }
        G_gui_needs_update = 1;
        register_main_keypress_callback(G_gui.main_window);
        if (!wait_for(G_password_submitted)) return false;
        {
            std::lock_guard<std::mutex> lock(G_controls_mutex);
            // Focus is taken from the entry for the length of the check; after a wrong password,
            // check_password_step gives it back.
            G_gui.entry->set_password_entry_has_focus(false);
            G_gui.entry->set_control_dirty(true);
        }
        G_gui_needs_update = 1;
        switch (check_password_step()) {
        case AuthOutcome::accepted: return true;
        // A failed check has already shown its message. end_of_flow keeps it up until OK, and
        // false tells run_flow to stop without another message.
        case AuthOutcome::failed: end_of_flow(); return false;
        case AuthOutcome::wrong_password: break;
        }
        // The flag is cleared only after a wrong password, so the next round waits for a new
        // submission rather than counting the old one.
        G_password_submitted = 0;
        if (G_abort_requested) return false;
    }
}

// The folder and the file name of a lock path, for the refusal texts.
void split_lock_path(const char* path, std::string* folder, std::string* name) {
    // For example, "/tmp/a.lock" gives "/tmp" and "a.lock", "/a.lock" gives "/" and "a.lock",
    // "a.lock" gives "." and "a.lock", and null gives "." and an empty name.
    std::string p = path ? path : "";
    size_t slash = p.rfind('/');
    *folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    *name = slash == std::string::npos ? p : p.substr(slash + 1);
}

// A panel text from line on: one too long for a panel line goes on at the next
// line, broken at its last blank that fits, so a long folder name stays whole.
void add_wrapped(std::vector<std::string>* texts, std::vector<int>* lines, int line, const std::string& text) {
    const size_t fits = MESSAGE_PANEL_LINE_SIZE - 2; // the panel keeps 62 bytes of a line
    // rfind starting at index fits finds a blank at position fits at most, so the first part is
    // never longer than fits. For example, an 80-byte text whose last blank within reach is at 50
    // becomes 50 bytes on line and 29 on line + 1.
    size_t blank = text.size() > fits ? text.rfind(' ', fits) : std::string::npos;
    // A text that fits, has no blank within reach, or has its only reachable blank at the start
    // stays whole on one line, even though the panel then cuts it.
    if (blank == std::string::npos || blank == 0) {
        texts->push_back(text);
        lines->push_back(line);
        return;
    }
    texts->push_back(text.substr(0, blank));
    lines->push_back(line);
    // Only one break is made: the rest goes to line + 1, whatever its length.
    texts->push_back(text.substr(blank + 1));
    lines->push_back(line + 1);
}

void run_flow() {
    // The tick is measured first, because abortable_sleep and the GUI update interval both divide
    // by it.
    G_ms_per_tick = calibrate_sleep_tick();
    // The flags are cleared so that nothing set before this run counts as a request in it.
    G_abort_requested = 0;
    G_password_submitted = 0;
    G_exit_requested = 0;
    G_gui_needs_update = 0;

    KVX_engine* e = G_installer_engine;
    if (!e) {
        installer_log("** ERROR ** %s: GUI Engine is not running or was not started\n", G_installer_title);
        return;
    }
    if (!e->open_display_connection()) {
        installer_log("** ERROR ** %s: Unable to connect to X server\n", G_installer_title);
        return;
    }
    G_gui.scale = e->get_optimum_scale_factor();
    // The window size is the unscaled size times the scale, rounded: 400 at scale 1.5 gives 600.
    G_gui.width = (int)(installer_constants.main_width * G_gui.scale + 0.5f);
    G_gui.height = (int)(installer_constants.main_height * G_gui.scale + 0.5f);
    int cx = 0, cy = 0;
    e->find_screen_centre(&cx, &cy);
    // This is the top-left corner that centres the window on the point find_screen_centre reports;
    // cx and cy stay 0 if it writes nothing.
    int x = cx - G_gui.width / 2, y = cy - G_gui.height / 2;

    if (!show_splash(x, y)) return;
    int r = 0;
    if (!show_main_window(x, y, &r)) return;
    if (!PayloadFile::intact(installer_payload())) {
        // Said before anything is asked: no password is wanted for a plug-in that cannot be installed.
        installer_log("** ERROR ** %s: the installer is damaged: the plug-in it carries does not match its checksum\n",
                      G_installer_title);
        {
            std::lock_guard<std::mutex> lock(G_controls_mutex);
            // The entry is hidden, so no password can be typed into an installer that will not
            // install.
            G_gui.entry->set_password_entry_hidden(true);
            G_gui.entry->set_control_dirty(true);
        }
        show_failure("** FATAL ERROR **", "The installer is damaged");
        end_of_flow();
        return;
    }
    // When init_installer_gui returned -1, the run ends after up to 10 s (less if aborted), with
    // the window left as it is.
    if (r == -1) {
        abortable_sleep(10);
        return;
    }

    // check_lock_file is true only when another holder has the lock; the refusal then stays on
    // screen until OK.
    if (check_lock_file()) {
        show_lock_refusal(refused_lock_path);
        end_of_flow();
        return;
    }
    // No other run of this user can be live now: what runs that were killed left goes.
    if (G_installer_lock.held()) remove_dead_payload_folders("/tmp", report_removed_leftover, nullptr);
    if (!ask_for_password()) return;

    // Unpacking.
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        set_panel({{0, G_installer_header, 0}, {2, "Installing...", 0}});
        G_gui.panel->set_panel_dim(false);
        G_gui.entry->set_password_entry_hidden(true);
        G_gui.entry->clear_text(); // the password lives on only in G_password_copy
        G_gui.panel->set_control_dirty(true);
        G_gui.progress->set_progress_bar_hidden(false);
    }
    set_progress("Unpacking Files", 0.0f, CProgressBar::mode_fill);
    // On an abort no failure is shown: the temporary files are removed and the flow returns at
    // once.
    if (unpack_installer_data() != 0) {
        if (G_abort_requested) {
            remove_temp_files();
            return;
        }
        show_failure("** FATAL ERROR **", "Unable to extract installer data");
        end_of_flow();
        return;
    }

    // Folder choice.
    sleep(1);
    // Both flags are cleared before the chooser opens, so only an answer to this chooser ends the
    // loop below.
    G_dir_chosen = 0;
    G_user_cancelled = 0;
    G_gui.chooser->set_title("Select your VST plugins folder");
    G_gui.chooser->open_file_selector_window();
    for (;;) {
        // The order matters when several flags are set: a chosen folder wins over an abort, and an
        // abort wins over a cancel.
        if (G_dir_chosen) break;
        if (G_abort_requested) {
            remove_temp_files();
            return;
        }
        if (G_user_cancelled) {
            installer_log("** INFO ** %s: Install cancelled by user.\n", G_installer_title);
            show_failure("** USER CANCELLED INSTALLATION **", "Exiting...");
            end_of_flow();
            return;
        }
        usleep(10000);
    }

    // Copying.
    usleep(500000);
    // Sweep mode is used because copy_installer_files takes no progress callback, unlike
    // unpacking.
    set_progress("Copying Files", 0.0f, CProgressBar::mode_sweep);
    if (copy_installer_files() != 0) {
        if (G_abort_requested) {
            remove_temp_files();
            return;
        }
        show_failure("** FATAL ERROR **", "Failed to copy files");
        end_of_flow();
        return;
    }

    // Finishing.
    installer_log("** INFO ** %s: Removing Temporary Files\n", G_installer_title);
    set_progress("Removing Temporary Files", 0.0f, CProgressBar::mode_fill);
    // Each pause lasts 2 s unless aborted. The temporary files are removed even after an abort
    // during the first pause, and the abort is checked only afterwards.
    abortable_sleep(2);
    remove_temp_files();
    if (G_abort_requested) return;
    set_progress(nullptr, 1.0f, CProgressBar::mode_fill);
    abortable_sleep(2);
    if (G_abort_requested) return;
    installer_log("** INFO ** %s: Installation Complete\n", G_installer_title);
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        G_gui.progress->set_progress_bar_hidden(true);
        set_panel({{0, G_installer_header, 0}, {2, "Installation Complete", 0}});
        G_gui.panel->set_control_dirty(true);
    }
    G_gui_needs_update = 1;
    end_of_flow();
}

} // namespace

// Puts a check's outcome on screen. An accepted password is only logged. A failed check ends the
// run with a fatal message. A wrong password clears and refocuses the entry under a dimmed panel
// that asks the user to try again.
AuthOutcome check_password_step() {
    AuthOutcome outcome = check_password();
    switch (outcome) {
    case AuthOutcome::accepted: installer_log("** INFO ** %s: Password OK\n", G_installer_title); break;
    case AuthOutcome::failed:
        // su or sudo could not be asked (no prompt, no end, no start): not a wrong password.
        {
            std::lock_guard<std::mutex> lock(G_controls_mutex);
            // The typed text is cleared even though the entry is hidden as well.
            G_gui.entry->clear_text();
            G_gui.entry->set_password_entry_hidden(true);
            G_gui.entry->set_control_dirty(true);
            G_gui.panel->set_panel_dim(false);
        }
        show_failure("** FATAL ERROR **", "Unable to verify the password");
        break;
    case AuthOutcome::wrong_password: {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        set_panel({{0, G_installer_header, 0},
                   {2, "** ERROR **", 0},
                   {3, "Incorrect Password", 0},
                   {5, "Please Try Again", 0}});
        G_gui.entry->clear_text();
        G_gui.entry->set_password_entry_has_focus(true);
        G_gui.entry->set_control_dirty(true);
        G_gui.panel->set_panel_dim(true);
        G_gui.panel->set_control_dirty(true);
    }
        // Only the wrong-password case raises the flag here; the failed case gets it from
        // show_failure.
        G_gui_needs_update = 1;
        break;
    }
    return outcome;
}

// Rows 5, 9 and 10 carry the folder and the file name and may wrap onto the next row. Every line
// except the header and the error title uses mode 1.
void show_lock_refusal(const char* lock_path) {
    std::string folder, name;
    split_lock_path(lock_path, &folder, &name);
    std::vector<std::string> texts;
    std::vector<int> lines;
    add_wrapped(&texts, &lines, 5, "has been left in " + folder + ".");
    add_wrapped(&texts, &lines, 9, name + " file");
    add_wrapped(&texts, &lines, 10, "from " + folder + " and restart the installer.");
    std::vector<panel_line> panel = {{0, G_installer_header, 0},
                                     {2, "** ERROR **", 0},
                                     {3, "Another instance of the installer is", 1},
                                     {4, "already running or an orphan lock file", 1},
                                     {7, "If no other instances of the installer", 1},
                                     {8, "are running, remove the", 1}};
    // panel points into texts, which must stay alive and unchanged until set_panel has used them.
    for (size_t i = 0; i < texts.size(); ++i) panel.push_back({lines[i], texts[i].c_str(), 1});
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        set_panel(panel);
        G_gui.panel->set_panel_dim(true);
        G_gui.panel->set_control_dirty(true);
    }
    G_gui_needs_update = 1;
    // Raised last, once the refusal is on screen.
    G_lock_is_foreign = 1;
}

// Times 50 sleeps of 1 ms and returns the average length of one, in whole ms and at least 1. For
// example, 50 sleeps taking 57 ms give 1, and 50 sleeps taking 110 ms give 2.
int calibrate_sleep_tick() {
    timespec a, b;
    clock_gettime(CLOCK_MONOTONIC, &a);
    for (int i = 0; i < 50; ++i) usleep(1000);
    clock_gettime(CLOCK_MONOTONIC, &b);
    // The whole elapsed time (the seconds too), so a slow machine is not mistaken for a fast one.
    double elapsed = (double)(b.tv_sec - a.tv_sec) * 1e9 + (double)(b.tv_nsec - a.tv_nsec);
    int ms = (int)std::floor((float)(elapsed / 1e6 / 50.0));
    return ms < 1 ? 1 : ms;
}

void abortable_sleep(int seconds) {
    // The number of 1 ms sleeps is the requested time divided by the measured tick: 2 s with a 2
    // ms tick makes 1000 sleeps, about 2 s in all. Abort is checked before each sleep.
    for (int count = 0; count < seconds * 1000 / G_ms_per_tick; ++count) {
        if (G_abort_requested) return;
        usleep(1000);
    }
}

// True only when the lock is held elsewhere; the path is then kept for the refusal and the same
// message is logged. A free lock, a lock newly taken, or no place for a lock lets the run go on.
bool check_lock_file() {
    char path[1024];
    if (!installer_lock_path(path, sizeof path)) return false; // no private place: run without a lock
    if (G_installer_lock.acquire(path) != LockState::held_elsewhere) return false;
    snprintf(refused_lock_path, sizeof refused_lock_path, "%s", path);
    std::string folder, name;
    split_lock_path(path, &folder, &name);
    installer_log("%s could not start\n\n", G_installer_title);
    installer_log("There appears to be another instance of the installer\n");
    installer_log("already running, or an orphan lock file has been\n");
    installer_log("left in %s\n\n", folder.c_str());
    installer_log("If there are no other instances of the installer running\n");
    installer_log("remove the %s file from %s and\n", name.c_str(), folder.c_str());
    installer_log("restart the installer\n");
    installer_log("\n");
    return true;
}

AuthOutcome check_password() {
    {
        std::lock_guard<std::mutex> lock(G_controls_mutex);
        // The entry text is copied while holding the controls mutex, since the GUI thread edits
        // the entry under that mutex.
        G_password_copy.assign(G_gui.entry->get_text_string());
    }
    // If the auth method is neither sudo nor su, the outcome stays failed.
    AuthOutcome outcome = AuthOutcome::failed;
    if (G_auth_method == auth_sudo)
        outcome = sudo_check_password(G_password_copy);
    else if (G_auth_method == auth_su)
        outcome = su_check_password(G_password_copy);
    // The copy survives only an accepted check, so that copy_installer_files can hand it to su or
    // sudo.
    if (outcome != AuthOutcome::accepted) G_password_copy.clear();
    return outcome;
}

int unpack_installer_data() {
    PayloadBytes payload = installer_payload();
    installer_log("** INFO ** %s: Unpacking Files - %08X Bytes\n", G_installer_title, (unsigned)payload.size);
    // write gets the progress callback and the abort flag, so an abort can stop unpacking; any
    // nonzero result is reported as 1.
    if (G_payload_file.write(payload, unpack_progress, nullptr, &G_abort_requested) != 0) return 1;
    set_progress(nullptr, 1.0f, CProgressBar::mode_fill);
    usleep(20000);
    return 0;
}

int copy_installer_files() {
    installer_log("** INFO ** %s: Copying Files\n", G_installer_title);
    // result stays 1 unless sudo or su actually ran. The checks go in this order: a folder was
    // chosen, the unpacked archive still matches the payload, then the method.
    int result = 1;
    // Root reads the archive only when it is still exactly the payload, and
    // installs only into the folder the user chose.
    if (!G_install_dir)
        installer_log("** ERROR ** %s: no folder was chosen\n", G_installer_title);
    else if (!G_payload_file.verify(installer_payload()))
        installer_log("** ERROR ** %s: the unpacked archive is gone or changed\n", G_installer_title);
    else if (G_auth_method == auth_sudo)
        result = sudo_run_tar(G_payload_file.path(), G_install_dir, G_install_dir_identity, G_password_copy);
    else if (G_auth_method == auth_su)
        result = su_run_tar(G_payload_file.path(), G_install_dir, G_install_dir_identity, G_password_copy);
    G_password_copy.clear(); // root's work is done: the password is never needed again
    return result;
}

// Always returns 0; a failure inside remove is not reported here.
int remove_temp_files() {
    G_payload_file.remove();
    return 0;
}

void run_installer() {
    run_flow();
    // run_flow has many returns, and clearing the password here covers every one of them.
    G_password_copy.clear(); // on every way out of the flow
}

// Thread entry in the pthread shape: it runs the engine's loop on this thread, ignores its
// argument, and returns null when the loop ends.
void* installer_ui_thread(void*) {
    G_installer_engine->run_engine();
    return nullptr;
}
