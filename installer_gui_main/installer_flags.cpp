/*
 * Defines the shared flags, all starting at zero, and the writable title buffer, built at compile
 * time from the version macro.
 */
#include "installer_gui_main/installer_flags.h"

#include "dunmere_version.h"

std::atomic<int> G_abort_requested{0};
std::atomic<int> G_password_submitted{0};
std::atomic<int> G_exit_requested{0};
std::atomic<int> G_dir_chosen{0};
std::atomic<int> G_user_cancelled{0};
std::atomic<int> G_lock_is_foreign{0};
std::atomic<int> G_gui_needs_update{0};

char G_installer_title[1024] = "Dunmere-VST V" DUNMERE_VERSION " Installer";
