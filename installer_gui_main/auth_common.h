#pragma once
// What the su and sudo units share: the dialogue settings, root's extraction
// script and its parameters, the reading of a check's result, the log line of
// a run that failed, and the abortable wait after an extraction.
#include <cstdarg>
#include <string>
#include <vector>

#include "installer_gui_main/pty_dialogue.h"

class SecretBuffer;

// Dialogue settings of every su and sudo run; the abort flag is the installer's.
PtyDialogueOptions& auth_dialogue_options();

// Runs that never take a password (the sudo probe, "sudo -k") end within this
// limit: a sudo that answers at all answers at once.
constexpr int auth_quick_run_limit_ms = 5000;

// 1 ms steps of the abortable wait after an extraction (5000).
extern int G_wait_after_extraction_steps;

// The one member root extracts from the payload archive.
extern const char installer_payload_member[]; // "Dunmere.so"

// A folder as it was when the user chose it: its device and inode then.
struct FolderIdentity {
    unsigned long long device = 0, inode = 0;
    bool known = false;
};
// The identity of the directory path names now (links followed); unknown,
// with errno saying why, when path names no directory.
FolderIdentity folder_identity(const char* path);

// The fixed text root's /bin/sh runs for the extraction. It enters the folder
// once (resolving every link at that moment), refuses with status
// folder_replaced_status unless the directory it is in is the one the user
// chose, extracts the member there under a temporary name and renames it over
// the installed one only once it is complete. Whatever fails or ends it on the
// way, the folder keeps its old plug-in and no part of the new one.
// Everything variable arrives as a positional parameter, so no byte of it is
// ever parsed by a shell.
extern const char extraction_script[];
constexpr int folder_replaced_status = 3;
constexpr int not_written_status = 4;  // the new file could not be written whole
constexpr int not_replaced_status = 5; // it could not take the old one's place
constexpr int interrupted_status = 6;  // hung up or ended by a signal
// The script's positional parameters ($1 onwards); empty when a tool is not
// trusted or the folder's identity is unknown.
std::vector<std::string> extraction_parameters(const char* archive, const char* folder, const FolderIdentity& id);
// The shell that runs the script for root, or null when it is not trusted.
const char* extraction_shell();

// What a password check came to.
enum class AuthOutcome {
    accepted,
    wrong_password, // the program took the answer and refused it
    failed,         // no answer was possible: not started, no prompt, timed out, killed
};
AuthOutcome check_outcome(const PtyDialogueResult& r);
// check_outcome of a check by program, with the cause of a failed one logged.
AuthOutcome check_result(const char* program, const PtyDialogueResult& r, const PtyDialogueOptions& options);

// printf-style text to standard output, flushed: the su and sudo units' log.
void auth_vlog(const char* format, va_list ap);

// Logs on standard output why a run of program ("su", "sudo") did not succeed.
void auth_log_failure(const char* program, const PtyDialogueResult& r, const PtyDialogueOptions& options);

// An extraction's result, 0 success or 1 failure, with its cause logged: the
// script's own, what root's tools printed, and what the folder's file system
// says about a file that could not be written.
int extraction_result(const char* program, const PtyDialogueResult& r, const PtyDialogueOptions& options,
                      const char* folder, const char* archive);

// What follows every extraction: the password is wiped (root's work is done,
// whatever its outcome), then the abortable wait of G_wait_after_extraction_steps
// sleeps of 1 ms. Returns result, or 1 when the abort flag ended the wait.
int finish_extraction(int result, SecretBuffer& password);
