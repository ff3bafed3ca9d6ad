#pragma once
// Double-double arithmetic for the engine's math functions: a value is the
// unevaluated sum hi + lo of two doubles, which carries about 106 bits. Every
// step is a plain IEEE double operation (no fused multiply-add: the products
// are split exactly instead), so each platform computes the same bits.

#include <cmath>
#include <cstdint>

#include "eq/CLFx_bits.h"

struct clfx_dd {
    double hi, lo;
};

// a + b exactly, for any a and b.
inline clfx_dd clfx_two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    const double a_part = s - b_part;
    return {s, (a - a_part) + (b - b_part)};
}

// a + b exactly, for |a| >= |b| (or a == 0).
inline clfx_dd clfx_fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a * b exactly (barring overflow and underflow): each factor is split into
// two halves of at most 26 bits, whose products are exact.
inline clfx_dd clfx_two_product(double a, double b) {
    constexpr double kSplitter = 134217729.0; // 2^27 + 1
    const double p = a * b;
    const double ta = kSplitter * a, tb = kSplitter * b;
    const double a_hi = ta - (ta - a), a_lo = a - a_hi;
    const double b_hi = tb - (tb - b), b_lo = b - b_hi;
    return {p, ((a_hi * b_hi - p) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo};
}

// x * y, relative error about 2^-104.
inline clfx_dd clfx_dd_multiply(clfx_dd x, clfx_dd y) {
    const clfx_dd p = clfx_two_product(x.hi, y.hi);
    return clfx_fast_two_sum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

// n / d, relative error about 2^-104.
inline clfx_dd clfx_dd_divide(clfx_dd n, clfx_dd d) {
    const double q = n.hi / d.hi;
    const clfx_dd p = clfx_two_product(q, d.hi);
    // n.hi - p.hi is exact: q d.hi lies within a factor of two of n.hi.
    const double remainder = (((n.hi - p.hi) - p.lo) + n.lo) - q * d.lo;
    return clfx_fast_two_sum(q, remainder / d.hi);
}

// 2^n for -1022 <= n <= 1023.
inline double clfx_power_of_two(int n) {
    return clfx_double(static_cast<uint64_t>(n + 1023) << 52);
}

// hi + lo rounded once to the nearest float (ties to even), for |lo| at most
// half an ulp of hi. hi alone rounds the same way unless hi lies exactly
// halfway between two floats; then the sign of lo decides.
inline float clfx_round_to_float(clfx_dd v) {
    const float f = static_cast<float>(v.hi);
    const double fd = f;
    if (v.lo == 0.0 || fd == v.hi || std::isinf(f)) return f;
    // The float next to f on the side of hi (same sign: the magnitude grows
    // when |hi| > |f|); the midpoint of the two is exact in double.
    const bool away_from_zero = (v.hi > fd) == (v.hi > 0.0);
    const float g = clfx_float(clfx_bits(f) + (away_from_zero ? 1u : 0xffffffffu));
    if (v.hi != (fd + static_cast<double>(g)) * 0.5) return f;
    return (v.lo > 0.0) == (g > f) ? g : f;
}
