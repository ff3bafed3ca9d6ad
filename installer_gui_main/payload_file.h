#pragma once
// The payload archive on disk: written into a private folder of its own
// (mkdtemp, mode 0700) and checked against the length and SHA-256 fixed at
// build time before root is asked to read it.
#include <atomic>
#include <cstddef>
#include <cstdint>

struct PayloadBytes {
    const uint8_t* data;
    size_t size;
    const uint8_t* sha256; // 32 bytes
};

// Progress report after byte index i (i = 0, 8192, 16384, ...).
typedef void (*payload_progress_callback)(size_t index, size_t total, void* data);

class PayloadFile {
public:
    PayloadFile() = default;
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

private:
    char folder[64] = {};
    char file_path[128] = {};
};
