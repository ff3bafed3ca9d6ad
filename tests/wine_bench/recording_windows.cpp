/*
 * Builds the bench's two windows and the child's procedure, which paints the child's two coloured
 * halves and adds its timer, left-press and wheel messages to the owner's Record. The constructor
 * registers both classes once per process, makes the parent and then the child, and stores a
 * pointer to `record` in the child's GWLP_USERDATA, where child_procedure finds it. The destructor
 * clears that pointer before it destroys the parent, which takes the child with it.
 */
#include "recording_windows.h"

#include <windowsx.h>

namespace {

const char kParentClass[] = "DunmereBenchParent";
const char kChildClass[] = "DunmereBenchChild";

LRESULT CALLBACK child_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // This is null until the constructor stores the pointer and after the destructor clears it, so
    // each recording handler checks it; painting needs no record.
    auto* record = reinterpret_cast<RecordingWindows::Record*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT left = {0, 0, RecordingWindows::kChildWidth / 2, RecordingWindows::kChildHeight};
        RECT right = {RecordingWindows::kChildWidth / 2, 0, RecordingWindows::kChildWidth,
                      RecordingWindows::kChildHeight};
        for (auto [rect, colour] :
             {std::pair{left, RecordingWindows::kLeftColour}, std::pair{right, RecordingWindows::kRightColour}}) {
            // A brush is made and deleted for each half on each paint, so no GDI object outlives a
            // WM_PAINT.
            HBRUSH brush = CreateSolidBrush(colour);
            FillRect(dc, &rect, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_TIMER:
        if (record) ++record->timer_ticks;
        return 0;
    case WM_LBUTTONDOWN:
        // Signed client coordinates from lParam: MAKELPARAM(15, 25) is recorded as {15, 25}.
        if (record) record->left_presses.push_back({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        return 0;
    case WM_MOUSEWHEEL:
        // Deltas add up with their sign, so one notch of -WHEEL_DELTA leaves wheel at -120.
        if (record) record->wheel += GET_WHEEL_DELTA_WPARAM(wparam);
        return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_classes() {
    // The static flag keeps later constructions in the same process from registering the classes
    // again.
    static bool registered = false;
    if (registered) return;
    WNDCLASSA parent_class = {};
    parent_class.lpfnWndProc = DefWindowProcA;
    parent_class.hInstance = GetModuleHandleA(nullptr);
    // The parent's procedure is DefWindowProcA, so this class brush is what erases and so colours
    // its client area.
    parent_class.hbrBackground = CreateSolidBrush(RecordingWindows::kParentColour);
    parent_class.lpszClassName = kParentClass;
    RegisterClassA(&parent_class);
    WNDCLASSA child_class = {};
    child_class.lpfnWndProc = child_procedure;
    child_class.hInstance = GetModuleHandleA(nullptr);
    child_class.lpszClassName = kChildClass;
    RegisterClassA(&child_class);
    registered = true;
}

} // namespace

RecordingWindows::RecordingWindows(int x, int y) {
    register_classes();
    // WS_CLIPCHILDREN keeps the parent's erase and painting off the child's area.
    parent = CreateWindowExA(0, kParentClass, "bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, 260, 160, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    // On failure the handle stays null; the tests check both handles before use.
    if (!parent) return;
    child = CreateWindowExA(0, kChildClass, "", WS_CHILD | WS_VISIBLE, kChildX, kChildY, kChildWidth, kChildHeight,
                            parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!child) return;
    // The pointer is stored only after creation, so messages the child gets inside CreateWindowExA
    // see no record.
    SetWindowLongPtrA(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&record));
    // Sends the first WM_PAINT now instead of waiting for the message loop.
    UpdateWindow(parent);
}

RecordingWindows::~RecordingWindows() {
    // The pointer is cleared first so that messages the child gets while it is destroyed cannot
    // touch `record`.
    if (child) SetWindowLongPtrA(child, GWLP_USERDATA, 0);
    if (parent) DestroyWindow(parent);
}
