/*
 * Computes correctly rounded tanf, log10f and 10^y in two stages. A long double evaluation is kept
 * only when decide finds it clear of every float midpoint; otherwise a 320-bit fixed-point
 * evaluation is rounded by Fixed::to_float. The constants are pi, ln 2 and ln 10 from arctangent
 * series, their reciprocals, and a table of powers of two modulo pi. They are built once, on the
 * first call of k(), and both stages share them. Each function reduces its argument in fixed point
 * before either stage runs.
 */
#include "math_reference.h"

#include <cmath>
#include <limits>
#include <vector>

#include "fixed_point.h"

namespace {

static_assert(std::numeric_limits<long double>::digits >= 64, "the first stage needs a 64-bit significand");

// atan(1/n) and atanh(1/n) by their Taylor series.
Fixed atan_of_inverse(uint32_t n, bool hyperbolic) {
    // Starts at 1/n and divides by n² per term, so the loop ends once the power truncates to zero;
    // hyperbolic drops the alternating sign.
    Fixed sum, power = Fixed::from_int(1).divided_by(n);
    for (uint32_t k = 0; !power.is_zero(); ++k) {
        const Fixed term = power.divided_by(2 * k + 1);
        sum = (hyperbolic || k % 2 == 0) ? sum + term : sum - term;
        power = power.divided_by(n * n);
    }
    return sum;
}

struct constants {
    Fixed pi, half_pi, quarter_pi, ln2, ln10, inverse_ln10, log2_of_10;
    long double pi_ld, ln2_ld, ln2_tail_ld, inverse_ln10_ld;
    std::vector<Fixed> powers_of_two_mod_pi; // 2^e mod pi for e = -23 .. 104

    constants() {
        // Machin's formula: pi = 16 atan(1/5) - 4 atan(1/239).
        pi = atan_of_inverse(5, false).times(16) - atan_of_inverse(239, false).times(4);
        half_pi = pi.divided_by(2);
        quarter_pi = pi.divided_by(4);
        // ln 2 = 2 atanh(1/3); ln 10 = 3 ln 2 + ln(5/4), with ln(5/4) = 2 atanh(1/9).
        ln2 = atan_of_inverse(3, true).times(2);
        ln10 = ln2.times(3) + atan_of_inverse(9, true).times(2);
        inverse_ln10 = reciprocal(ln10);
        log2_of_10 = ln10 * reciprocal(ln2);
        pi_ld = pi.to_long_double();
        ln2_ld = ln2.to_long_double();
        // The tail is the part of ln 2 that the long double misses, so log10f's first stage can
        // form e ln 2 with more than 64 bits.
        ln2_tail_ld = (ln2 - Fixed::from_long_double(ln2_ld)).to_long_double();
        inverse_ln10_ld = inverse_ln10.to_long_double();
        // Each entry doubles the previous one and subtracts pi once it reaches pi; entries up to
        // 2^1 stay plain powers, and 2^2 becomes 4 - pi.
        Fixed p = Fixed::from_scaled(1, -23);
        for (int e = -23; e <= 104; ++e) {
            powers_of_two_mod_pi.push_back(p);
            p = p.times(2);
            if (!(p < pi)) p = p - pi;
        }
    }
};

const constants& k() {
    static const constants c;
    return c;
}

constexpr long double kFirstStageError = 0x1p-56L;

// The float nearest to v, if v lies farther than kFirstStageError |v| from
// every point halfway between two floats.
bool decide(long double v, float* out) {
    const float f = static_cast<float>(v);
    // This is 2^128 - 2^103, half an ulp above the largest float 2^128 - 2^104, where rounding
    // turns to infinity.
    const long double boundary = std::ldexp(2.0L, 127) - std::ldexp(1.0L, 103); // largest float + half an ulp
    auto midpoint = [&](float towards) {
        const float n = std::nextafter(f, towards);
        if (std::isinf(n) || std::isinf(f)) return std::copysign(boundary, n);
        return (static_cast<long double>(f) + n) / 2;
    };
    const long double margin = kFirstStageError * std::fabs(v);
    // Declines when v lies within the first stage's relative error of either neighbouring
    // midpoint, since that error could put the exact value on the other side.
    for (float towards : {-INFINITY, INFINITY})
        if (std::fabs(v - midpoint(towards)) <= margin) return false;
    *out = f;
    return true;
}

// sin and cos of 0 <= a <= pi/4 by their Taylor series, in long double and
// in fixed point.
void sin_cos(long double a, long double* s, long double* c) {
    long double term = a, sine = a;
    // Since a <= pi/4 < 1, the terms shrink; each multiplies by -a²/(n(n+1)), and the loop stops
    // once a term is at most 2^-72.
    for (int n = 2; std::fabs(term) > 0x1p-72L; n += 2) {
        term *= -a * a / (n * (n + 1.0L));
        sine += term;
    }
    long double cosine = 1.0L;
    term = 1.0L;
    for (int n = 1; std::fabs(term) > 0x1p-72L; n += 2) {
        term *= -a * a / (n * (n + 1.0L));
        cosine += term;
    }
    *s = sine;
    *c = cosine;
}

void sin_cos(const Fixed& a, Fixed* s, Fixed* c) {
    const Fixed square = a * a;
    Fixed term = a, sine = a;
    for (uint32_t n = 2; !term.is_zero(); n += 2) {
        term = -(term * square).divided_by(n * (n + 1));
        sine = sine + term;
    }
    Fixed cosine = Fixed::from_int(1);
    term = cosine;
    for (uint32_t n = 1; !term.is_zero(); n += 2) {
        term = -(term * square).divided_by(n * (n + 1));
        cosine = cosine + term;
    }
    *s = sine;
    *c = cosine;
}

reference_result finish_second_stage(const Fixed& v, int scale) {
    reference_result r{};
    r.second_stage = true;
    // The 2^scale factor is applied only inside to_float, so exp10 can pass a huge or tiny result
    // as a mantissa and a binary exponent.
    r.value = v.to_float(scale, &r.undecided);
    return r;
}

} // namespace

const Fixed& reference_pi() {
    return k().pi;
}

const Fixed& reference_ln2() {
    return k().ln2;
}

const Fixed& reference_ln10() {
    return k().ln10;
}

reference_result reference_tanf(float x, bool fixed_point_only) {
    if (std::isnan(x) || std::isinf(x)) return {NAN, false, false};
    // Zero returns x itself, which keeps the sign of -0.
    if (x == 0.0f) return {x, false, false};
    const constants& c = k();

    // |x| modulo pi, from 2^e mod pi for |x| = m 2^e.
    Fixed r;
    const float ax = std::fabs(x);
    if (ax < 2.0f) {
        r = Fixed::from_double(ax);
    } else {
        int e;
        const float m = std::frexp(ax, &e);
        // Here |x| = M 2^(e-24), with M = ldexp(m, 24) an integer in [2^23, 2^24), and the entry
        // at e - 24 + 23 is 2^(e-24) mod pi. Their product is therefore congruent to |x| modulo
        // pi. Example: |x| = 2 gives m = 1/2, e = 2, M = 2^23 and entry 1, which is 2^-22.
        r = c.powers_of_two_mod_pi[e - 24 + 23].times(static_cast<uint32_t>(std::ldexp(m, 24)));
        // The long double quotient removes most multiples of pi, and the two loops then correct
        // whatever the estimate leaves over or takes too many.
        r = r - c.pi.times(static_cast<uint32_t>(r.to_long_double() / c.pi_ld));
        while (r.negative()) r = r + c.pi;
        while (!(r < c.pi)) r = r - c.pi;
    }
    // tan(pi - r) = -tan r and tan(pi/2 - a) = 1/tan a fold r to 0 <= a <= pi/4.
    bool negative = x < 0.0f;
    if (c.half_pi < r) {
        r = c.pi - r;
        negative = !negative;
    }
    const bool cotangent = c.quarter_pi < r;
    const Fixed a = cotangent ? c.half_pi - r : r;

    long double s, co;
    sin_cos(a.to_long_double(), &s, &co);
    const long double t = cotangent ? co / s : s / co;
    float f;
    if (!fixed_point_only && decide(negative ? -t : t, &f)) return {f, false, false};

    Fixed sine, cosine;
    sin_cos(a, &sine, &cosine);
    const Fixed exact = cotangent ? cosine * reciprocal(sine) : sine * reciprocal(cosine);
    return finish_second_stage(negative ? -exact : exact, 0);
}

reference_result reference_log10f(float x, bool fixed_point_only) {
    if (std::isnan(x) || x < 0.0f) return {NAN, false, false};
    if (x == 0.0f) return {-INFINITY, false, false};
    if (std::isinf(x)) return {x, false, false};
    const constants& c = k();

    // x = (m/2^23) 2^e with 2^23 <= m < 2^24.
    int e;
    const float fraction = std::frexp(x, &e);
    // frexp normalises subnormal inputs too, so m always has 24 bits. Example: x = 1 gives
    // fraction 1/2 and e = 1, so m = 2^23 and, after the decrement, e = 0.
    const int64_t m = static_cast<int64_t>(std::ldexp(fraction, 24));
    e -= 1;

    // ln x = e ln 2 + ln y, y = m/2^23 (or half of it above sqrt 2), with
    // ln y = 2 atanh((y - 1)/(y + 1)).
    {
        long double y = std::ldexp(static_cast<long double>(m), -23);
        int ey = e;
        // Halving y above sqrt 2 keeps |u| below about 0.172; the second stage skips this and
        // works with u below 1/3.
        if (y > 1.41421356237309504880L) {
            y /= 2;
            ++ey;
        }
        const long double u = (y - 1) / (y + 1), u2 = u * u;
        long double sum = u, power = u;
        for (int n = 3;; n += 2) {
            power *= u2;
            const long double term = power / n;
            sum += term;
            if (std::fabs(term) <= 0x1p-72L * std::fabs(sum)) break;
        }
        // The small terms are summed before the large ey ln 2 is added, so they are not lost
        // against it.
        const long double ln_x = ey * c.ln2_ld + (ey * c.ln2_tail_ld + 2 * sum);
        float f;
        if (!fixed_point_only && decide(ln_x * c.inverse_ln10_ld, &f)) return {f, false, false};
    }

    // This equals (y - 1)/(y + 1) for y = m/2^23, computed as one division of the integer
    // numerator by the integer denominator.
    const Fixed u = Fixed::from_int(m - (1 << 23)).divided_by(static_cast<uint32_t>(m + (1 << 23)));
    const Fixed u2 = u * u;
    Fixed sum = u, power = u;
    for (uint32_t n = 3;; n += 2) {
        power = power * u2;
        const Fixed term = power.divided_by(n);
        if (term.is_zero()) break;
        sum = sum + term;
    }
    // times takes an unsigned factor, so a negative e multiplies by -e and negates.
    const Fixed e_ln2 = e >= 0 ? c.ln2.times(static_cast<uint32_t>(e)) : -c.ln2.times(static_cast<uint32_t>(-e));
    return finish_second_stage((e_ln2 + sum.times(2)) * c.inverse_ln10, 0);
}

reference_result reference_exp10(double y, bool fixed_point_only) {
    if (std::isnan(y)) return {NAN, false, false};
    // Above 39, 10^y exceeds the float range; below -46 it lies under half of 2^-149 and rounds to
    // zero.
    if (y > 39.0) return {INFINITY, false, false};
    if (y < -46.0) return {0.0f, false, false};
    const constants& c = k();

    // y log2(10) = n + f with n an integer and -1/2 <= f < 1/2; 10^y = 2^n e^(f ln 2).
    int ey;
    const double fraction = std::frexp(std::fabs(y), &ey);
    Fixed fy = Fixed::from_scaled(static_cast<uint64_t>(std::ldexp(fraction, 53)), ey - 53);
    if (y < 0) fy = -fy;
    const Fixed t = fy * c.log2_of_10;
    // Adding one half before floor rounds t to the nearest integer, so f lies in [-1/2, 1/2).
    // Example: y = 1 gives t ≈ 3.32, n = 3 and f ≈ 0.32.
    const int64_t n = (t + Fixed::from_scaled(1, -1)).floor();
    const Fixed f = t - Fixed::from_int(n);

    {
        const long double z = f.to_long_double() * c.ln2_ld;
        long double sum = 1.0L, term = 1.0L;
        for (int i = 1; std::fabs(term) > 0x1p-72L; ++i) {
            term *= z / i;
            sum += term;
        }
        float out;
        if (!fixed_point_only && decide(std::ldexp(sum, static_cast<int>(n)), &out)) return {out, false, false};
    }

    const Fixed z = f * c.ln2;
    Fixed sum = Fixed::from_int(1), term = sum;
    for (uint32_t i = 1; !term.is_zero(); ++i) {
        // Truncation towards zero brings the terms to exactly zero even when z is negative.
        term = (term * z).divided_by(i);
        sum = sum + term;
    }
    return finish_second_stage(sum, static_cast<int>(n));
}
