// clfx_log10f: the GNU C library's single-precision common logarithm. x is
// split into 2^k m with m in [0.5, 2); log10(x) = k log10(2) + log(m)/ln(10),
// the products and sum in single precision (fdlibm's form), and log(m) is the
// C library's table-driven logf (from ARM's optimized-routines, MIT licence):
// 16 subintervals, each with 1/c and log(c), and a cubic in m/c - 1. The
// constants and the order of every operation are those of that code, since
// any other order rounds some results differently.

#include "eq/CLFx_bits.h"
#include "eq/CLFx_math.h"

namespace {

struct log_interval {
    double inverse_centre; // 1/c
    double log_centre;     // log(c)
};

constexpr log_interval kLogTable[16] = {
    {0x1.661ec79f8f3bep+0, -0x1.57bf7808caadep-2}, {0x1.571ed4aaf883dp+0, -0x1.2bef0a7c06ddbp-2},
    {0x1.49539f0f010bp+0, -0x1.01eae7f513a67p-2},  {0x1.3c995b0b80385p+0, -0x1.b31d8a68224e9p-3},
    {0x1.30d190c8864a5p+0, -0x1.6574f0ac07758p-3}, {0x1.25e227b0b8eap+0, -0x1.1aa2bc79c81p-3},
    {0x1.1bb4a4a1a343fp+0, -0x1.a4e76ce8c0e5ep-4}, {0x1.12358f08ae5bap+0, -0x1.1973c5a611cccp-4},
    {0x1.0953f419900a7p+0, -0x1.252f438e10c1ep-5}, {0x1p+0, 0x0p+0},
    {0x1.e608cfd9a47acp-1, 0x1.aa5aa5df25984p-5},  {0x1.ca4b31f026aap-1, 0x1.c5e53aa362eb4p-4},
    {0x1.b2036576afce6p-1, 0x1.526e57720db08p-3},  {0x1.9c2d163a1aa2dp-1, 0x1.bc2860d22477p-3},
    {0x1.886e6037841edp-1, 0x1.1058bc8a07ee1p-2},  {0x1.767dcf5534862p-1, 0x1.4043057b6ee09p-2},
};
constexpr double kLogPoly[3] = {-0x1.00ea348b88334p-2, 0x1.5575b0be00b6ap-2, -0x1.ffffef20a4123p-2};
constexpr double kLn2 = 0x1.62e42fefa39efp-1;

// Natural logarithm of a positive normal float.
float log_positive(float x) {
    const uint32_t ix = clfx_bits(x);
    if (ix == 0x3f800000) return 0.0f;
    // x = 2^k z with z in [0x3f330000, 2 x 0x3f330000), in subinterval i.
    const uint32_t tmp = ix - 0x3f330000;
    const int i = (tmp >> (23 - 4)) % 16;
    const int k = static_cast<int32_t>(tmp) >> 23;
    const uint32_t iz = ix - (tmp & 0x1ffu << 23);
    const double z = clfx_float(iz);
    // log(x) = log1p(z/c - 1) + log(c) + k ln2
    const double r = z * kLogTable[i].inverse_centre - 1;
    const double y0 = kLogTable[i].log_centre + static_cast<double>(k) * kLn2;
    const double r2 = r * r;
    double y = kLogPoly[1] * r + kLogPoly[2];
    y = kLogPoly[0] * r2 + y;
    y = y * r2 + (y0 + r);
    return static_cast<float>(y);
}

constexpr float kTwo25 = 0x1p25f;
constexpr float kInverseLn10 = 0x1.bcb7b2p-2f;
constexpr float kLog10Of2High = 0x1.344100p-2f; // exact in k x log10(2) for any exponent k
constexpr float kLog10Of2Low = 0x1.a84fb6p-21f;

} // namespace

float clfx_log10f(float x) {
    int32_t hx = static_cast<int32_t>(clfx_bits(x));
    int k = 0;
    if (hx < 0x00800000) { // zero, subnormal or negative
        if ((hx & 0x7fffffff) == 0) return -kTwo25 / 0.0f;
        if (hx < 0) return (x - x) / 0.0f;
        k -= 25;
        x *= kTwo25;
        hx = static_cast<int32_t>(clfx_bits(x));
    }
    if (hx >= 0x7f800000) return x + x; // +inf or NaN
    k += (hx >> 23) - 127;
    const int negative_exponent = static_cast<int>((static_cast<uint32_t>(k) & 0x80000000u) >> 31);
    hx = (hx & 0x007fffff) | ((0x7f - negative_exponent) << 23);
    const float y = static_cast<float>(k + negative_exponent);
    const float z = y * kLog10Of2Low + kInverseLn10 * log_positive(clfx_float(static_cast<uint32_t>(hx)));
    return z + y * kLog10Of2High;
}
