/*
 * Implements the 384-bit two's-complement fixed-point type as twelve little-endian 32-bit words:
 * the top two hold the integer part and the other ten hold the 320 fraction bits. Addition,
 * negation and multiplication by a small integer work on the raw words modulo 2^384, so they
 * handle negative values unchanged. Full multiplication and small division work on magnitudes and
 * restore the sign afterwards. Values come in through from_scaled and go out by reading bits from
 * the top set bit of the magnitude. reciprocal refines a long double estimate with Newton steps
 * built from these operations.
 */
#include "fixed_point.h"

#include <cmath>

Fixed Fixed::from_int(int64_t v) {
    Fixed f;
    const uint64_t u = static_cast<uint64_t>(v);
    // The 64-bit two's complement of v fills words 10 and 11, from bit 320 upward, so the top bit
    // of the whole number is v's sign and the fraction stays zero.
    f.w_[kWords - 2] = static_cast<uint32_t>(u);
    f.w_[kWords - 1] = static_cast<uint32_t>(u >> 32);
    return f;
}

Fixed Fixed::from_scaled(uint64_t m, int e) {
    Fixed f;
    // Example: from_scaled(1, -1) gives shift 319, the bit for one half.
    int shift = kFractionBits + e; // bit position of m's lowest bit
    if (shift < 0) {
        // Bits below 2^-320 are dropped, which truncates; when all 64 would go, the result is
        // zero.
        if (shift <= -64) return f;
        m >>= -shift;
        shift = 0;
    }
    for (int i = 0; i < 64; ++i) {
        if ((m >> i) & 1u) {
            const int b = shift + i;
            // Bits beyond the top word are dropped without notice, which is why m 2^e must stay
            // below 2^63.
            if (b < 32 * kWords) f.w_[b / 32] |= 1u << (b % 32);
        }
    }
    return f;
}

Fixed Fixed::from_double(double v) {
    int e;
    // frexp of zero gives m = 0, so zero maps to zero; ldexp(m, 53) is a 53-bit integer holding
    // the double's significand exactly.
    const double m = std::frexp(std::fabs(v), &e); // v = m 2^e, 1/2 <= m < 1
    const Fixed f = from_scaled(static_cast<uint64_t>(std::ldexp(m, 53)), e - 53);
    return v < 0 ? -f : f;
}

Fixed Fixed::from_long_double(long double v) {
    int e;
    const long double m = std::frexp(std::fabs(v), &e);
    const Fixed f = from_scaled(static_cast<uint64_t>(std::ldexp(m, 63)), e - 63);
    return v < 0 ? -f : f;
}

Fixed Fixed::operator+(const Fixed& o) const {
    Fixed r;
    uint64_t carry = 0;
    for (int i = 0; i < kWords; ++i) {
        const uint64_t s = static_cast<uint64_t>(w_[i]) + o.w_[i] + carry;
        r.w_[i] = static_cast<uint32_t>(s);
        // The carry out of the top word is dropped, so the sum wraps modulo 2^384 as two's
        // complement requires.
        carry = s >> 32;
    }
    return r;
}

Fixed Fixed::operator-() const {
    Fixed r;
    uint64_t carry = 1;
    for (int i = 0; i < kWords; ++i) {
        // Negates in two's complement: every word is inverted and one is added, with the carry
        // rippling upward.
        const uint64_t s = static_cast<uint64_t>(~w_[i]) + carry;
        r.w_[i] = static_cast<uint32_t>(s);
        carry = s >> 32;
    }
    return r;
}

Fixed Fixed::operator-(const Fixed& o) const {
    return *this + (-o);
}

Fixed Fixed::operator*(const Fixed& o) const {
    // Magnitudes keep the schoolbook loop unsigned; their 768-bit product has 640 fraction bits.
    const Fixed a = magnitude(), b = o.magnitude();
    uint32_t full[2 * kWords] = {};
    for (int i = 0; i < kWords; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < kWords; ++j) {
            const uint64_t t = static_cast<uint64_t>(a.w_[i]) * b.w_[j] + full[i + j] + carry;
            full[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        full[i + kWords] = static_cast<uint32_t>(carry);
    }
    Fixed r;
    // Keeping words 10 to 21 shifts the product right by 320 bits and truncates the rest; e.g. 1 ×
    // 1 has its bit at 640 and lands at 320, which is 1 again.
    for (int i = 0; i < kWords; ++i) r.w_[i] = full[i + kFractionBits / 32];
    return negative() != o.negative() ? -r : r;
}

Fixed Fixed::times(uint32_t k) const {
    Fixed r;
    uint64_t carry = 0;
    for (int i = 0; i < kWords; ++i) {
        const uint64_t t = static_cast<uint64_t>(w_[i]) * k + carry;
        r.w_[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    return r;
}

Fixed Fixed::divided_by(uint32_t k) const {
    const Fixed a = magnitude();
    Fixed r;
    uint64_t remainder = 0;
    for (int i = kWords - 1; i >= 0; --i) {
        // The remainder is always below k, so remainder << 32 | word fits in 64 bits; dividing the
        // magnitude and negating afterwards rounds towards zero.
        const uint64_t t = remainder << 32 | a.w_[i];
        r.w_[i] = static_cast<uint32_t>(t / k);
        remainder = t % k;
    }
    return negative() ? -r : r;
}

bool Fixed::operator<(const Fixed& o) const {
    return (*this - o).negative();
}

bool Fixed::is_zero() const {
    for (uint32_t v : w_)
        if (v) return false;
    return true;
}

int64_t Fixed::floor() const {
    // In two's complement the top 64 bits give the floor for negative values too; e.g. -0.5 has
    // all integer bits set, which reads as -1.
    return static_cast<int64_t>(static_cast<uint64_t>(w_[kWords - 1]) << 32 | w_[kWords - 2]);
}

int Fixed::top_bit() const {
    for (int i = kWords - 1; i >= 0; --i) {
        if (w_[i]) {
            int b = 31;
            while (!((w_[i] >> b) & 1u)) --b;
            return 32 * i + b;
        }
    }
    return -1;
}

long double Fixed::to_long_double() const {
    const Fixed a = magnitude();
    const int top = a.top_bit();
    if (top < 0) return 0.0L;
    // The 64 bits from the top one down, the rest truncated.
    uint64_t m = 0;
    for (int i = 0; i < 64; ++i) m = m << 1 | (top - i >= 0 && a.bit(top - i) ? 1u : 0u);
    // Example: 1 has its top bit at 320, so m = 2^63 and the exponent is 320 - 63 - 320 = -63,
    // giving 1.
    const long double v = std::ldexp(static_cast<long double>(m), top - 63 - kFractionBits);
    return negative() ? -v : v;
}

float Fixed::to_float(int scale, bool* undecided) const {
    *undecided = false;
    const Fixed a = magnitude();
    const int top = a.top_bit();
    if (top < 0) return 0.0f;
    const int exponent = top - kFractionBits + scale; // a 2^scale lies in [2^exponent, 2^(exponent+1))
    if (exponent > 128) return negative() ? -INFINITY : INFINITY;
    // Keep 24 bits, fewer where the float is subnormal (its last bit is 2^-149).
    const int kept = exponent >= -126 ? 24 : exponent + 150;
    const int lowest = top - kept + 1; // bit position of the last kept bit
    uint64_t m = 0;
    for (int i = top; i >= lowest && i >= 0; --i) m = m << 1 | (a.bit(i) ? 1u : 0u);
    const int round_position = lowest - 1;
    const bool round = round_position >= 0 && round_position <= top && a.bit(round_position);
    // The bits below the rounding bit, down to the noise floor of the series.
    constexpr int kNoise = 64;
    bool any_one = false, any_zero = false;
    for (int i = round_position - 1; i >= kNoise; --i) (a.bit(i) ? any_one : any_zero) = true;
    // The result is undecided when fewer than eight bits lie between the rounding bit and the
    // noise floor at bit 64. It is also undecided when the bits seen form an exact tie, or all
    // ones just below a tie, since the noise could tip either.
    if (round_position < kNoise + 8 || (round ? !any_one : !any_zero)) *undecided = true;
    // Rounds up when above half, or at exactly half with an odd last kept bit; a carry to 2^24
    // stays exact in the double.
    if (round && (any_one || (m & 1u))) ++m;
    const double v = std::ldexp(static_cast<double>(m), lowest - kFractionBits + scale);
    const float f = static_cast<float>(v); // exact, or infinity above the float range
    return negative() ? -f : f;
}

Fixed reciprocal(const Fixed& b) {
    Fixed y = Fixed::from_long_double(1.0L / b.to_long_double());
    const Fixed two = Fixed::from_int(2);
    // Each Newton step roughly doubles the number of correct bits, so the 64 of the long double
    // start pass 320 after four steps.
    for (int i = 0; i < 4; ++i) y = y * (two - b * y);
    return y;
}
