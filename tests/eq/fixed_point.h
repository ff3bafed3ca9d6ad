#pragma once
// Fixed-point numbers with 64 integer and 320 fraction bits in two's
// complement, for the high-precision reference of the engine's math
// functions: exact addition, multiplication truncated to 2^-320, and the few
// divisions the series need.

#include <cstdint>

class Fixed {
public:
    static constexpr int kWords = 12;
    static constexpr int kFractionBits = 320;

    Fixed() = default;
    static Fixed from_int(int64_t v);
    // m 2^e, truncated below 2^-320 (it must fit below 2^63).
    static Fixed from_scaled(uint64_t m, int e);
    static Fixed from_double(double v);
    static Fixed from_long_double(long double v);

    Fixed operator+(const Fixed& o) const;
    Fixed operator-(const Fixed& o) const;
    Fixed operator-() const;
    Fixed operator*(const Fixed& o) const;
    Fixed times(uint32_t k) const;
    Fixed divided_by(uint32_t k) const; // truncated towards zero
    bool operator<(const Fixed& o) const;
    bool negative() const { return (w_[kWords - 1] >> 31) != 0; }
    bool is_zero() const;
    Fixed magnitude() const { return negative() ? -*this : *this; }
    // The integer part, rounded down.
    int64_t floor() const;
    // Bits 1..32 of the binary fraction of a value in [0, 1) after the
    // binary point, `index` 0 the bits 1..32 (for comparing bit tables).
    uint32_t fraction_word(int index) const { return w_[kWords - 3 - index]; }

    long double to_long_double() const;
    // The value times 2^scale rounded to the nearest float (ties to even).
    // *undecided is set when the value lies within 2^-256 (relative to the
    // fixed point) of a point halfway between two floats: the errors of the
    // series may then hide which side it is on.
    float to_float(int scale, bool* undecided) const;

private:
    uint32_t w_[kWords] = {}; // little-endian
    int top_bit() const;      // of a nonnegative value; -1 for zero
    bool bit(int i) const { return (w_[i / 32] >> (i % 32)) & 1u; }
};

// 1/b for b > 0, by Newton's iteration y' = y (2 - b y).
Fixed reciprocal(const Fixed& b);
