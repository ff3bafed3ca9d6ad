// Helpers of tests that hold results to values recorded from the Linux build
// bit for bit, on every platform: a hash of bit patterns and a generator of
// inputs that uses no library's arithmetic.
#pragma once

#include <cstdint>
#include <cstring>

// FNV-1a over the bit patterns of the values fed in.
struct BitHash {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 0x100000001b3ull;
        }
    }
    void add(float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        add(b);
    }
};

// A generator of our own (xorshift), so inputs do not depend on any library's
// distributions or math functions.
struct Sequence {
    uint64_t s;
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 11);
    }
    // Uniform in [lo, hi), from 24 random bits.
    float uniform(float lo, float hi) {
        const float u = static_cast<float>(next() & 0xffffffu) * (1.0f / 16777216.0f);
        return lo + (hi - lo) * u;
    }
    int pick(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// The audio of a session: the bits of both outputs hashed block by block, and
// the frames the effect changed counted (a session that only passed its
// input through would hash just as reproducibly).
struct SessionHash {
    BitHash hash;
    int changed = 0;
    void add_block(const float* in_left, const float* out_left, const float* out_right, int frames) {
        for (int i = 0; i < frames; ++i) {
            hash.add(out_left[i]);
            hash.add(out_right[i]);
            changed += out_left[i] != in_left[i] ? 1 : 0;
        }
    }
};
