#pragma once
// Bit patterns of floating-point values, for the math functions that work on
// them directly.

#include <cstdint>
#include <cstring>

template <typename To, typename From> inline To clfx_bit_cast(const From& v) {
    static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
    To t;
    std::memcpy(&t, &v, sizeof t);
    return t;
}

inline uint32_t clfx_bits(float v) {
    return clfx_bit_cast<uint32_t>(v);
}

inline float clfx_float(uint32_t b) {
    return clfx_bit_cast<float>(b);
}

inline uint64_t clfx_double_bits(double v) {
    return clfx_bit_cast<uint64_t>(v);
}

inline double clfx_double(uint64_t b) {
    return clfx_bit_cast<double>(b);
}
