// The UI scale of the Win32 engine in a host that declares itself not
// DPI-aware, on the bench's screens at 144 and 240 dpi: 1, as Windows scales
// such a host's windows itself. Its own program, as the awareness is set once
// a process (kvx_win32_dpi_test.cpp is the aware host).
#include "platform/win32/kvx_win32_dpi.h"
#include "win32_engine_fixture.h"

namespace {

const bool g_declared_unaware = bench_declare_dpi_awareness(false);

TEST(KvxWin32DpiUnaware, AHostThatDeclaresItselfNotDpiAwareGetsOne) {
    ASSERT_TRUE(g_declared_unaware);
    ASSERT_GT(bench_screen_dpi(), 96);
    EXPECT_FALSE(kvx_win32_process_dpi_aware());
    KVX_engine engine("4CFE23A1123D");
    EXPECT_EQ(engine.get_optimum_scale_factor(), 1.0f);
}

} // namespace
