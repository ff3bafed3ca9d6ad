#pragma once
// SHA-256 (FIPS 180-4), for checking the payload before root reads it.
#include <cstddef>
#include <cstdint>

class Sha256 {
public:
    Sha256();
    void update(const void* data, size_t size);
    void finish(uint8_t digest[32]);

private:
    void block(const uint8_t* p);
    uint32_t h[8];
    uint8_t pending[64];
    size_t pending_size = 0;
    uint64_t total = 0;
};
