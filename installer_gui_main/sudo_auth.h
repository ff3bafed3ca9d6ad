#pragma once
// Root's work through sudo: sudo runs in a pseudo-terminal and gets the
// user's own password as the answer to its prompt.
#include <string>
#include <vector>

#include "installer_gui_main/auth_common.h"

class SecretBuffer;

extern char G_sudo_path[1024]; // the program every sudo run uses

void sudo_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool sudo_find_binary();
bool sudo_probe_user(const char* user);
bool sudo_reset_timestamp();
// Runs words (the command and its arguments) as root; true on success.
bool sudo_run(const std::vector<std::string>& words, const SecretBuffer& password);
AuthOutcome sudo_check_password(const SecretBuffer& password);
// Extracts the payload member of archive as root into folder, provided it is
// still the directory identified by id: 0 success, 1 failure. No wait afterwards.
int sudo_extract(const char* archive, const char* folder, const FolderIdentity& id, const SecretBuffer& password);
// sudo_extract, then the password is wiped (root's work is done, whatever its
// outcome), then the abortable 5 s wait: 1 on failure or abort.
int sudo_run_tar(const char* archive, const char* folder, const FolderIdentity& id, SecretBuffer& password);
