#pragma once
// Root's work through su: su runs in a pseudo-terminal and gets the
// administrator's password as the answer to its prompt.
class SecretBuffer;

extern char G_su_path[1024]; // the program every su run uses

void su_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool su_find_binary();
bool su_check_password(const SecretBuffer& password);
// Extracts the payload member of archive into folder as root: 0 success,
// 1 failure. No wait afterwards.
int su_extract(const char* archive, const char* folder, const SecretBuffer& password);
// su_extract, then the abortable 5 s wait: 1 on failure or abort.
int su_run_tar(const char* archive, const char* folder, const SecretBuffer& password);
