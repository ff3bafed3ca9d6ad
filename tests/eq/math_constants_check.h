#pragma once
// The engine's math constants against the values recomputed in fixed point.

#include <string>
#include <vector>

// A line for each constant that differs from the recomputed value rounded
// (a double-double's high part must be the value rounded to double and its
// low part the rest rounded; bit tables must match bit for bit).
std::vector<std::string> math_constants_errors();
