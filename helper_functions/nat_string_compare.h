#pragma once
// Natural-order string comparison: digit runs compare as numbers ("x9" < "x10"),
// runs with a leading zero compare as fractions ("x01" < "x1"), white space is
// skipped. Results are -1, 0 or 1. Neither argument may be null.

int strnatcmp0(const char* a, const char* b, int fold);
int strnatcmp(const char* a, const char* b);     // case-sensitive
int strnatcasecmp(const char* a, const char* b); // case-insensitive
