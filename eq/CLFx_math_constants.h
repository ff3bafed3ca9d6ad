#pragma once
// Mathematical constants of the engine's math functions, as double-doubles
// (hi the value rounded to double, lo the rest rounded to double) and as bits.
// They were computed in integer arithmetic from the series
//   pi/4 = 4 atan(1/5) - atan(1/239),  ln 2 = 2 atanh(1/3),
//   ln 10 = 3 ln 2 + 2 atanh(1/9),  atan, atanh by their Taylor series,
// and tools/mathcheck recomputes each of them the same way and compares.

#include <cstdint>

#include "eq/CLFx_double_double.h"

constexpr clfx_dd kClfxHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr clfx_dd kClfxLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr clfx_dd kClfxLog10Of2 = {0x1.34413509f79ffp-2, -0x1.9dc1da994fd21p-59};
constexpr clfx_dd kClfxTwoOverLn10 = {0x1.bcb7b1526e50ep-1, 0x1.95355baaafad3p-56};
constexpr clfx_dd kClfxLog2Of10 = {0x1.a934f0979a371p+1, 0x1.7f2495fb7fa6dp-53};

// The first 256 bits of the binary fraction of 2/pi, most significant first:
// 2/pi = sum of bit i times 2^-i, bit 1 the top bit of word 0.
constexpr uint32_t kClfxTwoOverPiBits[8] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                            0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561};
