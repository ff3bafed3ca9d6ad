#include "installer_gui_main/session_state.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct process_state {
    char state = 0;
    long session = -1;
};

// Up to size - 1 bytes of /proc/<pid>/<name>, ended by a zero byte; false
// when the process is gone.
bool read_proc_file(const char* pid, const char* name, char* text, size_t size) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%s/%s", pid, name);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t n = read(fd, text, size - 1);
    close(fd);
    if (n <= 0) return false;
    text[n] = 0;
    return true;
}

// State and session id from /proc/<pid>/stat ("pid (comm) S ppid pgrp session ...";
// the command name may hold blanks and parentheses, so parsing starts after the last ')').
bool read_process_state(const char* pid, process_state* out) {
    char text[512];
    if (!read_proc_file(pid, "stat", text, sizeof text)) return false;
    const char* p = strrchr(text, ')');
    if (!p) return false;
    long ppid = 0, pgrp = 0;
    return sscanf(p + 1, " %c %ld %ld %ld", &out->state, &ppid, &pgrp, &out->session) == 4;
}

// The voluntary and the involuntary context switches of /proc/<pid>/status,
// added up (every user may read them, of a process of root's too); false
// when the process is gone. found is false when the file does not give them.
bool read_context_switches(const char* pid, unsigned long long* out, bool* found) {
    char text[16384];
    if (!read_proc_file(pid, "status", text, sizeof text)) return false;
    const char* voluntary = strstr(text, "\nvoluntary_ctxt_switches:");
    const char* involuntary = strstr(text, "\nnonvoluntary_ctxt_switches:");
    *found = voluntary && involuntary;
    if (*found)
        *out = strtoull(strchr(voluntary, ':') + 1, nullptr, 10) + strtoull(strchr(involuntary, ':') + 1, nullptr, 10);
    return true;
}

} // namespace

SessionLook look_at_session(pid_t session) {
    SessionLook look;
    DIR* d = opendir("/proc");
    if (!d) return look;
    bool busy = false;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        process_state s;
        if (!read_process_state(e->d_name, &s) || s.session != (long)session) continue;
        if (s.state == 'Z' || s.state == 'X') continue; // ended, only not yet reaped
        unsigned long long switches = 0;
        bool found = false;
        // A process that ended between the two reads is left out, as a zombie is.
        if (!read_context_switches(e->d_name, &switches, &found)) continue;
        look.switches.emplace_back(strtol(e->d_name, nullptr, 10), switches);
        // One whose sleep cannot be told counts as busy.
        if (s.state == 'R' || s.state == 'D' || !found) busy = true;
    }
    closedir(d);
    std::sort(look.switches.begin(), look.switches.end());
    look.asleep = !look.switches.empty() && !busy;
    return look;
}

bool slept_throughout(const SessionLook& first, const SessionLook& last) {
    return first.asleep && last.asleep && first.switches == last.switches;
}
