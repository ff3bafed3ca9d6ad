/*
 * Writes the embedded payload into a fresh private folder under base, then checks the file on disk
 * against it. write makes the folder, takes an flock on it and writes the archive in chunks, with
 * progress and abort checks along the way. verify re-reads the file and compares it. remove undoes
 * both and runs again from the destructor. intact checks the embedded bytes themselves.
 */
#include "installer_gui_main/payload_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "installer_gui_main/sha256.h"

const char payload_folder_prefix[] = "zelk-installer-";
const char payload_archive_name[] = "zelk-installer-data.tar.gz";

namespace {

bool write_all(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= (size_t)w;
    }
    return true;
}

} // namespace

PayloadFile::PayloadFile(const char* base) {
    // A null base falls back to /tmp; a longer base is cut to 511 bytes.
    snprintf(base_folder, sizeof base_folder, "%s", base ? base : "/tmp");
}

int PayloadFile::write(const PayloadBytes& payload, payload_progress_callback progress, void* data,
                       const std::atomic<int>* abort_flag) {
    // Dropping any earlier folder first lets write be called again without leaking its lock or
    // files.
    remove();
    snprintf(folder, sizeof folder, "%s/%sXXXXXX", base_folder, payload_folder_prefix);
    if (!mkdtemp(folder)) {
        // Cleared so that remove does not rmdir the template path.
        folder[0] = 0;
        return 1;
    }
    folder_fd = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // The lock tells this live run's folder apart from a dead run's folder when other runs look
    // for leftovers.
    if (folder_fd < 0 || flock(folder_fd, LOCK_EX | LOCK_NB) != 0) {
        remove();
        return 1;
    }
    snprintf(file_path, sizeof file_path, "%s/%s", folder, payload_archive_name);
    int fd = open(file_path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        remove();
        return 1;
    }
    auto aborted = [&] { return abort_flag && abort_flag->load(); };
    bool ok = !aborted();
    // Progress after byte i for every i that is a multiple of 8192.
    size_t done = 0;
    for (size_t i = 0; ok && i < payload.size; i += 8192) {
        // Each pass writes bytes done..i: for 10000 bytes, that is byte 0, then bytes 1..8192, and
        // the last 1807 after the loop.
        if (!write_all(fd, payload.data + done, i + 1 - done)) ok = false;
        done = i + 1;
        if (ok && progress) progress(i, payload.size, data);
        if (aborted()) ok = false;
    }
    if (ok && !write_all(fd, payload.data + done, payload.size - done)) ok = false;
    // fsync and close run even after a failure, so the descriptor is always closed, and their
    // errors count as failure.
    if (fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    // Checking the abort flag again catches one set during the last writes.
    if (!ok || aborted()) {
        remove();
        return 1;
    }
    return 0;
}

bool PayloadFile::verify(const PayloadBytes& payload) const {
    if (!file_path[0]) return false;
    struct stat dir_st;
    if (lstat(folder, &dir_st) != 0 || !S_ISDIR(dir_st.st_mode) || dir_st.st_uid != geteuid() || (dir_st.st_mode & 077))
        return false;
    int fd = open(file_path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1 &&
              (size_t)st.st_size == payload.size;
    Sha256 hash;
    size_t total = 0;
    uint8_t buffer[65536];
    while (ok) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        hash.update(buffer, (size_t)n);
        total += (size_t)n;
    }
    close(fd);
    // The total is checked again in case the file changed after fstat.
    if (!ok || total != payload.size) return false;
    uint8_t digest[32];
    hash.finish(digest);
    return memcmp(digest, payload.sha256, 32) == 0;
}

void PayloadFile::remove() {
    // The file goes first, because rmdir removes only an empty folder.
    if (file_path[0]) unlink(file_path);
    if (folder[0]) rmdir(folder);
    if (folder_fd >= 0) close(folder_fd); // the folder is gone: its lock with it
    folder_fd = -1;
    file_path[0] = 0;
    folder[0] = 0;
}

bool PayloadFile::intact(const PayloadBytes& payload) {
    if (!payload.data || !payload.sha256) return false;
    Sha256 hash;
    hash.update(payload.data, payload.size);
    uint8_t digest[32];
    hash.finish(digest);
    return memcmp(digest, payload.sha256, 32) == 0;
}
