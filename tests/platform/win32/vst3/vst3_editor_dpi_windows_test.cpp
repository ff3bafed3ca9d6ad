// The VST3 view's size negotiation on a 144 dpi screen, in a host that
// declares itself DPI-aware: the default size rounds the scaled minimum, the
// constraint truncates it.
#include <gtest/gtest.h>

#include "tools/testhosts/vst3_test_host.h"
#include "wine_test_window.h"

namespace vst3test {
namespace {

const bool g_declared_aware = bench_declare_dpi_awareness(true);

TEST(Vst3WindowsEditorDpi, DefaultSizeAndConstraintFollowTheScreenScale) {
    ASSERT_TRUE(g_declared_aware);
    PluginPair plug;
    Ref<IPlugView> view(plug.controller->createView("editor"));
    ASSERT_TRUE(view);
    ViewRect r{};
    ASSERT_EQ(view->getSize(&r), kResultOk);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 1302);
    EXPECT_EQ(r.bottom, 242);
    ViewRect asked{0, 0, 800, 100};
    ASSERT_EQ(view->checkSizeConstraint(&asked), kResultTrue);
    EXPECT_EQ(asked.right, 1302);
    EXPECT_EQ(asked.bottom, 241);
}

} // namespace
} // namespace vst3test
