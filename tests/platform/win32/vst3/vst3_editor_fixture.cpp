/*
 * Attaches the plug-in's "editor" view to a host window and drives it through window messages.
 * AttachedView sizes a HostWindow to the view's reported size, attaches the view with the "HWND"
 * type and settles. Clicks go to the editor child window at points mapped from panel pixels
 * through editor_host_geometry and the screen scale. Vst3EditorTest builds an AttachedView in
 * SetUp, and tests take a mark of the handler's call count before acting and read the calls from
 * it.
 */
#include "vst3_editor_fixture.h"

namespace vst3test {

float screen_scale() {
    const float s = static_cast<float>(bench_screen_dpi()) / 96.0f;
    // Clamped to [1, 2]: 144 dpi gives 1.5, 72 dpi gives 1.0 and 240 dpi gives 2.0.
    return s < 1.0f ? 1.0f : (s > 2.0f ? 2.0f : s);
}

AttachedView::AttachedView(IEditController* controller, int x, int y) : view(controller->createView("editor")) {
    if (!view) return;
    ViewRect r{};
    view->getSize(&r);
    host = std::make_unique<HostWindow>(r.right - r.left, r.bottom - r.top, x, y);
    EXPECT_EQ(view->attached(host->hwnd(), "HWND"), kResultOk);
    settle();
}

AttachedView::~AttachedView() {
    // removed() comes first, while the host window still exists; the host member is destroyed only
    // after this body has run.
    if (view) view->removed();
    view.reset();
    pump_pending_messages();
}

HWND AttachedView::editor() const {
    // The view's window is the host's first child, so this turns null once either window is
    // destroyed.
    return host ? GetWindow(host->hwnd(), GW_CHILD) : nullptr;
}

ViewRect AttachedView::size() const {
    ViewRect r{};
    view->getSize(&r);
    return r;
}

void AttachedView::resize(int width, int height) {
    SetWindowPos(host->hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    ViewRect r{0, 0, width, height};
    EXPECT_EQ(view->onSize(&r), kResultOk);
    settle();
}

POINT AttachedView::panel_point(int px, int py) const {
    const ViewRect r = size();
    const EditorGeometry g = editor_host_geometry(r.right - r.left, r.bottom - r.top, screen_scale());
    // The added 0.5 rounds to the nearest pixel: panel x 101 at zoom 1.5 gives 151.5 + 0.5, which
    // truncates to 152 past panel_x.
    return POINT{g.panel_x + static_cast<int>(static_cast<float>(px) * g.zoom + 0.5f),
                 g.panel_y + static_cast<int>(static_cast<float>(py) * g.zoom + 0.5f)};
}

POINT AttachedView::at(EditorControl control) const {
    const EditorControlLayout& l = kEditorLayout[control];
    return panel_point(l.pos_x + l.offset_x(), l.pos_y + l.offset_y());
}

void AttachedView::click(POINT p) {
    send_mouse(editor(), WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    send_mouse(editor(), WM_LBUTTONUP, p.x, p.y);
}

void AttachedView::double_click(POINT p) {
    send_mouse(editor(), WM_LBUTTONDBLCLK, p.x, p.y, MK_LBUTTON);
    send_mouse(editor(), WM_LBUTTONUP, p.x, p.y);
}

void AttachedView::settle() {
    // A few 50 ms ticks; then whatever they invalidated is painted.
    pump_messages_until([] { return false; }, 200);
    if (HWND e = editor()) UpdateWindow(e);
    pump_pending_messages();
}

bool AttachedView::wait_for_pixels(const std::function<bool(const WindowPixels&)>& test) {
    return pump_messages_until([&] { return test(pixels()); }, 5000);
}

void Vst3EditorTest::SetUp() {
    attached = std::make_unique<AttachedView>(plug.controller.get());
    ASSERT_TRUE(attached->view);
    ASSERT_NE(attached->editor(), nullptr) << "attached() made no window in the host's (its log line above says why)";
}

std::vector<HandlerCall> Vst3EditorTest::calls(size_t from) const {
    const auto& all = plug.handler->calls;
    // The mark is clamped to the call count, so a mark past the end yields an empty vector rather
    // than an out-of-range iterator.
    return std::vector<HandlerCall>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
}

bool Vst3EditorTest::any_edit_from(size_t from) const {
    for (const HandlerCall& c : calls(from))
        if (c.kind == HandlerCall::kBegin || c.kind == HandlerCall::kPerform) return true;
    return false;
}

void Vst3EditorTest::expect_the_view_answers_and_the_module_loads_again() {
    ViewRect r{0, 0, 1000, 200};
    EXPECT_EQ(attached->view->onSize(&r), kResultOk);
    plug.controller->setParamNormalized(0, 0.5);
    // The old view goes before InitDll runs again, so the new view comes from the reloaded module.
    attached.reset();
    ASSERT_TRUE(module().init());
    AttachedView again(plug.controller.get());
    EXPECT_NE(again.editor(), nullptr);
}

} // namespace vst3test
