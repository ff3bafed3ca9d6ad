#include "installer_gui_main/session_state.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct process_state {
    char state = 0;
    long session = -1;
};

// State and session id from /proc/<pid>/stat ("pid (comm) S ppid pgrp session ...";
// the command name may hold blanks and parentheses, so parsing starts after the last ')').
bool read_process_state(const char* pid, process_state* out) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%s/stat", pid);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[512];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return false;
    text[n] = 0;
    const char* p = strrchr(text, ')');
    if (!p) return false;
    long ppid = 0, pgrp = 0;
    return sscanf(p + 1, " %c %ld %ld %ld", &out->state, &ppid, &pgrp, &out->session) == 4;
}

} // namespace

bool session_is_asleep(pid_t session) {
    DIR* d = opendir("/proc");
    if (!d) return false;
    int members = 0;
    bool busy = false;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        process_state s;
        if (!read_process_state(e->d_name, &s) || s.session != (long)session) continue;
        if (s.state == 'Z' || s.state == 'X') continue; // ended, only not yet reaped
        ++members;
        if (s.state == 'R' || s.state == 'D') busy = true;
    }
    closedir(d);
    return members > 0 && !busy;
}
