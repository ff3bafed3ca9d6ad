#pragma once
// One installer per user at a time: a lock file in the user's own runtime
// folder, held with flock for the life of the run. A file left behind by a
// run that ended holds nothing and is taken over; only a lock this run holds
// is ever removed.
enum class LockState { acquired, held_elsewhere, unavailable };

class InstallerLock {
public:
    InstallerLock() = default;
    ~InstallerLock() { release(); }
    InstallerLock(const InstallerLock&) = delete;
    InstallerLock& operator=(const InstallerLock&) = delete;

    LockState acquire(const char* path);
    void release(); // removes the file when this run holds it
    bool held() const { return fd >= 0; }

private:
    int fd = -1;
    char file_path[1024] = {};
};

// $XDG_RUNTIME_DIR/zelk-installer-lock when that folder is the user's own and
// closed to others, else $HOME (from the password database)/.zelk-installer-lock;
// false when neither is usable.
bool installer_lock_path(char* path, int size);
