#pragma once
// Programs the installer hands a password or root's work to come only from
// fixed absolute paths, and only when nobody but root can have changed them.

// A regular file owned by root, writable by nobody else, in folders that only
// root can change, and (when setuid is asked for) carrying the set-user-id
// bit. Links are followed: the check is on the file that would run.
bool is_trusted_program(const char* path, bool must_be_setuid);

// The first trusted program of a null-terminated list of paths, or null.
// Each path tried is copied into found (size bytes) as it is tried.
const char* find_trusted_program(const char* const* paths, bool must_be_setuid, char* found, int size);

// Absolute paths of the tools root runs for the extraction (tar, stat, mv, rm
// and the shell), or null when none is trusted.
const char* trusted_tar_path();
const char* trusted_stat_path();
const char* trusted_mv_path();
const char* trusted_rm_path();
const char* trusted_shell_path();
