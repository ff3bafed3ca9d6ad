#pragma once
// One installer per user at a time: a lock file in the user's home folder,
// held with flock for the life of the run. A file left behind by a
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

// <home>/.zelk-installer-lock, the home folder taken from the password
// database (never from the environment); false when there is no entry or the
// home folder is not the user's own and closed to others' writing.
bool installer_lock_path(char* path, int size);
