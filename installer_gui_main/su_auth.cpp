#include "installer_gui_main/su_auth.h"

#include <cstdarg>
#include <cstdio>

#include "installer_gui_main/auth_common.h"
#include "installer_gui_main/installer_flags.h"
#include "installer_gui_main/secret_buffer.h"
#include "installer_gui_main/trusted_program.h"

char G_su_path[1024];

namespace {

// root's shell runs this fixed text; tar, the archive and the folder arrive as
// its positional parameters, so no byte of them is ever parsed by a shell.
const char extraction_script[] =
    "umask 022 && exec \"$1\" --no-same-owner --no-same-permissions -xzf \"$2\" -C \"$3\" \"$4\"";

PtyDialogueResult su_dialogue(const char* script, const std::vector<std::string>& parameters,
                              const SecretBuffer& password) {
    std::vector<std::string> args = {"-s", "/bin/sh", "-c", script, "--", "root"};
    if (!parameters.empty()) {
        args.push_back("zelk-installer"); // $0
        args.insert(args.end(), parameters.begin(), parameters.end());
    }
    PtyDialogueResult r = run_pty_dialogue(G_su_path, args, &password, auth_dialogue_options());
    if (!r.started) su_log("** ERROR ** %s: failed to fork pty for su\n", G_installer_title);
    return r;
}

} // namespace

void su_log(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    vprintf(format, ap);
    va_end(ap);
    fflush(stdout);
}

bool su_find_binary() {
    static const char* const paths[] = {"/bin/su", "/usr/bin/su", "/usr/local/bin/su", "/usr/sbin/su", nullptr};
    if (!find_trusted_program(paths, true, G_su_path, sizeof G_su_path)) return false;
    su_log("** INFO ** %s: Using 'su' for authentication\n", G_installer_title);
    return true;
}

bool su_check_password(const SecretBuffer& password) {
    return su_dialogue("echo", {}, password).succeeded();
}

int su_extract(const char* archive, const char* folder, const SecretBuffer& password) {
    const char* tar = trusted_tar_path();
    if (!tar) return 1;
    return su_dialogue(extraction_script, {tar, archive, folder, installer_payload_member}, password).succeeded() ? 0
                                                                                                                  : 1;
}

int su_run_tar(const char* archive, const char* folder, const SecretBuffer& password) {
    int result = su_extract(archive, folder, password);
    if (auth_abortable_wait(5000)) return 1;
    return result;
}
