#pragma once
// State the installer's main thread, its GUI thread and its signal handlers
// share. Every flag is a lock-free atomic int: safe to set from a signal
// handler and to poll from another thread.
#include <atomic>

extern std::atomic<int> G_abort_requested;
extern std::atomic<int> G_password_submitted;
extern std::atomic<int> G_exit_requested;
extern std::atomic<int> G_dir_chosen;
extern std::atomic<int> G_user_cancelled;
extern std::atomic<int> G_lock_is_foreign;
extern std::atomic<int> G_gui_needs_update;

static_assert(std::atomic<int>::is_always_lock_free, "flags are set from signal handlers");

// "Dunmere-VST V<version> Installer": the window title and the name in every log line.
extern char G_installer_title[1024];
