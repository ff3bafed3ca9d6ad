// clfx_log10f: x = 2^e m with sqrt(1/2) <= m < sqrt(2), so
//   log10 x = e log10(2) + (2/ln 10) atanh(u),  u = (m - 1)/(m + 1),
// since ln m = 2 atanh(u); |u| <= 3 - 2 sqrt(2) < 0.172. atanh comes from its
// series u + u^3/3 + u^5/5 + ... with u in double-double and the rest in
// double; the sum, in double-double, has a relative error near 2^-58 before
// the one rounding to float.

#include <cstdint>
#include <limits>

#include "eq/CLFx_bits.h"
#include "eq/CLFx_double_double.h"
#include "eq/CLFx_math.h"
#include "eq/CLFx_math_constants.h"

namespace {

// Significand bits of sqrt(2) in a double: m above it is halved.
constexpr uint64_t kSqrt2Significand = 0x6a09e667f3bcdull;

} // namespace

float clfx_log10f(float x) {
    const uint32_t bits = clfx_bits(x);
    if (bits >= 0x7f800000u) {
        // +inf, NaN and every negative, -0 (a zero) aside.
        if (bits == 0x80000000u) return -std::numeric_limits<float>::infinity();
        return bits == 0x7f800000u ? x : std::numeric_limits<float>::quiet_NaN();
    }
    if (bits == 0) return -std::numeric_limits<float>::infinity();

    // Every positive float, subnormals too, is a normal double.
    const uint64_t d = clfx_double_bits(static_cast<double>(x));
    int e = static_cast<int>(d >> 52) - 1023;
    uint64_t significand = d & 0xfffffffffffffull;
    uint64_t exponent_field = 1023;
    if (significand > kSqrt2Significand) {
        exponent_field = 1022;
        e += 1;
    }
    const double m = clfx_double(exponent_field << 52 | significand);

    // u = a/b in double-double; a and b are exact (m has 24 bits).
    const double a = m - 1.0, b = m + 1.0;
    const double u = a / b;
    const clfx_dd ub = clfx_two_product(u, b);
    const double u_lo = ((a - ub.hi) - ub.lo) / b; // a - ub.hi is exact

    // atanh u - u = u^3 (1/3 + s/5 + ... + s^10/23): the series stops where
    // the next term is below 2^-60 of u.
    const double s = u * u;
    const double tail =
        u * s *
        (1.0 / 3 +
         s * (1.0 / 5 +
              s * (1.0 / 7 +
                   s * (1.0 / 9 +
                        s * (1.0 / 11 +
                             s * (1.0 / 13 +
                                  s * (1.0 / 15 +
                                       s * (1.0 / 17 + s * (1.0 / 19 + s * (1.0 / 21 + s * (1.0 / 23)))))))))));
    const clfx_dd atanh_u = clfx_fast_two_sum(u, u_lo + tail);

    const clfx_dd log10_m = clfx_dd_multiply(kClfxTwoOverLn10, atanh_u);
    const double de = static_cast<double>(e);
    const clfx_dd e_part = clfx_two_product(de, kClfxLog10Of2.hi);
    const clfx_dd sum = clfx_two_sum(e_part.hi, log10_m.hi);
    return clfx_round_to_float(clfx_fast_two_sum(sum.hi, sum.lo + ((e_part.lo + de * kClfxLog10Of2.lo) + log10_m.lo)));
}
