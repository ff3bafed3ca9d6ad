// clfx_tanf: tan x = tan r for r = x - k pi/2 if k is even, -1/tan r if k is
// odd, with |r| <= pi/4. r comes from x 2/pi, formed exactly in integers from
// the bits of 2/pi (x is an integer times a power of two, so only a window of
// 128 bits of 2/pi matters for the fraction). sin r and cos r come from their
// Taylor series, with the leading terms in double-double; the quotient, also
// in double-double, has a relative error near 2^-57 before the one rounding
// to float.

#include <cstdint>
#include <limits>

#include "eq/CLFx_bits.h"
#include "eq/CLFx_double_double.h"
#include "eq/CLFx_math.h"
#include "eq/CLFx_math_constants.h"

namespace {

// Below 2^-12, tan x - x < x^3/3 is less than half an ulp of x.
constexpr uint32_t kTinyBits = 0x39800000; // 2^-12
// Largest float below pi/4: up to it x is its own reduced argument.
constexpr uint32_t kQuarterPiBits = 0x3f490fda;

// sin(r) and cos(r) of r = hi + lo (|r| <= pi/4, |lo| <= ulp(hi)/2).
struct sine_cosine {
    clfx_dd sine, cosine;
};

sine_cosine sin_cos(clfx_dd r) {
    const double x = r.hi;
    const clfx_dd square = clfx_two_product(x, x);
    const double s = square.hi;

    // sin x = x - x^3/6 + x^5 (1/5! - s/7! + ... + s^6/17!): the series stops
    // where the next term is below 2^-63 of sin x.
    const double sine_tail =
        x * s * s *
        (1.0 / 120 +
         s * (-1.0 / 5040 +
              s * (1.0 / 362880 + s * (-1.0 / 39916800 + s * (1.0 / 6227020800 + s * (-1.0 / 1307674368000 +
                                                                                      s * (1.0 / 355687428096000)))))));
    // x^3/6 in double-double: x (square.hi + square.lo) / 6.
    const clfx_dd cube = clfx_two_product(x, square.hi);
    const double cube_lo = cube.lo + x * square.lo;
    const double sixth = cube.hi / 6.0;
    const clfx_dd sixth_back = clfx_two_product(sixth, 6.0);
    const double sixth_lo = (((cube.hi - sixth_back.hi) - sixth_back.lo) + cube_lo) / 6.0;
    const clfx_dd sine_head = clfx_two_sum(x, -sixth);

    // cos x = 1 - x^2/2 + x^4 (1/4! - s/6! + ... - s^7/18!).
    const double cosine_tail =
        s * s *
        (1.0 / 24 +
         s * (-1.0 / 720 +
              s * (1.0 / 40320 +
                   s * (-1.0 / 3628800 +
                        s * (1.0 / 479001600 +
                             s * (-1.0 / 87178291200 + s * (1.0 / 20922789888000 + s * (-1.0 / 6402373705728000))))))));
    const clfx_dd cosine_head = clfx_two_sum(1.0, -0.5 * square.hi);

    // sin(x + lo) = sin x + lo cos x and cos(x + lo) = cos x - lo sin x to
    // first order; lo is below 2^-53 x.
    const clfx_dd sine = clfx_fast_two_sum(sine_head.hi, (sine_head.lo - sixth_lo) + sine_tail);
    const clfx_dd cosine = clfx_fast_two_sum(cosine_head.hi, (cosine_head.lo - 0.5 * square.lo) + cosine_tail);
    sine_cosine sc;
    sc.sine = clfx_fast_two_sum(sine.hi, sine.lo + r.lo * cosine.hi);
    sc.cosine = clfx_fast_two_sum(cosine.hi, cosine.lo - r.lo * sine.hi);
    return sc;
}

// Bits [first, first + 32) of a little-endian multiword integer (word 0 the
// lowest); words past the end read as 0.
uint32_t bits_at(const uint32_t* words, int count, int first) {
    const int word = first / 32, shift = first % 32;
    const uint64_t low = words[word];
    const uint64_t high = word + 1 < count ? words[word + 1] : 0;
    return static_cast<uint32_t>(((high << 32 | low) >> shift) & 0xffffffffu);
}

// |x| = m 2^e (x finite, above pi/4) written as x = (k + f) pi/2 with k an
// integer and |f| <= 1/2. Returns r = f pi/2 and whether k is odd.
clfx_dd reduce(uint32_t magnitude_bits, bool* odd) {
    const uint32_t m = (magnitude_bits & 0x7fffffu) | 0x800000u;
    const int e = static_cast<int>(magnitude_bits >> 23) - 150; // -24 <= e <= 104

    // x 2/pi modulo 2 only needs the bits i > e - 1 of 2/pi (bit i adds
    // m 2^(e-i), an even integer for i <= e - 1). Take the 128 bits after
    // `skip` of them: x 2/pi = m * window * 2^-(128 - (e - skip)) modulo 2,
    // short by less than 2^24 2^-127.
    const int skip = e >= 1 ? e - 1 : 0;
    uint32_t window[4]; // little-endian
    for (int j = 0; j < 4; ++j) {
        const int bit = skip + 32 * j; // bits bit+1 .. bit+32 of 2/pi
        const int word = bit / 32, shift = bit % 32;
        const uint32_t high = kClfxTwoOverPiBits[word] << shift;
        const uint32_t low = shift ? kClfxTwoOverPiBits[word + 1] >> (32 - shift) : 0u;
        window[3 - j] = high | low;
    }
    uint32_t product[5];
    uint64_t carry = 0;
    for (int j = 0; j < 4; ++j) {
        const uint64_t t = static_cast<uint64_t>(m) * window[j] + carry;
        product[j] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    product[4] = static_cast<uint32_t>(carry);

    // The binary point lies after bit `point`: bit `point` is the parity of
    // the integer part, the 96 bits below it are the fraction.
    const int point = 128 - (e - skip);
    bool k_odd = (bits_at(product, 5, point) & 1u) != 0;
    uint32_t f2 = bits_at(product, 5, point - 32);
    uint32_t f1 = bits_at(product, 5, point - 64);
    uint32_t f0 = bits_at(product, 5, point - 96);

    // A fraction of 1/2 or more belongs to the next k: f - 1 < 0, whose
    // magnitude is the 96-bit two's complement of f.
    const bool negative = (f2 & 0x80000000u) != 0;
    if (negative) {
        k_odd = !k_odd;
        f0 = ~f0 + 1u;
        f1 = ~f1 + (f0 == 0 ? 1u : 0u);
        f2 = ~f2 + (f0 == 0 && f1 == 0 ? 1u : 0u);
    }
    *odd = k_odd;

    // The magnitude of f in double-double (each term is exact), times pi/2.
    const clfx_dd top = clfx_two_sum(static_cast<double>(f2) * 0x1p-32, static_cast<double>(f1) * 0x1p-64);
    const clfx_dd f = clfx_fast_two_sum(top.hi, top.lo + static_cast<double>(f0) * 0x1p-96);
    const clfx_dd r = clfx_dd_multiply(f, kClfxHalfPi);
    return negative ? clfx_dd{-r.hi, -r.lo} : r;
}

} // namespace

float clfx_tanf(float x) {
    const uint32_t magnitude_bits = clfx_bits(x) & 0x7fffffffu;
    if (magnitude_bits < kTinyBits) return x;                                          // also +-0 and subnormals
    if (magnitude_bits >= 0x7f800000u) return std::numeric_limits<float>::quiet_NaN(); // NaN, +-inf

    bool odd = false;
    clfx_dd r{static_cast<double>(clfx_float(magnitude_bits)), 0.0}; // |x|
    if (magnitude_bits > kQuarterPiBits) r = reduce(magnitude_bits, &odd);

    const sine_cosine sc = sin_cos(r);
    clfx_dd t = odd ? clfx_dd_divide(sc.cosine, sc.sine) : clfx_dd_divide(sc.sine, sc.cosine);
    // tan is odd; -1/tan r for odd k.
    if (odd != (x < 0.0f)) t = {-t.hi, -t.lo};
    return clfx_round_to_float(t);
}
