// clfx_tanf: the GNU C library's single-precision tangent. The argument is
// reduced to [-pi/4, pi/4] in double precision (a multiply-subtract below 120,
// a Payne-Hanek product with the bits of 2/pi above), then the float kernel of
// fdlibm (Sun Microsystems, freely redistributable) evaluates it. The
// constants and the order of every operation are those of that code, since
// any other order rounds some results differently.

#include <cmath>

#include "eq/CLFx_bits.h"
#include "eq/CLFx_math.h"

namespace {

// Fraction bits of 2/pi, 0.a2f9836e..., in 32-bit windows that advance by 8
// bits (the first three padded with leading zeros).
constexpr uint32_t kTwoOverPi[] = {
    0x000000a2, 0x0000a2f9, 0x00a2f983, 0xa2f9836e, 0xf9836e4e, 0x836e4e44, 0x6e4e4415, 0x4e441529,
    0x441529fc, 0x1529fc27, 0x29fc2757, 0xfc2757d1, 0x2757d1f5, 0x57d1f534, 0xd1f534dd, 0xf534ddc0,
    0x34ddc0db, 0xddc0db62, 0xc0db6295, 0xdb629599, 0x6295993c, 0x95993c43, 0x993c4390, 0x3c439041,
};

constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kTwoOverPiTimes2p24 = 0x1.45f306dc9c883p+23;
constexpr double kHalfPiTimes2pm62 = 0x1.921fb54442d18p-62;

// |x| (given by its bits, sign ignored) modulo pi/2 for |x| >= 120; the
// quadrant goes to *quadrant.
double reduce_large(uint32_t bits, int* quadrant) {
    const uint32_t* window = &kTwoOverPi[(bits >> 26) & 15];
    const int shift = (bits >> 23) & 7;
    uint32_t mantissa = (bits & 0xffffff) | 0x800000;
    mantissa <<= shift;

    uint64_t res0 = static_cast<uint32_t>(mantissa * window[0]);
    const uint64_t res1 = static_cast<uint64_t>(mantissa) * window[4];
    const uint64_t res2 = static_cast<uint64_t>(mantissa) * window[8];
    res0 = (res2 >> 32) | (res0 << 32);
    res0 += res1;

    const uint64_t n = (res0 + (1ull << 61)) >> 62;
    res0 -= n << 62;
    *quadrant = static_cast<int>(n);
    return static_cast<double>(static_cast<int64_t>(res0)) * kHalfPiTimes2pm62;
}

// x modulo pi/2 as a head and a tail in single precision; returns the quadrant.
int reduce(float x, float* head, float* tail) {
    const uint32_t bits = clfx_bits(x);
    double r;
    int n;
    if (((bits >> 20) & 0x7ff) < ((clfx_bits(120.0f) >> 20) & 0x7ff)) {
        const double scaled = static_cast<double>(x) * kTwoOverPiTimes2p24;
        n = (static_cast<int32_t>(scaled) + 0x800000) >> 24;
        r = static_cast<double>(x) - n * kHalfPi;
    } else {
        r = reduce_large(bits, &n);
        if (bits >> 31) {
            r = -r;
            n = -n;
        }
    }
    *head = static_cast<float>(r);
    *tail = static_cast<float>(r - *head);
    return n;
}

// Polynomial of tan on [-0.6744, 0.6744] (fdlibm's coefficients).
constexpr float kT[] = {
    static_cast<float>(3.33333333333334091986e-01), static_cast<float>(1.33333333333201242699e-01),
    static_cast<float>(5.39682539762260521377e-02), static_cast<float>(2.18694882948595424599e-02),
    static_cast<float>(8.86323982359930005737e-03), static_cast<float>(3.59207910759131235356e-03),
    static_cast<float>(1.45620945432529025516e-03), static_cast<float>(5.88041240820264096874e-04),
    static_cast<float>(2.46463134818469906812e-04), static_cast<float>(7.81794442939557092300e-05),
    static_cast<float>(7.14072491382608190305e-05), static_cast<float>(-1.85586374855275456654e-05),
    static_cast<float>(2.59073051863633712884e-05),
};
// pi/4 rounded down, and the rest.
constexpr float kQuarterPi = 0x1.921fb4p-1f;
constexpr float kQuarterPiTail = 0x1.4442dp-25f;

// tan(x + y) for |x + y| <= pi/4 when odd is false, -1/tan(x + y) when true.
float kernel(float x, float y, bool odd) {
    const int iy = odd ? -1 : 1;
    const int32_t hx = static_cast<int32_t>(clfx_bits(x));
    const int32_t ix = hx & 0x7fffffff;
    if (ix < 0x39000000 && static_cast<int>(x) == 0) { // |x| < 2^-13
        if ((ix | (iy + 1)) == 0) return 1.0f / std::fabs(x);
        return odd ? -1.0f / x : x;
    }
    const bool big = ix >= 0x3f2ca140; // |x| >= 0.6744: tan(pi/4 - x) form
    if (big) {
        if (hx < 0) {
            x = -x;
            y = -y;
        }
        const float z = kQuarterPi - x;
        const float w = kQuarterPiTail - y;
        x = z + w;
        y = 0.0f;
        if (std::fabs(x) < 0x1p-13f) return (1 - ((hx >> 30) & 2)) * iy * (1.0f - 2 * iy * x);
    }
    float z = x * x;
    float w = z * z;
    float r = kT[1] + w * (kT[3] + w * (kT[5] + w * (kT[7] + w * (kT[9] + w * kT[11]))));
    float v = z * (kT[2] + w * (kT[4] + w * (kT[6] + w * (kT[8] + w * (kT[10] + w * kT[12])))));
    float s = z * x;
    r = y + z * (s * (r + v) + y);
    r += kT[0] * s;
    w = x + r;
    if (big) {
        v = static_cast<float>(iy);
        return static_cast<float>(1 - ((hx >> 30) & 2)) * (v - 2.0f * (x - (w * w / (w + v) - r)));
    }
    if (!odd) return w;
    // -1/(x + r), with the reciprocal refined in two parts.
    z = clfx_float(clfx_bits(w) & 0xfffff000u);
    v = r - (z - x);
    const float a = -1.0f / w;
    const float t = clfx_float(clfx_bits(a) & 0xfffff000u);
    s = 1.0f + t * z;
    return t + a * (s + t * v);
}

} // namespace

float clfx_tanf(float x) {
    const uint32_t ix = clfx_bits(x) & 0x7fffffff;
    if (ix <= 0x3f490fda) return kernel(x, 0.0f, false);
    if (ix >= 0x7f800000) return x - x; // inf or NaN: NaN
    float head, tail;
    const int n = reduce(x, &head, &tail);
    return kernel(head, tail, (n & 1) != 0);
}
