/*
 * Recomputes each engine constant from the fixed-point pi, ln 2 and ln 10. It collects a message
 * for every double-double whose parts are not the correctly rounded value and rest, and for every
 * differing word of the 2/pi bit table.
 */
#include "math_constants_check.h"

#include <cmath>

#include "eq/CLFx_math_constants.h"
#include "fixed_point.h"
#include "math_reference.h"

namespace {

// |exact - v| below half an ulp of v.
bool rounds_to(const Fixed& exact, double v) {
    int e;
    std::frexp(v, &e);
    // For v = m 2^e with 1/2 <= m < 1, half an ulp is 2^(e-54); the strict comparison also rejects
    // an exact tie.
    return (exact - Fixed::from_double(v)).magnitude() < Fixed::from_scaled(1, e - 54);
}

void check(const char* name, const clfx_dd& c, const Fixed& exact, std::vector<std::string>* errors) {
    if (!rounds_to(exact, c.hi)) errors->push_back(std::string(name) + ": high part is not the value rounded");
    if (!rounds_to(exact - Fixed::from_double(c.hi), c.lo))
        errors->push_back(std::string(name) + ": low part is not the rest rounded");
}

} // namespace

std::vector<std::string> math_constants_errors() {
    std::vector<std::string> errors;
    const Fixed &pi = reference_pi(), &ln2 = reference_ln2(), &ln10 = reference_ln10();
    const Fixed inverse_ln10 = reciprocal(ln10);
    check("pi/2", kClfxHalfPi, pi.divided_by(2), &errors);
    check("ln 2", kClfxLn2, ln2, &errors);
    check("log10 2", kClfxLog10Of2, ln2 * inverse_ln10, &errors);
    check("2/ln 10", kClfxTwoOverLn10, inverse_ln10.times(2), &errors);
    check("log2 10", kClfxLog2Of10, ln10 * reciprocal(ln2), &errors);
    const Fixed two_over_pi = reciprocal(pi).times(2);
    // 2/pi is below 1, so its fraction words alone hold it; eight words compare its first 256
    // bits.
    for (int i = 0; i < 8; ++i)
        if (two_over_pi.fraction_word(i) != kClfxTwoOverPiBits[i])
            errors.push_back("bits of 2/pi: word " + std::to_string(i) + " differs");
    return errors;
}
