#pragma once
// The band design's transcendental functions, computed by the engine's own
// code from +, -, *, / in IEEE double precision, so every platform and C
// runtime gives the same coefficients. Each evaluates the exact value to a
// relative error near 2^-57 and rounds once to float: the result is the
// exact value correctly rounded (ties to even) for every input checked by
// tools/mathcheck, which sweeps the inputs the design can produce.

// tan x for every float: NaN for NaN and +-inf.
float clfx_tanf(float x);

// log10 x for every float: -inf for +-0, NaN for NaN and x < 0.
float clfx_log10f(float x);

// 10^y rounded to float: +inf above the float range, 0 below it, NaN for NaN.
float clfx_exp10(double y);
