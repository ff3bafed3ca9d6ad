/*
 * Shares one loaded DLL across the VST2 editor tests and gives each test a session that sizes a
 * host window from effEditGetRect, opens the editor into it, drives it with mouse messages and
 * tears it down in a fixed order.
 */
#include "vst2_editor_fixture.h"

namespace vst2win {

const Vst2Module& dunmere_dll() {
    // A function-local static, so the DLL loads on the first call and stays loaded until the
    // program ends.
    static Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    return module;
}

EditorSession::EditorSession(const Vst2Module& module, int x_, int y_) : host(module), x(x_), y(y_) {}

EditorSession::~EditorSession() {
    // The editor is closed before the instance, and both go before the host window holding the
    // editor's child is destroyed.
    host.dispatch(effEditClose);
    host.close();
    window.reset();
    pump_pending_messages();
}

ERect EditorSession::rect() {
    ERect* r = nullptr;
    host.dispatch(effEditGetRect, 0, 0, &r);
    // With no rect answered, a zero ERect comes back, and open() would make a 0 x 0 window.
    return r ? *r : ERect{};
}

void EditorSession::open() {
    const ERect r = rect();
    // A rect of {0, 0, 868, 161} gives a host window 868 wide and 161 high.
    window = std::make_unique<HostWindow>(r.right - r.left, r.bottom - r.top, x, y);
    // The DLL makes its window inside effEditOpen: a failed open is named
    // here (the DLL logs its cause), not by a missing child later.
    const VstIntPtr opened = host.dispatch(effEditOpen, 0, 0, window->hwnd());
    EXPECT_EQ(opened, 1) << "effEditOpen failed; the host window " << (IsWindow(window->hwnd()) ? "exists" : "is gone");
    EXPECT_NE(editor(), nullptr) << "effEditOpen answered " << opened << " but the host window has no child";
    settle();
    // Calls made while opening are dropped, so gestures() sees only what the test itself causes.
    host.clearCalls();
}

SIZE EditorSession::client_size(HWND hwnd) const {
    RECT r{};
    GetClientRect(hwnd, &r);
    // A client rect always starts at 0, 0, so its right and bottom are the width and height.
    return SIZE{r.right, r.bottom};
}

std::vector<Vst2HostCall> EditorSession::gestures() const {
    std::vector<Vst2HostCall> out;
    for (const Vst2HostCall& c : host.calls())
        if (c.opcode == audioMasterAutomate || c.opcode == audioMasterBeginEdit || c.opcode == audioMasterEndEdit ||
            c.opcode == audioMasterSizeWindow)
            out.push_back(c);
    return out;
}

void EditorSession::settle() {
    // A predicate that never holds keeps the pump running for its whole limit of 200.
    pump_messages_until([] { return false; }, 200);
    if (HWND e = editor()) UpdateWindow(e);
    pump_pending_messages();
}

void send_click(HWND hwnd, POINT p) {
    send_mouse(hwnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    // After the release no button is held, so the up message carries no MK_LBUTTON.
    send_mouse(hwnd, WM_LBUTTONUP, p.x, p.y);
}

void send_double_click(HWND hwnd, POINT p) {
    send_click(hwnd, p);
    send_mouse(hwnd, WM_LBUTTONDBLCLK, p.x, p.y, MK_LBUTTON);
    send_mouse(hwnd, WM_LBUTTONUP, p.x, p.y);
}

} // namespace vst2win
