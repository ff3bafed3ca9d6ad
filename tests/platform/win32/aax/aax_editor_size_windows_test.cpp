// The Windows AAX editor never scales: 828 x 161 on screens of 96 and 144 dpi.
#include "aax_editor_fixture.h"

namespace aax_test {
namespace {

TEST_F(AaxWindowsEditor, NeverScales) {
    AAX_Point size{};
    ASSERT_EQ(session->Editor()->GetViewSize(&size), 0);
    EXPECT_EQ(size.horz, 828.0f);
    EXPECT_EQ(size.vert, 161.0f);
    RECT r{};
    GetClientRect(editor(), &r);
    EXPECT_EQ(r.right, 828);
    EXPECT_EQ(r.bottom, 161);
}

} // namespace
} // namespace aax_test
