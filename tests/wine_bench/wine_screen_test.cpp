// The bench's screens: a program runs at the DPI its test was registered for
// (the prefix's LogPixels), as Windows reports it to a DPI-aware program.

#include <gtest/gtest.h>

#include "wine_test_window.h"

namespace {

TEST(WineBenchScreen, DpiIsTheOneTheTestWasRegisteredFor) {
    ASSERT_TRUE(bench_declare_dpi_awareness(true));
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), bench_screen_dpi());
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), bench_screen_dpi());
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(static_cast<int>(GetDpiForSystem()), bench_screen_dpi());
}

} // namespace
