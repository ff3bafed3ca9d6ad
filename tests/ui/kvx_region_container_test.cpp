/*
 * Tests for KVXRegionContainer, a growable list of rectangles. add() keeps the stored rectangles
 * disjoint: it cuts each existing rectangle around the new one and then appends the new one.
 * push_back, pop_back, at, erase and swap act on the list directly. The helpers read the list back
 * through size() and at(), so the tests check the stored order as well as the covered area. A
 * seeded random test checks every add against a per-pixel model of the union.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ui/kvx_region_container.h"

namespace {

// Compares all four edges, so two rectangles match only when every coordinate is equal.
bool operator_eq(const KVXRect& a, const KVXRect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Copies entries in index order, so the expected lists in these tests also fix the order the
// container stores them in.
std::vector<KVXRect> contents(const KVXRegionContainer& c) {
    std::vector<KVXRect> v;
    for (int i = 0; i < c.size(); ++i) v.push_back(c.at(i));
    return v;
}

void expect_list(const KVXRegionContainer& c, const std::vector<KVXRect>& want) {
    std::vector<KVXRect> got = contents(c);
    // ASSERT rather than EXPECT, so a length mismatch stops the check before the loop indexes past
    // the end of got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(operator_eq(got[i], want[i])) << "rect " << i << ": got {" << got[i].top << "," << got[i].left
                                                  << "," << got[i].bottom << "," << got[i].right << "}";
}

} // namespace

TEST(RegionContainer, StartsWithoutStorage) {
    KVXRegionContainer c;
    EXPECT_EQ(c.size(), 0);
    EXPECT_EQ(c.room(), 0);
    // On an empty container pop_back returns an all-zero rectangle and leaves the size at 0.
    KVXRect r = c.pop_back();
    EXPECT_TRUE(operator_eq(r, KVXRect{0, 0, 0, 0}));
    EXPECT_EQ(c.size(), 0);
}

struct AddCase {
    // Used both as the printed parameter and as the generated test-name suffix.
    const char* name;
    std::vector<KVXRect> added;
    std::vector<KVXRect> expected;
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class RegionAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(RegionAdd, GivesList) {
    KVXRegionContainer c;
    for (const KVXRect& r : GetParam().added) c.add(r);
    expect_list(c, GetParam().expected);
}

// Braces read {top, left, bottom, right}, as the failure message prints them. In
// OverlapCutsTopAndLeft, {5,5,15,15} covers the lower right of {0,0,10,10}. What is left of the
// old rectangle is the band above row 5, {0,0,5,10}, and the strip left of column 5 in rows 5 to
// 10, {5,0,10,5}. The new rectangle comes last. The other overlap cases show the order of the
// pieces: top, bottom, left, right.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionAdd,
    ::testing::Values(
        AddCase{"Duplicate", {{10, 10, 20, 20}, {10, 10, 20, 20}}, {{10, 10, 20, 20}}},
        AddCase{"LargeSwallowsTwo", {{10, 10, 20, 20}, {30, 30, 40, 40}, {0, 0, 100, 100}}, {{0, 0, 100, 100}}},
        AddCase{"InsideIsDropped", {{0, 0, 50, 50}, {10, 10, 20, 20}}, {{0, 0, 50, 50}}},
        AddCase{
            "OverlapCutsTopAndLeft", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 5, 10}, {5, 0, 10, 5}, {5, 5, 15, 15}}},
        AddCase{"OverlapCutsTopBottomLeft",
                {{0, 0, 30, 30}, {10, 10, 20, 40}},
                {{0, 0, 10, 30}, {20, 0, 30, 30}, {10, 0, 20, 10}, {10, 10, 20, 40}}},
        AddCase{"CrossCutsBottomAndSides",
                {{10, 0, 20, 30}, {0, 10, 15, 20}},
                {{15, 0, 20, 30}, {10, 0, 15, 10}, {10, 20, 15, 30}, {0, 10, 15, 20}}},
        AddCase{"DisjointKept", {{0, 0, 10, 10}, {0, 10, 10, 20}}, {{0, 0, 10, 10}, {0, 10, 10, 20}}},
        AddCase{"ReversedIsNormalised", {{20, 30, 10, 5}}, {{10, 5, 20, 30}}},
        // An empty rectangle is kept as it is and cuts nothing away.
        AddCase{"EmptyKeepsArea", {{0, 0, 10, 10}, {5, 5, 5, 15}}, {{0, 0, 10, 10}, {5, 5, 5, 15}}},
        AddCase{"EmptyColumnKeepsArea", {{0, 0, 10, 10}, {2, 4, 12, 4}}, {{0, 0, 10, 10}, {2, 4, 12, 4}}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.name; });

TEST(RegionContainer, GrowsByDoublingAndKeepsOrder) {
    KVXRegionContainer c;
    for (int i = 0; i < 33; ++i) {
        c.push_back(KVXRect{i, i, i + 1, i + 1});
        // i counts from zero, so appends 1 to 8 give a room of 8, the 9th gives 16, the 17th 32
        // and the 33rd 64.
        int want_room = i < 8 ? 8 : (i < 16 ? 16 : (i < 32 ? 32 : 64));
        ASSERT_EQ(c.room(), want_room) << "after append " << i + 1;
    }
    for (int i = 0; i < 33; ++i) EXPECT_EQ(c.at(i).top, i);
    // pop_back hands them out last first
    for (int i = 32; i >= 0; --i) EXPECT_EQ(c.pop_back().top, i);
    EXPECT_EQ(c.size(), 0);
    EXPECT_TRUE(operator_eq(c.pop_back(), KVXRect{0, 0, 0, 0}));
}

TEST(RegionContainer, EraseAndSwap) {
    KVXRegionContainer a, b;
    for (int i = 0; i < 4; ++i) a.push_back(KVXRect{i, 0, i + 1, 1});
    // Erasing index 1 moves the later entries down by one and keeps their order.
    a.erase(1);
    expect_list(a, {{0, 0, 1, 1}, {2, 0, 3, 1}, {3, 0, 4, 1}});
    a.erase(7); // out of range: nothing happens
    EXPECT_EQ(a.size(), 3);
    b.push_back(KVXRect{9, 9, 10, 10});
    // swap exchanges the whole lists: afterwards a holds b's one rectangle and b holds a's three.
    a.swap(b);
    expect_list(a, {{9, 9, 10, 10}});
    EXPECT_EQ(b.size(), 3);
}

// Random rectangles against a per-pixel model: after every add the list covers
// exactly the union of everything added, and no two rectangles overlap.
TEST(RegionContainer, RandomAddsKeepUnionWithoutOverlap) {
    constexpr int N = 48;
    std::mt19937 rng(12345);
    // Coordinates run from 0 to N inclusive, so a normalised rectangle always satisfies right <= N
    // and bottom <= N and stays inside the model grid.
    std::uniform_int_distribution<int> coord(0, N);
    for (int round = 0; round < 200; ++round) {
        KVXRegionContainer c;
        std::vector<unsigned char> model(N * N, 0);
        int adds = 1 + (int)(rng() % 24);
        for (int k = 0; k < adds; ++k) {
            KVXRect r{coord(rng), coord(rng), coord(rng), coord(rng)};
            // A zero-height rectangle is added but paints no pixels, which checks that empty input
            // leaves the union alone.
            if (rng() % 8 == 0) r.bottom = r.top; // an empty one now and then
            c.add(r);
            // The model uses the normalised rectangle, so a draw with reversed corners paints the
            // same area that add() stores.
            KVXRect s = KVXRegionContainer::sanitize(r);
            for (int y = s.top; y < s.bottom; ++y)
                for (int x = s.left; x < s.right; ++x) model[y * N + x] = 1;

            std::vector<unsigned char> cover(N * N, 0);
            for (const KVXRect& e : contents(c)) {
                // Every stored rectangle must already be normalised, or the loops below would skip
                // it silently.
                ASSERT_LE(e.top, e.bottom);
                ASSERT_LE(e.left, e.right);
                for (int y = e.top; y < e.bottom; ++y)
                    for (int x = e.left; x < e.right; ++x) {
                        // A second hit on a pixel means two stored rectangles overlap.
                        ASSERT_EQ(cover[y * N + x], 0) << "overlap at " << x << "," << y << " round " << round;
                        cover[y * N + x] = 1;
                    }
            }
            // The union must match after every add, not just at the end of a round, so a fault is
            // reported at the first add that causes it.
            ASSERT_EQ(cover, model) << "union differs in round " << round << " after add " << k;
        }
    }
}
