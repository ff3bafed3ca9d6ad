/*
 * Defines the process-wide state declared in installer_state.h, along with the constant table and
 * the log function.
 */
#include "installer_gui_main/installer_state.h"

#include <cstdarg>
#include <cstdio>

#include "dunmere_version.h"

// This is a positional initialiser, so its values must follow the field order of
// installer_constants_table.
const installer_constants_table installer_constants = {
    600,
    400,
    600,
    400,
    6,
    150,
    16,
    {0, 0, 0},
    {127, 127, 127},
    {255, 255, 255},
    550,
    16,
    {0, 0, 0},
    {255, 47, 255},
    {255, 255, 255},
    64,
    20,
    {14, 14, 14},
    {127, 127, 127},
    {255, 47, 255},
    {255, 255, 255},
    "/usr/lib/lv2",
    "Dunmere-VST",
    "V" DUNMERE_VERSION,
};

KVX_engine* G_installer_engine = nullptr;
KVX_font_engine* G_installer_font_engine = nullptr;
pthread_t G_installer_gui_thread;
int G_auth_method = auth_none;
int G_ms_per_tick = 1;
char* G_install_dir = nullptr;
FolderIdentity G_install_dir_identity;
SecretBuffer G_password_copy;
char G_installer_header[1024];
std::mutex G_controls_mutex;
installer_gui G_gui;
PayloadFile G_payload_file;
InstallerLock G_installer_lock;

void installer_log(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    vprintf(format, ap);
    va_end(ap);
    // Flushing after each message shows it at once, even when stdout is a pipe or a file and so
    // fully buffered.
    fflush(stdout);
}
