/*
 * Drives su for the installer. su_find_binary stores the path of a trusted, setuid su in G_su_path
 * once, and every later run goes through su_dialogue. That helper has su start a trusted shell as
 * root with a fixed script, and it answers su's prompt with the password in a pseudo-terminal. A
 * password check runs the script echo with no parameters. An extraction runs the shared extraction
 * script with the parameters extraction_parameters builds, and su_run_tar then hands the outcome
 * and the password to finish_extraction.
 */
#include "installer_gui_main/su_auth.h"

#include <cstdarg>
#include <cstdio>

#include "installer_gui_main/installer_flags.h"
#include "installer_gui_main/secret_buffer.h"
#include "installer_gui_main/trusted_program.h"

// Set by su_find_binary; every dialogue here runs the program at this path, so that call has to
// succeed first.
char G_su_path[1024];

namespace {

// su runs root's shell with a fixed script; anything variable arrives as the
// script's positional parameters.
PtyDialogueResult su_dialogue(const char* script, const std::vector<std::string>& parameters,
                              const SecretBuffer& password) {
    // The default result has started false, so a missing shell reaches callers as a run that never
    // began.
    PtyDialogueResult r;
    const char* shell = extraction_shell();
    if (!shell) {
        su_log("** ERROR ** %s: no trusted sh for su to run\n", G_installer_title);
        return r;
    }
    // -s picks the shell and -c its script; after --, root is the user to become and any later
    // words are passed on.
    std::vector<std::string> args = {"-s", shell, "-c", script, "--", "root"};
    if (!parameters.empty()) {
        // The shell takes the first word after the script as $0, so a fixed name goes there and
        // the parameters become $1 onward; with no parameters nothing is added.
        args.push_back("zelk-installer"); // $0
        args.insert(args.end(), parameters.begin(), parameters.end());
    }
    // The same options are later handed to check_result and extraction_result with this result.
    r = run_pty_dialogue(G_su_path, args, &password, auth_dialogue_options());
    if (!r.started) su_log("** ERROR ** %s: failed to fork pty for su\n", G_installer_title);
    return r;
}

} // namespace

void su_log(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    auth_vlog(format, ap);
    va_end(ap);
}

bool su_find_binary() {
    static const char* const paths[] = {"/bin/su", "/usr/bin/su", "/usr/local/bin/su", "/usr/sbin/su", nullptr};
    // The paths are tried in order and su must carry the set-user-id bit; when none passes,
    // G_su_path holds the last path tried.
    if (!find_trusted_program(paths, true, G_su_path, sizeof G_su_path)) return false;
    su_log("** INFO ** %s: Using 'su' for authentication\n", G_installer_title);
    return true;
}

AuthOutcome su_check_password(const SecretBuffer& password) {
    // Running echo as root only reports whether su took the password.
    return check_result("su", su_dialogue("echo", {}, password), auth_dialogue_options());
}

int su_extract(const char* archive, const char* folder, const FolderIdentity& id, const SecretBuffer& password) {
    std::vector<std::string> parameters = extraction_parameters(archive, folder, id);
    // An empty parameter list ends the call with 1 before su is started.
    if (parameters.empty()) return 1;
    return extraction_result("su", su_dialogue(extraction_script, parameters, password), auth_dialogue_options(),
                             folder, archive);
}

int su_run_tar(const char* archive, const char* folder, const FolderIdentity& id, SecretBuffer& password) {
    return finish_extraction(su_extract(archive, folder, id, password), password);
}
