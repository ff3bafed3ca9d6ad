// Several modules carrying the Win32 toolkit in one process: two builds, and
// two copies of one build loaded from two folders, each serve exactly their
// own windows, also after another copy is unloaded.
#include <string>

#include "private_copy.h"
#include "win32_engine_fixture.h"

namespace {

struct ProbeCopy {
    explicit ProbeCopy(const char* leaf) : copy(DUNMERE_WIN32_PROBE, leaf, "probe.dll") {
        if (!copy.made()) return;
        module = LoadLibraryA(copy.path().c_str());
        if (!module) return;
        open = reinterpret_cast<int(__cdecl*)(const char*, HWND)>(symbol("probe_open"));
        window = reinterpret_cast<HWND(__cdecl*)()>(symbol("probe_window"));
        presses = reinterpret_cast<int(__cdecl*)()>(symbol("probe_presses"));
    }
    ~ProbeCopy() { unload(); }
    void unload() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    bool loaded() const { return module && open && window && presses; }
    void* symbol(const char* name) const { return reinterpret_cast<void*>(GetProcAddress(module, name)); }

    PrivateCopy copy;
    HMODULE module = nullptr;
    int(__cdecl* open)(const char*, HWND) = nullptr;
    HWND(__cdecl* window)() = nullptr;
    int(__cdecl* presses)() = nullptr;
};

std::string class_name(HWND hwnd) {
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

TEST(KvxWin32Modules, EachLoadedModuleServesItsOwnWindows) {
    HostWindow host;
    ProbeCopy first("a"), second("b"), other_build("c");
    ASSERT_TRUE(first.loaded() && second.loaded() && other_build.loaded());
    ASSERT_NE(first.module, second.module);
    ASSERT_GE(first.open("4CFE23A1123D", host.hwnd()), 0);
    ASSERT_GE(second.open("4CFE23A1123D", host.hwnd()), 0);
    ASSERT_GE(other_build.open("9FC49B672E6F", host.hwnd()), 0);
    const HWND a = first.window(), b = second.window(), c = other_build.window();
    EXPECT_EQ(class_name(a), "4CFE23A1123D-UI");
    EXPECT_EQ(class_name(b), "4CFE23A1123D-UI");
    EXPECT_EQ(class_name(c), "9FC49B672E6F-UI");

    send_mouse(b, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_EQ(first.presses(), 0);
    EXPECT_EQ(second.presses(), 1);
    send_mouse(a, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    send_mouse(c, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_EQ(first.presses(), 1);
    EXPECT_EQ(second.presses(), 1);
    EXPECT_EQ(other_build.presses(), 1);

    // The first copy goes (its window with it); the second still serves its own.
    first.unload();
    EXPECT_FALSE(IsWindow(a));
    send_mouse(b, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_EQ(second.presses(), 2);
    UpdateWindow(b);
    pump_pending_messages();
}

} // namespace
