#pragma once
// High-precision reference for the engine's math functions: the exact value
// correctly rounded to float. A first stage evaluates in long double (64-bit
// significand, error below 2^-60 relative) and decides the rounding unless
// the value lies within 2^-56 of a point halfway between two floats; then a
// second stage evaluates in 320-bit fixed point. Both start from pi, ln 2 and
// ln 10 computed here by their series; neither shares code with the engine.
// Needs a long double of at least 64 significant bits (x86; Arm Linux).

struct reference_result {
    float value;
    bool second_stage; // the long double stage could not decide
    bool undecided;    // neither could (never seen: would need a closer case)
};

// fixed_point_only skips the long double stage (to check one stage against
// the other).
reference_result reference_tanf(float x, bool fixed_point_only = false);
reference_result reference_log10f(float x, bool fixed_point_only = false);
reference_result reference_exp10(double y, bool fixed_point_only = false); // 10^y

// The constants as 320-bit fixed point, for checking the engine's tables.
class Fixed;
const Fixed& reference_pi();
const Fixed& reference_ln2();
const Fixed& reference_ln10();
