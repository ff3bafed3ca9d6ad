#pragma once
// Root's work through sudo: sudo runs in a pseudo-terminal and gets the
// user's own password as the answer to its prompt.
#include <string>
#include <vector>

class SecretBuffer;

extern char G_sudo_path[1024]; // the program every sudo run uses

void sudo_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool sudo_find_binary();
bool sudo_probe_user(const char* user);
bool sudo_reset_timestamp();
// Runs words (the command and its arguments) as root; true on success.
bool sudo_run(const std::vector<std::string>& words, const SecretBuffer& password);
bool sudo_check_password(const SecretBuffer& password);
int sudo_extract(const char* archive, const char* folder, const SecretBuffer& password);
int sudo_run_tar(const char* archive, const char* folder, const SecretBuffer& password);
