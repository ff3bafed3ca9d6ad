// Pieces of our AAX layer the adapter relies on beyond what the host tests show.
#include <gtest/gtest.h>

#include "AAX_CString.h"

namespace {

TEST(AaxString, NumbersKeepEveryDigitAndEraseStaysInBounds) {
    AAX_CString text("x");
    text.AppendNumber(1e100, 2);
    EXPECT_EQ(text.Length(), 1u + 101u + 3u);
    EXPECT_EQ(text.StdString().substr(text.Length() - 3), ".00");
    text.Erase(1, 1000);
    EXPECT_EQ(text.StdString(), "x");
    text.Erase(5, 1);
    EXPECT_EQ(text.StdString(), "x");
    text.AppendNumber(-7);
    EXPECT_EQ(text.StdString(), "x-7");
}

} // namespace
