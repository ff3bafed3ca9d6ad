#pragma once
// The installer's process-wide state: the engines, the GUI thread, the
// windows with their buffers, the controls, and what the flow hands from one
// step to the next. The flags shared with the GUI thread and the signal
// handlers are in installer_flags.h.
//
// The flow thread changes control state (texts, values, flags) only while it
// holds G_controls_mutex; the GUI thread draws the controls under the same
// mutex. Neither holds it while waiting for anything else.
#include <pthread.h>

#include <mutex>

#include "installer_gui_main/auth_common.h"
#include "installer_gui_main/installer_constants.h"
#include "installer_gui_main/installer_flags.h"
#include "installer_gui_main/installer_lock.h"
#include "installer_gui_main/payload_file.h"
#include "installer_gui_main/secret_buffer.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"

class CMessagePanel;
class CPasswordEntry;
class CProgressBar;
class CWireFramePushButton;
class CLoadFileSelector;

enum { auth_sudo = 0, auth_su = 1, auth_none = 255 };

extern KVX_engine* G_installer_engine;
extern KVX_font_engine* G_installer_font_engine;
extern pthread_t G_installer_gui_thread;
extern int G_auth_method;
extern int G_ms_per_tick;
extern char* G_install_dir;                   // the chosen folder, or null
extern FolderIdentity G_install_dir_identity; // what that folder was when it was chosen
extern SecretBuffer G_password_copy;          // the accepted password, wiped once the copy step is done
extern char G_installer_header[1024];

extern std::mutex G_controls_mutex;

// Windows, drawing buffers and images.
struct installer_gui {
    float scale = 1.0f;
    int width = 600, height = 400; // scaled window size
    int splash_window = -1, main_window = -1;
    kvx_pixbuf* icon = nullptr;
    kvx_pixbuf* background = nullptr;
    kvx_pixbuf* splash_picture = nullptr;
    kvx_pixbuf* splash_pixbuf = nullptr;
    kvx_pixbuf* main_pixbuf = nullptr;
    kvx_pixmap* splash_pixmap = nullptr;
    kvx_pixmap* main_pixmap = nullptr;
    CMessagePanel* panel = nullptr;
    CPasswordEntry* entry = nullptr;
    CProgressBar* progress = nullptr;
    CWireFramePushButton* ok_button = nullptr;
    CLoadFileSelector* chooser = nullptr;
};
extern installer_gui G_gui;

extern PayloadFile G_payload_file;
extern InstallerLock G_installer_lock;

void installer_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void* installer_ui_thread(void* arg);
void run_installer();

int calibrate_sleep_tick();
void abortable_sleep(int seconds);
int init_installer_gui();
bool check_lock_file();
AuthOutcome check_password();
// The password loop's check: runs check_password and, when the password was
// not accepted, shows what that means (the wrong-password text, asking again,
// or the failure text of a check that could not be made).
AuthOutcome check_password_step();
// Shows the refusal of a run whose lock is held elsewhere, naming lock_path.
void show_lock_refusal(const char* lock_path);
int unpack_installer_data();
int copy_installer_files();
int remove_temp_files();

int create_splash_gui_objects();
void free_splash_gui_objects();
void draw_splash_window_contents();
int create_installer_gui_objects();
void free_installer_gui_objects();
void draw_installer_window_contents();
void register_splash_callbacks(int window);
void register_main_callbacks(int window);
void register_folder_chooser_callbacks();
void register_main_keypress_callback(int window);

// The folder chooser's answers, on the GUI thread. OK records the chosen
// folder and its identity, taken from the folder the chooser is in (the
// process's current directory) and kept only while path still names it.
void dir_ok_callback(char* path, void* data);
void dir_cancel_callback(char* path, void* data);
