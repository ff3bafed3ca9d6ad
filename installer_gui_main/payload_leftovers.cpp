#include "installer_gui_main/payload_leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "installer_gui_main/payload_file.h"

namespace {

// "zelk-installer-" and the six characters mkdtemp puts in place of XXXXXX.
bool payload_folder_name(const char* name) {
    const size_t prefix = strlen(payload_folder_prefix);
    if (strncmp(name, payload_folder_prefix, prefix) != 0 || strlen(name) != prefix + 6) return false;
    for (const char* p = name + prefix; *p; ++p) {
        char c = *p;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Removes tmp/name when it is this user's private folder and no live run
// holds it. Only its owner (or root) can rename or change it in a sticky
// folder such as /tmp, so what was checked stays what is removed.
bool remove_if_dead(int tmp, const char* name) {
    struct stat st;
    if (fstatat(tmp, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 07777) != 0700)
        return false;
    int fd = openat(tmp, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened;
    bool removed = false;
    if (fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
        unlinkat(fd, payload_archive_name, 0);
        removed = unlinkat(tmp, name, AT_REMOVEDIR) == 0;
    }
    close(fd);
    return removed;
}

} // namespace

int remove_dead_payload_folders(const char* base, void (*report)(const char* path, void* data), void* data) {
    int tmp = base ? open(base, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (tmp < 0) return 0;
    int listing = dup(tmp);
    DIR* d = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!d) {
        if (listing >= 0) close(listing);
        close(tmp);
        return 0;
    }
    int count = 0;
    while (dirent* e = readdir(d)) {
        if (!payload_folder_name(e->d_name) || !remove_if_dead(tmp, e->d_name)) continue;
        ++count;
        if (report) {
            char path[1024];
            snprintf(path, sizeof path, "%s/%s", base, e->d_name);
            report(path, data);
        }
    }
    closedir(d);
    close(tmp);
    return count;
}
