#pragma once
// Root's work through su: su runs in a pseudo-terminal and gets the
// administrator's password as the answer to its prompt.
#include "installer_gui_main/auth_common.h"

class SecretBuffer;

extern char G_su_path[1024]; // the program every su run uses

void su_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool su_find_binary();
AuthOutcome su_check_password(const SecretBuffer& password);
// Extracts the payload member of archive as root into folder, provided it is
// still the directory identified by id: 0 success, 1 failure. No wait afterwards.
int su_extract(const char* archive, const char* folder, const FolderIdentity& id, const SecretBuffer& password);
// su_extract, then the password is wiped (root's work is done, whatever its
// outcome), then the abortable 5 s wait: 1 on failure or abort.
int su_run_tar(const char* archive, const char* folder, const FolderIdentity& id, SecretBuffer& password);
