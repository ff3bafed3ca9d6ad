// The Windows VST2 DLL's editor rectangle and window on screens of 96 and 144
// dpi, under Wine, in a host that declares itself DPI-aware.
#include "vst2_editor_fixture.h"

namespace vst2win {
namespace {

const bool g_declared_aware = bench_declare_dpi_awareness(true);

// At 96 dpi and UI size 0, and at 144 dpi and UI size 1, the editor is a
// child of the host window at getRect's size.
TEST(Vst2WindowsEditorSize, OpensAsAChildOfTheHostWindowAtItsRect) {
    struct Case {
        int dpi;
        float ui_size;
        int width, height;
    } const cases[] = {{96, 0.0f, 868, 161}, {144, 1.0f, 2544, 483}};
    ASSERT_TRUE(g_declared_aware);
    EditorSession s(dunmere_dll());
    ASSERT_NE(s.host.effect(), nullptr);
    for (const Case& c : cases) {
        if (c.dpi != bench_screen_dpi()) continue;
        s.host.setParameter(8, c.ui_size);
        const ERect r = s.rect();
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, c.width);
        EXPECT_EQ(r.bottom, c.height);
        s.open();
        ASSERT_NE(s.editor(), nullptr);
        EXPECT_EQ(GetParent(s.editor()), s.window->hwnd());
        EXPECT_EQ(GetWindowLongPtrA(s.editor(), GWL_STYLE) & WS_CHILD, WS_CHILD);
        const SIZE size = s.client_size(s.editor());
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
    }
}

} // namespace
} // namespace vst2win
