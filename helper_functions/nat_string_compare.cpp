#include "helper_functions/nat_string_compare.h"

#include <cctype>

namespace {

// ctype functions take the byte as unsigned char, so names with bytes >= 0x80 are safe.
bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
char to_upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Runs with a leading zero compare digit by digit; the run that ends first is smaller.
int compare_fraction(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const bool da = is_digit(*a), db = is_digit(*b);
        if (!da && !db) return 0;
        if (!da) return -1;
        if (!db) return 1;
        if (*a < *b) return -1;
        if (*a > *b) return 1;
    }
}

// Runs without a leading zero compare as numbers: the longer run is larger,
// otherwise the first differing digit decides.
int compare_number(const char* a, const char* b) {
    int first_difference = 0;
    for (;; ++a, ++b) {
        const bool da = is_digit(*a), db = is_digit(*b);
        if (!da && !db) return first_difference;
        if (!da) return -1;
        if (!db) return 1;
        if (first_difference == 0) {
            if (*a < *b)
                first_difference = -1;
            else if (*a > *b)
                first_difference = 1;
        }
    }
}

} // namespace

int strnatcmp0(const char* a, const char* b, int fold) {
    for (int i = 0, j = 0;; ++i, ++j) {
        while (is_space(a[i])) ++i;
        while (is_space(b[j])) ++j;
        char ca = a[i], cb = b[j];

        if (is_digit(ca) && is_digit(cb)) {
            const int result = (ca == '0' || cb == '0') ? compare_fraction(a + i, b + j) : compare_number(a + i, b + j);
            if (result != 0) return result;
        }
        if (ca == '\0' && cb == '\0') return 0;
        if (fold) {
            ca = to_upper(ca);
            cb = to_upper(cb);
        }
        // Signed bytes: 0x80 and above sort before ASCII.
        const signed char sa = static_cast<signed char>(ca), sb = static_cast<signed char>(cb);
        if (sa < sb) return -1;
        if (sa > sb) return 1;
    }
}

int strnatcmp(const char* a, const char* b) {
    return strnatcmp0(a, b, 0);
}
int strnatcasecmp(const char* a, const char* b) {
    return strnatcmp0(a, b, 1);
}
