#include "helper_functions/nat_string_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

struct Case {
    const char* a;
    const char* b;
    int cased;  // strnatcmp
    int folded; // strnatcasecmp
};

TEST(NatStringCompare, OrderTable) {
    const Case cases[] = {
        {"x10", "x9", 1, 1},   // numbers, not characters
        {"x01", "x1", -1, -1}, // leading zero: fractions
        {"x 1", "x1", 0, 0},   // white space skipped
        {"ABC", "abc", -1, 0}, // case only matters when not folded
        {"a", "a", 0, 0},
        {"", "", 0, 0},
        {"a", "ab", -1, -1},
        {"x2y", "x2z", -1, -1},  // equal runs: the comparison goes on after them
        {"x007", "x07", -1, -1}, // fractions: first difference decides
        {"x12", "x12", 0, 0},
        {"\xe9t\xe9", "ete", -1, -1}, // bytes >= 0x80 sort before ASCII
        {"\xff", "\x80", 1, 1},
        {"x12", "x21", -1, -1},   // equal lengths: the first differing digit decides, not a later one
        {"x123", "x129", -1, -1}, // equal lengths, a difference after equal digits
        {"x99999999999999999999", "x100000000000000000000", -1, -1}, // longer than any integer type
        {"x05", "x050", -1, -1},                                     // fractions: the run that ends first is smaller
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(strnatcmp(c.a, c.b)), c.cased) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(strnatcmp(c.b, c.a)), -c.cased) << c.b << " vs " << c.a;
        EXPECT_EQ(sign(strnatcasecmp(c.a, c.b)), c.folded) << c.a << " vs " << c.b;
    }
}

TEST(NatStringCompare, SortsFileNamesNaturally) {
    std::vector<std::string> names{"b", "a", "c.txt", "A10.txt", "A9.txt", "img12.png", "img2.png"};
    std::sort(names.begin(), names.end(),
              [](const std::string& x, const std::string& y) { return strnatcmp(x.c_str(), y.c_str()) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"A9.txt", "A10.txt", "a", "b", "c.txt", "img2.png", "img12.png"}));
}

} // namespace
