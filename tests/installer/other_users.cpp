/*
 * Runs a caller's body in a forked child that can give files to other ids and switch to them. For
 * a non-root caller, the child unshares a user namespace, reports through one pipe, then blocks on
 * a second pipe while the parent runs newuidmap and newgidmap against the child's pid; body runs
 * only after the parent writes back success. The subordinate ranges are read before forking, so a
 * caller with too few ids gets -1 without any child. Refusals are reported only after the child is
 * reaped.
 */
#include "installer/other_users.h"

#include <pwd.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Ids 1 to this many are mapped into the namespace.
constexpr unsigned long kOtherIds = 65536;

// The count of ids that /etc/subuid or /etc/subgid gives the user (by name
// or by number) in its first range, and that range's first id.
unsigned long subordinate_ids(const char* file, const std::string& user, uid_t uid, unsigned long* first) {
    // A file that cannot be opened reads no lines, so the result is 0, which the caller treats as
    // too few ids.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string owner, start, count;
        // Lines without two colons are skipped; the count field takes the rest of the line.
        if (!std::getline(fields, owner, ':') || !std::getline(fields, start, ':') || !std::getline(fields, count))
            continue;
        // Only the first matching line counts. For example, "alice:100000:65536" sets first to
        // 100000 and returns 65536.
        if (owner != user && owner != std::to_string(uid)) continue;
        *first = std::strtoul(start.c_str(), nullptr, 10);
        return std::strtoul(count.c_str(), nullptr, 10);
    }
    return 0;
}

// Runs a program found on PATH; true when it exits with status 0.
bool run_program(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execvp(argv[0], argv.data());
        // A failed exec exits with 127, so run_program returns false.
        _exit(127);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int as_root_among_other_users(const std::function<int()>& body, std::string* why) {
    const bool root = geteuid() == 0;
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    const passwd* pw = getpwuid(uid);
    const std::string user = pw ? pw->pw_name : std::to_string(uid);
    const std::string needs = "this needs root, or other users' ids for " + user +
                              ": newuidmap and newgidmap (package uidmap) and " + std::to_string(kOtherIds) +
                              " ids in /etc/subuid and /etc/subgid";
    unsigned long first_uid = 0, first_gid = 0;
    if (!root && (subordinate_ids("/etc/subuid", user, uid, &first_uid) < kOtherIds ||
                  subordinate_ids("/etc/subgid", user, uid, &first_gid) < kOtherIds)) {
        *why = needs + " (those give it fewer)";
        return -1;
    }
    int to_parent[2], to_child[2];
    if (pipe(to_parent) != 0) return 99;
    if (pipe(to_child) != 0) {
        close(to_parent[0]);
        close(to_parent[1]);
        return 99;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(to_parent[0]);
        close(to_child[1]);
        if (!root) {
            char ok = unshare(CLONE_NEWUSER) == 0;
            // Exit 125 when unshare fails or the parent reports no mapping, so body never runs
            // unmapped.
            if (write(to_parent[1], &ok, 1) != 1 || !ok) _exit(125);
            if (read(to_child[0], &ok, 1) != 1 || !ok) _exit(125);
        }
        _exit(body());
    }
    close(to_parent[1]);
    close(to_child[0]);
    char unshared = 0, mapped = 0;
    // When fork failed or the caller is root, this step is skipped and nothing is read or mapped.
    if (!root && pid > 0 && read(to_parent[0], &unshared, 1) == 1 && unshared) {
        const std::string child = std::to_string(pid), others = std::to_string(kOtherIds);
        // Namespace id 0 becomes the caller's uid, and ids 1 to 65536 become first_uid onward.
        // With a first_uid of 100000, id 65536 maps to 165535.
        mapped =
            run_program({"newuidmap", child, "0", std::to_string(uid), "1", "1", std::to_string(first_uid), others}) &&
            run_program({"newgidmap", child, "0", std::to_string(gid), "1", "1", std::to_string(first_gid), others});
        if (write(to_child[1], &mapped, 1) != 1) mapped = 0;
    }
    close(to_parent[0]);
    close(to_child[1]);
    int status = 0;
    // The child is reaped before any refusal is returned, so none is left behind.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return 99;
    if (!root && !unshared) {
        *why = needs + " (the system refuses this user a user namespace)";
        return -1;
    }
    if (!root && !mapped) {
        *why = needs + " (newuidmap or newgidmap did not map them)";
        return -1;
    }
    // A child ended by a signal yields 99.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}
