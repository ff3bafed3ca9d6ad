#pragma once
// The band design's transcendental functions, computed by the same code on
// every platform. C runtimes disagree in the last bit: the GNU C library's
// tanf and log10f are not correctly rounded (about 1 and 20 in 100 results
// differ from the exact value rounded), mingw-w64's are, so the same design
// gave other coefficients on Windows. These functions reproduce the GNU C
// library's results bit for bit, so the Linux build computes exactly what it
// did before and every other build computes the same. tests/eq/
// clfx_math_test.cpp and tools/mathcheck check them against the C library.

// tanf of the GNU C library, for every float.
float clfx_tanf(float x);

// log10f of the GNU C library, for every float.
float clfx_log10f(float x);

// 10 to the power y rounded to double, for |y| <= 300 (+inf above, 0 below).
// Rounded to float, it is the GNU C library's (float)pow(10, y) for every gain
// the design uses.
double clfx_exp10(double y);
