// The UI scale of the Win32 engine on the bench's screens at 96, 144 and 240
// dpi (LogPixels): the screen's DPI over 96 in a DPI-aware host, at most 2;
// 1 in a host that is not DPI-aware and in the AAX build. This program is a
// host that declares itself aware (kvx_win32_dpi_unaware_test.cpp is one
// that declares it is not).
#include "platform/win32/kvx_win32_dpi.h"
#include "win32_engine_fixture.h"

namespace {

const bool g_declared_aware = bench_declare_dpi_awareness(true);

float expected_factor(int dpi) {
    if (dpi <= 96) return 1.0f;
    return dpi / 96.0 > 2.0 ? 2.0f : static_cast<float>(dpi / 96.0);
}

bool not_aware() {
    return false;
}

TEST(KvxWin32Dpi, TheScreensDpiSetsTheFactor) {
    ASSERT_TRUE(g_declared_aware);
    EXPECT_TRUE(kvx_win32_process_dpi_aware());
    const int dpi = bench_screen_dpi();
    EXPECT_EQ(kvx_win32_screen_dpi(), dpi);
    KVX_engine engine("4CFE23A1123D");
    EXPECT_EQ(engine.get_optimum_scale_factor(), expected_factor(dpi));
    EXPECT_EQ(engine.get_optimum_scale_factor(), expected_factor(dpi)); // kept
}

TEST(KvxWin32Dpi, AHostThatIsNotDpiAwareGetsOne) {
    const kvx_win32_dpi_awareness before = kvx_win32_set_dpi_awareness(not_aware);
    KVX_engine engine("4CFE23A1123D");
    EXPECT_EQ(engine.get_optimum_scale_factor(), 1.0f);
    kvx_win32_set_dpi_awareness(before);
}

TEST(KvxWin32Dpi, TheAaxBuildNeverScales) {
    KVX_engine engine(kvx_engine_options{"9FC49B672E6F", true, true});
    EXPECT_EQ(engine.get_optimum_scale_factor(), 1.0f);
}

TEST(KvxWin32Dpi, FactorRule) {
    for (auto [dpi, factor] : {std::pair{72, 1.0f},
                               {96, 1.0f},
                               {120, 1.25f},
                               {144, 1.5f},
                               {168, 1.75f},
                               {192, 2.0f},
                               {240, 2.0f},
                               {100, static_cast<float>(100 / 96.0)}}) {
        EXPECT_EQ(kvx_win32_scale_factor(dpi, true), factor) << dpi;
        EXPECT_EQ(kvx_win32_scale_factor(dpi, false), 1.0f) << dpi;
    }
}

} // namespace
