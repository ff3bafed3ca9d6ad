#include "installer_gui_main/sudo_auth.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "installer_gui_main/auth_common.h"
#include "installer_gui_main/installer_flags.h"
#include "installer_gui_main/secret_buffer.h"
#include "installer_gui_main/trusted_program.h"

char G_sudo_path[1024];

namespace {

PtyDialogueResult sudo_dialogue(const std::vector<std::string>& args, const SecretBuffer* password) {
    PtyDialogueResult r = run_pty_dialogue(G_sudo_path, args, password, auth_dialogue_options());
    if (!r.started) sudo_log("** ERROR ** %s: failed to fork pty for sudo\n", G_installer_title);
    return r;
}

} // namespace

void sudo_log(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    vprintf(format, ap);
    va_end(ap);
    fflush(stdout);
}

bool sudo_find_binary() {
    static const char* const paths[] = {"/usr/bin/sudo", "/usr/local/bin/sudo", "/usr/sbin/sudo", "/bin/sudo", nullptr};
    if (!find_trusted_program(paths, true, G_sudo_path, sizeof G_sudo_path)) return false;
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_name) return false;
    if (!sudo_probe_user(pw->pw_name)) return false;
    sudo_log("** INFO ** %s: Using 'sudo' for authentication\n", G_installer_title);
    return true;
}

// Running a command as oneself needs no password where sudo lets the user run
// commands at all: a plain exit status says whether sudo is usable.
bool sudo_probe_user(const char* user) {
    return sudo_dialogue({"-u", user, "echo"}, nullptr).succeeded();
}

bool sudo_reset_timestamp() {
    return sudo_dialogue({"-k"}, nullptr).succeeded();
}

bool sudo_run(const std::vector<std::string>& words, const SecretBuffer& password) {
    std::vector<std::string> args = {"-S", "-p", "password", "--"};
    args.insert(args.end(), words.begin(), words.end());
    return sudo_dialogue(args, &password).succeeded();
}

bool sudo_check_password(const SecretBuffer& password) {
    sudo_reset_timestamp();
    return sudo_run({"echo"}, password);
}

int sudo_extract(const char* archive, const char* folder, const SecretBuffer& password) {
    const char* tar = trusted_tar_path();
    if (!tar) return 1;
    sudo_reset_timestamp();
    std::vector<std::string> words = {tar};
    std::vector<std::string> rest = extraction_tar_arguments(archive, folder);
    words.insert(words.end(), rest.begin(), rest.end());
    return sudo_run(words, password) ? 0 : 1;
}

int sudo_run_tar(const char* archive, const char* folder, const SecretBuffer& password) {
    int result = sudo_extract(archive, folder, password);
    if (auth_abortable_wait(5000)) return 1;
    return result;
}
