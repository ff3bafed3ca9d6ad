#include "installer_gui_main/auth_common.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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
    if (!path || stat(path, &st) != 0) return id;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return id;
    }
    id.device = (unsigned long long)st.st_dev;
    id.inode = (unsigned long long)st.st_ino;
    id.known = true;
    return id;
}

// $1 tar, $2 archive, $3 folder, $4 member, $5 stat, $6 "device:inode" of the
// chosen folder, $7 mv, $8 rm. "cd -P" resolves the path once; from then on
// the shell's working directory is that directory whatever happens to the
// path, and every name below is relative to it. tar creates the new file
// exclusively (a name planted there is removed, never followed), and rename
// replaces the old plug-in in one step. tar runs in the background so that a
// hang-up or a signal interrupts the wait at once: tar is ended and its part
// file removed.
const char extraction_script[] =
    "umask 022\n"
    "cd -P -- \"$3\" || exit 3\n"
    "[ \"$(\"$5\" -c %d:%i .)\" = \"$6\" ] || exit 3\n"
    "new=\".$4.new-$$\"\n"
    "trap 'kill $tar 2>/dev/null; wait $tar; \"$8\" -f -- \"$new\"; exit 6' HUP INT TERM\n"
    "\"$1\" --no-same-owner --no-same-permissions -xzf \"$2\" --transform=\"s,.*,$new,\" -- \"$4\" &\n"
    "tar=$!\n"
    "wait $tar || { \"$8\" -f -- \"$new\"; exit 4; }\n"
    "\"$7\" -f -T -- \"$new\" \"$4\" || { \"$8\" -f -- \"$new\"; exit 5; }\n";
static_assert(folder_replaced_status == 3 && not_written_status == 4 && not_replaced_status == 5 &&
                  interrupted_status == 6,
              "the script's statuses");

std::vector<std::string> extraction_parameters(const char* archive, const char* folder, const FolderIdentity& id) {
    const char* tar = trusted_tar_path();
    const char* stat_tool = trusted_stat_path();
    const char* mv = trusted_mv_path();
    const char* rm = trusted_rm_path();
    if (!tar || !stat_tool || !mv || !rm || !extraction_shell()) {
        auth_log("** ERROR ** %s: no trusted sh, tar, stat, mv and rm for root to run\n", G_installer_title);
        return {};
    }
    if (!archive || !folder || !id.known) {
        auth_log("** ERROR ** %s: the chosen folder could not be identified\n", G_installer_title);
        return {};
    }
    std::string identity = std::to_string(id.device) + ":" + std::to_string(id.inode);
    return {tar, archive, folder, installer_payload_member, stat_tool, identity, mv, rm};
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

namespace {

// Each line root's command printed (its tools name the cause: a full disk, a
// read-only folder, a directory in the way), as plain text.
void log_printed_lines(const char* program, const std::string& output) {
    std::string line;
    auto flush = [&] {
        size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos)
            auth_log("** ERROR ** %s: %s said: %s\n", G_installer_title, program, line.c_str() + start);
        line.clear();
    };
    for (char c : output) {
        if (c == '\n')
            flush();
        else if (c >= 0x20 && c < 0x7f)
            line.push_back(c);
    }
    flush();
}

// The size the archive unpacks to: the last four bytes of a gzip stream (its
// length modulo 2^32, plenty for one plug-in); 0 when unknown.
unsigned long long unpacked_size(const char* archive) {
    int fd = archive ? open(archive, O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (fd < 0) return 0;
    unsigned char b[4];
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 18 && pread(fd, b, 4, st.st_size - 4) == 4;
    close(fd);
    return ok ? (unsigned long long)b[0] | (unsigned long long)b[1] << 8 | (unsigned long long)b[2] << 16 |
                    (unsigned long long)b[3] << 24
              : 0;
}

// Why a file may not be writable in folder, as far as its file system tells.
void log_folder_space(const char* folder, const char* archive) {
    struct statvfs fs;
    if (!folder || statvfs(folder, &fs) != 0) return;
    const unsigned long long free_bytes = (unsigned long long)fs.f_bfree * fs.f_frsize;
    const unsigned long long needed = unpacked_size(archive);
    if (fs.f_flag & ST_RDONLY)
        auth_log("** ERROR ** %s: the chosen folder is on a read-only file system\n", G_installer_title);
    else if (needed > free_bytes)
        auth_log("** ERROR ** %s: no space left on the chosen folder's file system: %llu KB free, %llu KB needed\n",
                 G_installer_title, free_bytes / 1024, (needed + 1023) / 1024);
}

} // namespace

int extraction_result(const char* program, const PtyDialogueResult& r, const PtyDialogueOptions& options,
                      const char* folder, const char* archive) {
    if (r.succeeded()) return 0;
    const char* t = G_installer_title;
    bool script_ended = r.exited && !r.refused && !r.timed_out && !r.aborted;
    if (script_ended && r.exit_status == folder_replaced_status)
        auth_log("** ERROR ** %s: the chosen folder is gone or is no longer the folder chosen; nothing was copied\n",
                 t);
    else if (script_ended && r.exit_status == not_written_status) {
        auth_log("** ERROR ** %s: the plug-in could not be written into the chosen folder; the folder keeps what it "
                 "had\n",
                 t);
        log_folder_space(folder, archive);
    } else if (script_ended && r.exit_status == not_replaced_status)
        auth_log("** ERROR ** %s: the new plug-in could not take the place of the old one; the folder keeps what it "
                 "had\n",
                 t);
    else if (script_ended && r.exit_status == interrupted_status)
        auth_log("** ERROR ** %s: copying was interrupted; the folder keeps what it had\n", t);
    else
        auth_log_failure(program, r, options);
    log_printed_lines(program, r.output);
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
