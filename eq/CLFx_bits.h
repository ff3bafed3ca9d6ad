#pragma once
// Bit patterns of floating-point values, for the math functions that work on
// them directly.

#include <cstdint>
#include <cstring>

inline uint32_t clfx_bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

inline float clfx_float(uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}
