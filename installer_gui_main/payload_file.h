#pragma once
// The payload archive on disk: written into a private folder of its own
// (mkdtemp, mode 0700) and checked against the length and SHA-256 fixed at
// build time before root is asked to read it. The run holds an flock on its
// folder for as long as the folder exists, so a later run can tell a live
// run's folder from one a dead run left behind.
#include <atomic>
#include <cstddef>
#include <cstdint>

struct PayloadBytes {
    const uint8_t* data;
    size_t size;
    const uint8_t* sha256; // 32 bytes
};

// The folders are <base>/zelk-installer-XXXXXX; the archive in each has this name.
extern const char payload_folder_prefix[]; // "zelk-installer-"
extern const char payload_archive_name[];  // "zelk-installer-data.tar.gz"

// Progress report after byte index i (i = 0, 8192, 16384, ...).
typedef void (*payload_progress_callback)(size_t index, size_t total, void* data);

class PayloadFile {
public:
    // base: the folder the private folder is made in.
    explicit PayloadFile(const char* base = "/tmp");
    ~PayloadFile() { remove(); }
    PayloadFile(const PayloadFile&) = delete;
    PayloadFile& operator=(const PayloadFile&) = delete;

    // Writes the archive; 0 on success, 1 when it could not be written whole
    // or the abort flag was set (the file is then removed).
    int write(const PayloadBytes& payload, payload_progress_callback progress, void* data,
              const std::atomic<int>* abort_flag);
    // True when the file on disk is exactly the payload.
    bool verify(const PayloadBytes& payload) const;
    // Removes the file and its folder; a missing file is no error.
    void remove();
    const char* path() const { return file_path[0] ? file_path : nullptr; }

    // Whether the embedded payload is whole: its bytes match the SHA-256 fixed at build time.
    static bool intact(const PayloadBytes& payload);

private:
    int folder_fd = -1; // holds the folder's flock
    char base_folder[512] = {};
    char folder[600] = {};
    char file_path[700] = {};
};
