/*
 * Drives sudo for the installer. sudo_find_binary stores a trusted, setuid sudo in G_sudo_path and
 * then checks, with a run that takes no password, that the real user may use sudo at all. Runs
 * that need the password go through sudo_run_dialogue, which has sudo read it from the
 * pseudo-terminal after a fixed prompt. Runs without a password use quick_options, whose prompt
 * deadline is capped. Before a password check or an extraction, sudo -k drops any cached
 * credential, so sudo has to prompt and the password given is the one tested.
 */
#include "installer_gui_main/sudo_auth.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "installer_gui_main/installer_flags.h"
#include "installer_gui_main/secret_buffer.h"
#include "installer_gui_main/trusted_program.h"

// Set by sudo_find_binary; every dialogue here runs the program at this path.
char G_sudo_path[1024];

namespace {

PtyDialogueResult sudo_dialogue(const std::vector<std::string>& args, const SecretBuffer* password,
                                const PtyDialogueOptions& options) {
    PtyDialogueResult r = run_pty_dialogue(G_sudo_path, args, password, options);
    if (!r.started) sudo_log("** ERROR ** %s: failed to fork pty for sudo\n", G_installer_title);
    return r;
}

// Runs that take no password are bounded by the quick limit.
PtyDialogueOptions quick_options() {
    PtyDialogueOptions o = auth_dialogue_options();
    // Only the prompt deadline is capped: if the limit were 5000 ms, a 30000 ms deadline would
    // become 5000 ms, and a smaller deadline would stay as it is.
    o.prompt_timeout_ms = std::min(o.prompt_timeout_ms, auth_quick_run_limit_ms);
    return o;
}

PtyDialogueResult sudo_run_dialogue(const std::vector<std::string>& words, const SecretBuffer& password) {
    // -S makes sudo read the password from its input, which is the pseudo-terminal; -p sets the
    // prompt text; -- stops the words that follow from being taken as sudo options.
    std::vector<std::string> args = {"-S", "-p", "password", "--"};
    args.insert(args.end(), words.begin(), words.end());
    return sudo_dialogue(args, &password, auth_dialogue_options());
}

} // namespace

void sudo_log(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    auth_vlog(format, ap);
    va_end(ap);
}

bool sudo_find_binary() {
    static const char* const paths[] = {"/usr/bin/sudo", "/usr/local/bin/sudo", "/usr/sbin/sudo", "/bin/sudo", nullptr};
    if (!find_trusted_program(paths, true, G_sudo_path, sizeof G_sudo_path)) return false;
    // The probe asks about the real user, found from getuid, not the effective one.
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_name) return false;
    // Any failure of the probe, including a timeout, means sudo is not used.
    if (!sudo_probe_user(pw->pw_name)) return false;
    sudo_log("** INFO ** %s: Using 'sudo' for authentication\n", G_installer_title);
    return true;
}

// Running a command as oneself needs no password where sudo lets the user run
// commands at all: a plain exit status says whether sudo is usable. No window
// is up yet, so the wait is short.
bool sudo_probe_user(const char* user) {
    PtyDialogueOptions options = quick_options();
    PtyDialogueResult r = sudo_dialogue({"-u", user, "echo"}, nullptr, options);
    // Only a timeout is logged; a refusal just means sudo cannot be used here.
    if (r.timed_out) auth_log_failure("sudo", r, options);
    return r.succeeded();
}

bool sudo_reset_timestamp() {
    // -k drops sudo's cached credential; callers here ignore whether it worked.
    return sudo_dialogue({"-k"}, nullptr, quick_options()).succeeded();
}

bool sudo_run(const std::vector<std::string>& words, const SecretBuffer& password) {
    return sudo_run_dialogue(words, password).succeeded();
}

AuthOutcome sudo_check_password(const SecretBuffer& password) {
    // With a cached credential sudo could run echo without prompting, and the check would then not
    // test this password.
    sudo_reset_timestamp();
    return check_result("sudo", sudo_run_dialogue({"echo"}, password), auth_dialogue_options());
}

int sudo_extract(const char* archive, const char* folder, const FolderIdentity& id, const SecretBuffer& password) {
    std::vector<std::string> parameters = extraction_parameters(archive, folder, id);
    if (parameters.empty()) return 1;
    // The same reset as in the password check, so this run prompts for and uses the given
    // password.
    sudo_reset_timestamp();
    // root's shell runs the fixed script; $0 names it, the rest are its parameters.
    std::vector<std::string> words = {extraction_shell(), "-c", extraction_script, "zelk-installer"};
    words.insert(words.end(), parameters.begin(), parameters.end());
    // The words reach sudo after --, so the shell path is the command sudo runs as root.
    return extraction_result("sudo", sudo_run_dialogue(words, password), auth_dialogue_options(), folder, archive);
}

int sudo_run_tar(const char* archive, const char* folder, const FolderIdentity& id, SecretBuffer& password) {
    return finish_extraction(sudo_extract(archive, folder, id, password), password);
}
