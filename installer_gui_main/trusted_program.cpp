/*
 * Decides whether a program may be given a password or root's work by stat-ing its path. Every
 * folder on the way and the file itself must belong to root with no group or other write bit, and
 * the file must be regular and, when asked, setuid. find_trusted_program and the tool lookups walk
 * fixed null-terminated lists in order and take the first path that passes.
 */
#include "installer_gui_main/trusted_program.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

// Nobody but root can have changed st's file or folder.
bool root_only(const struct stat& st) {
    // Example: uid 0 with mode 0755 passes; mode 0775 fails on the group write bit, and any owner
    // but root fails.
    return st.st_uid == 0 && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

// Every folder on the way to path belongs to root and is closed to others, so
// nobody can swap the program between this check and its start.
bool folders_root_only(const char* path) {
    std::string p(path);
    // The search starts at index 1, so / itself is skipped: for /usr/bin/su the folders checked
    // are /usr and then /usr/bin.
    for (size_t slash = p.find('/', 1); slash != std::string::npos; slash = p.find('/', slash + 1)) {
        struct stat st;
        if (stat(p.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !root_only(st)) return false;
    }
    return true;
}

} // namespace

bool is_trusted_program(const char* path, bool must_be_setuid) {
    // A relative or null path is refused before anything is stat-ed.
    if (!path || path[0] != '/' || !folders_root_only(path)) return false;
    struct stat st;
    if (stat(path, &st) != 0) return false;
    if (!S_ISREG(st.st_mode) || !root_only(st)) return false;
    if (must_be_setuid && !(st.st_mode & S_ISUID)) return false;
    return true;
}

const char* find_trusted_program(const char* const* paths, bool must_be_setuid, char* found, int size) {
    for (const char* const* p = paths; *p; ++p) {
        // Each path is copied before its check, so after every path fails, found holds the last
        // one, cut to size bytes.
        snprintf(found, size, "%s", *p);
        if (is_trusted_program(*p, must_be_setuid)) return found;
    }
    return nullptr;
}

namespace {

// Like find_trusted_program but with no setuid demand and no copy: the pointer returned points
// into the caller's static list.
const char* first_trusted(const char* const* paths) {
    for (const char* const* p = paths; *p; ++p)
        if (is_trusted_program(*p, false)) return *p;
    return nullptr;
}

} // namespace

// The tool lookups each try their fixed list again on every call; nothing is cached.
const char* trusted_tar_path() {
    static const char* const paths[] = {"/usr/bin/tar", "/bin/tar", nullptr};
    return first_trusted(paths);
}

const char* trusted_stat_path() {
    static const char* const paths[] = {"/usr/bin/stat", "/bin/stat", nullptr};
    return first_trusted(paths);
}

const char* trusted_mv_path() {
    static const char* const paths[] = {"/usr/bin/mv", "/bin/mv", nullptr};
    return first_trusted(paths);
}

const char* trusted_rm_path() {
    static const char* const paths[] = {"/usr/bin/rm", "/bin/rm", nullptr};
    return first_trusted(paths);
}

const char* trusted_shell_path() {
    static const char* const paths[] = {"/bin/sh", "/usr/bin/sh", nullptr};
    return first_trusted(paths);
}
