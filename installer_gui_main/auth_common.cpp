#include "installer_gui_main/auth_common.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "installer_gui_main/installer_flags.h"
#include "installer_gui_main/secret_buffer.h"
#include "installer_gui_main/trusted_program.h"

void auth_vlog(const char* format, va_list ap) {
    vprintf(format, ap);
    fflush(stdout);
}

namespace {

void auth_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void auth_log(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    auth_vlog(format, ap);
    va_end(ap);
}

} // namespace

PtyDialogueOptions& auth_dialogue_options() {
    static PtyDialogueOptions options = [] {
        PtyDialogueOptions o;
        o.abort_flag = &G_abort_requested;
        return o;
    }();
    return options;
}

int G_wait_after_extraction_steps = 5000;

const char installer_payload_member[] = "Dunmere.so";

FolderIdentity folder_identity(const char* path) {
    FolderIdentity id;
    struct stat st;
    if (!path || stat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return id;
    id.device = (unsigned long long)st.st_dev;
    id.inode = (unsigned long long)st.st_ino;
    id.known = true;
    return id;
}

// $1 tar, $2 archive, $3 folder, $4 member, $5 stat, $6 "device:inode" of the
// chosen folder. "cd -P" resolves the path once; from then on the shell's
// working directory is that directory whatever happens to the path, and tar
// writes the member relative to it.
const char extraction_script[] = "umask 022\n"
                                 "cd -P -- \"$3\" || exit 3\n"
                                 "[ \"$(\"$5\" -c %d:%i .)\" = \"$6\" ] || exit 3\n"
                                 "exec \"$1\" --no-same-owner --no-same-permissions -xzf \"$2\" \"$4\"\n";
static_assert(folder_replaced_status == 3, "the script's refusal status");

std::vector<std::string> extraction_parameters(const char* archive, const char* folder, const FolderIdentity& id) {
    const char* tar = trusted_tar_path();
    const char* stat_tool = trusted_stat_path();
    if (!tar || !stat_tool || !extraction_shell()) {
        auth_log("** ERROR ** %s: no trusted sh, tar and stat for root to run\n", G_installer_title);
        return {};
    }
    if (!archive || !folder || !id.known) {
        auth_log("** ERROR ** %s: the chosen folder could not be identified\n", G_installer_title);
        return {};
    }
    std::string identity = std::to_string(id.device) + ":" + std::to_string(id.inode);
    return {tar, archive, folder, installer_payload_member, stat_tool, identity};
}

const char* extraction_shell() {
    return trusted_shell_path();
}

AuthOutcome check_outcome(const PtyDialogueResult& r) {
    if (r.succeeded()) return AuthOutcome::accepted;
    // Only a program that took the answer and then said no, by asking again or
    // by its exit status, refused the password.
    if (r.started && r.answered && !r.timed_out && !r.aborted && (r.refused || r.exited))
        return AuthOutcome::wrong_password;
    return AuthOutcome::failed;
}

AuthOutcome check_result(const char* program, const PtyDialogueResult& r, const PtyDialogueOptions& options) {
    AuthOutcome outcome = check_outcome(r);
    if (outcome == AuthOutcome::failed) auth_log_failure(program, r, options);
    return outcome;
}

void auth_log_failure(const char* program, const PtyDialogueResult& r, const PtyDialogueOptions& options) {
    const char* t = G_installer_title;
    if (!r.started || r.aborted || r.succeeded()) return; // the fork failure and the abort have their own lines
    if (r.timed_out && !r.answered)
        auth_log("** ERROR ** %s: %s gave no password prompt and did not end within %d s\n", t, program,
                 (options.prompt_timeout_ms + 999) / 1000);
    else if (r.timed_out)
        auth_log("** ERROR ** %s: %s did not end within %d s of the password\n", t, program,
                 (options.finish_timeout_ms + 999) / 1000);
    else if (r.refused && r.answered)
        auth_log("** ERROR ** %s: %s refused the password\n", t, program);
    else if (r.refused)
        auth_log("** ERROR ** %s: %s asked for a password that could not be given\n", t, program);
    else if (!r.exited)
        auth_log("** ERROR ** %s: %s ended abnormally\n", t, program);
    else
        auth_log("** ERROR ** %s: %s ended with status %d%s\n", t, program, r.exit_status,
                 r.answered ? "" : " without asking for the password");
}

int extraction_result(const char* program, const PtyDialogueResult& r, const PtyDialogueOptions& options) {
    if (r.succeeded()) return 0;
    if (r.exited && r.exit_status == folder_replaced_status && !r.refused)
        auth_log("** ERROR ** %s: the chosen folder is gone or is no longer the folder chosen; nothing was copied\n",
                 G_installer_title);
    else
        auth_log_failure(program, r, options);
    return 1;
}

int finish_extraction(int result, SecretBuffer& password) {
    password.clear();
    for (int i = 0; i < G_wait_after_extraction_steps; ++i) {
        if (G_abort_requested.load()) return 1;
        usleep(1000);
    }
    return G_abort_requested.load() ? 1 : result;
}
