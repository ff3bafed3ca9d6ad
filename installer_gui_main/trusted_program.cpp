#include "installer_gui_main/trusted_program.h"

#include <sys/stat.h>

#include <cstdio>

bool is_trusted_program(const char* path, bool must_be_setuid) {
    struct stat st;
    if (stat(path, &st) != 0) return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != 0) return false;
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return false;
    if (must_be_setuid && !(st.st_mode & S_ISUID)) return false;
    return true;
}

const char* find_trusted_program(const char* const* paths, bool must_be_setuid, char* found, int size) {
    for (const char* const* p = paths; *p; ++p) {
        snprintf(found, size, "%s", *p);
        if (is_trusted_program(*p, must_be_setuid)) return found;
    }
    return nullptr;
}

const char* trusted_tar_path() {
    static const char* const paths[] = {"/usr/bin/tar", "/bin/tar", nullptr};
    for (const char* const* p = paths; *p; ++p)
        if (is_trusted_program(*p, false)) return *p;
    return nullptr;
}
