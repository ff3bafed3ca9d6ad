// clfx_exp10: 10^y = 2^n e^z with n the integer nearest t = y log2(10) and
// z = (t - n) ln 2, |z| <= ln(2)/2. t and z are formed in double-double, e^z
// comes from its Taylor series with 1 + z + z^2/2 in double-double and the
// rest in double; the relative error before the one rounding to float is
// near 2^-58.

#include <limits>

#include "eq/CLFx_double_double.h"
#include "eq/CLFx_math.h"
#include "eq/CLFx_math_constants.h"

namespace {

// 10^y is above the largest float plus half an ulp (about 10^38.532) from
// here on, and below half the smallest subnormal (about 10^-45.15) below the
// other bound.
constexpr double kOverflowFrom = 38.54;
constexpr double kUnderflowBelow = -45.2;

// The nearest integer, ties to even, of v with |v| < 2^51.
double nearest_integer(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

} // namespace

float clfx_exp10(double y) {
    if (y != y) return std::numeric_limits<float>::quiet_NaN();
    if (y > kOverflowFrom) return std::numeric_limits<float>::infinity();
    if (y < kUnderflowBelow) return 0.0f;

    const clfx_dd p = clfx_two_product(y, kClfxLog2Of10.hi);
    const double n = nearest_integer(p.hi);
    // p.hi - n is exact: both are multiples of ulp(p.hi) and |p.hi - n| <= 1/2.
    const clfx_dd f = clfx_two_sum(p.hi - n, p.lo + y * kClfxLog2Of10.lo);
    const clfx_dd z = clfx_dd_multiply(f, kClfxLn2);

    // e^z = 1 + z + z^2/2 + z^3 (1/3! + z/4! + ... + z^12/15!): the series
    // stops where the next term is below 2^-63.
    const double x = z.hi;
    const clfx_dd square = clfx_two_product(x, x);
    const double tail =
        x * square.hi *
        (1.0 / 6 +
         x * (1.0 / 24 +
              x * (1.0 / 120 +
                   x * (1.0 / 720 +
                        x * (1.0 / 5040 +
                             x * (1.0 / 40320 +
                                  x * (1.0 / 362880 +
                                       x * (1.0 / 3628800 +
                                            x * (1.0 / 39916800 +
                                                 x * (1.0 / 479001600 + x * (1.0 / 6227020800 +
                                                                             x * (1.0 / 87178291200 +
                                                                                  x * (1.0 / 1307674368000)))))))))))));
    const clfx_dd one_plus_x = clfx_two_sum(1.0, x);
    const clfx_dd head = clfx_two_sum(one_plus_x.hi, 0.5 * square.hi);
    // e^(x + z.lo) = e^x (1 + z.lo) to first order.
    const double rest = one_plus_x.lo + head.lo + 0.5 * square.lo + tail + z.lo * head.hi;
    const clfx_dd e_z = clfx_fast_two_sum(head.hi, rest);

    // 2^n is a double for every n here (-150 <= n <= 128).
    const double scale = clfx_power_of_two(static_cast<int>(n));
    return clfx_round_to_float({e_z.hi * scale, e_z.lo * scale});
}
